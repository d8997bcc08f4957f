/*
 * Builds bevel, panel, image, paint box, speed button, read-only rich text and timer controls on
 * Qt widgets. Each constructor creates its Qt widget under the parent's widget, usually installs
 * the shared control filter, and sets default bounds. Setters store the value in a field first and
 * then push it to the widget, so the header's getters read the stored field. The paint box keeps
 * an off-screen image: OnPaint draws into it through the canvas, and each Qt paint event copies it
 * to the screen. The timer restarts its QTimer whenever the interval or the enabled state changes.
 */
#include "platform/vcl/extctrls.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "platform/vcl/focus_frame_private.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/qt_private.h"
#include "platform/vcl/text_view_private.h"

namespace vcl {

using detail::ToQ;

// ---- TBevel ------------------------------------------------------------------------

TBevel::TBevel(TWinControl *parent, const std::string &name)
    : TControl(nullptr, parent, name, new QFrame(ParentWidget(parent))) {
  detail::InstallControlFilter(this, widget_, true, false);
  // SetShape also reapplies style_, so the new frame gets both the default shape and the default
  // shadow.
  SetShape(shape_);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
  shape_ = s;
  auto *f = static_cast<QFrame *>(widget_);
  switch (s) {
  case TBevelShape::bsTopLine:
  case TBevelShape::bsBottomLine:
    f->setFrameShape(QFrame::HLine);
    break;
  case TBevelShape::bsLeftLine:
  case TBevelShape::bsRightLine:
    f->setFrameShape(QFrame::VLine);
    break;
  case TBevelShape::bsSpacer:
    f->setFrameShape(QFrame::NoFrame);
    break;
  // bsBox and any shape not listed above draw as a full box.
  default:
    f->setFrameShape(QFrame::Box);
    break;
  }
  // The shadow is set again after every shape change, so the widget keeps matching both fields.
  SetStyle(style_);
}

void TBevel::SetStyle(TBevelStyle s) {
  style_ = s;
  // Only bsLowered sinks; every other style draws raised.
  static_cast<QFrame *>(widget_)->setFrameShadow(s == TBevelStyle::bsLowered ? QFrame::Sunken
                                                                             : QFrame::Raised);
}

// ---- TPanel --------------------------------------------------------------------------

TPanel::TPanel(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new QLabel(ParentWidget(parent))) {
  // QLabel derives from QFrame, which lets UpdateFrame draw the bevel on the same widget that
  // shows the caption.
  auto *l = static_cast<QLabel *>(widget_);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  detail::InstallControlFilter(this, widget_, true, true);
  UpdateFrame();
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetCaption(const std::string &c) {
  TControl::SetCaption(c);
  // TControl keeps the caption string as given; the label shows it only after detail::StripAccel.
  static_cast<QLabel *>(widget_)->setText(detail::StripAccel(c));
}

void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  UpdateFrame();
}
void TPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  UpdateFrame();
}
void TPanel::SetBevelWidth(int w) {
  bevelWidth_ = w;
  UpdateFrame();
}

void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  // Vertical centring is always kept; only the horizontal part follows the alignment, and any
  // value other than centre or right goes left.
  static_cast<QLabel *>(widget_)->setAlignment(Qt::AlignVCenter |
                                               (a == TAlignment::taCenter         ? Qt::AlignHCenter
                                                : a == TAlignment::taRightJustify ? Qt::AlignRight
                                                                                  : Qt::AlignLeft));
}

void TPanel::UpdateFrame() {
  auto *f = static_cast<QFrame *>(widget_);
  // A Qt frame has one shadow, so the outer bevel decides it when set and the inner bevel
  // otherwise.
  const TBevelCut cut = bevelOuter_ != TBevelCut::bvNone ? bevelOuter_ : bevelInner_;
  if (cut == TBevelCut::bvNone) {
    f->setFrameShape(QFrame::NoFrame);
    return;
  }
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(cut == TBevelCut::bvLowered ? QFrame::Sunken : QFrame::Raised);
  // Each bevel that is set adds one line width. Example: outer bvRaised, inner bvLowered, width 1
  // gives a raised panel with line width 2.
  const int lines = (bevelOuter_ != TBevelCut::bvNone) + (bevelInner_ != TBevelCut::bvNone);
  f->setLineWidth(bevelWidth_ * lines);
}

// ---- TImage ---------------------------------------------------------------------------

TImage::TImage(TWinControl *parent, const std::string &name)
    : TControl(nullptr, parent, name, new QLabel(ParentWidget(parent))) {
  auto *l = static_cast<QLabel *>(widget_);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  detail::InstallControlFilter(this, widget_, true, false);
  // Bitmap changes reach the label through PictureChanged, which rebuilds its pixmap.
  picture_.Bitmap().OnChange = [this] { PictureChanged(); };
  SetBounds(0, 0, 105, 105);
}

TCanvas &TImage::Canvas() {
  TBitmap &b = picture_.Bitmap();
  // Only an empty bitmap is sized to the control; a loaded picture keeps its own size.
  if (b.Empty())
    b.SetSize(Width(), Height());
  return b.Canvas();
}

void TImage::SetAutoSize(bool v) {
  autoSize_ = v;
  // Re-running PictureChanged makes AutoSize take effect at once for the current bitmap.
  PictureChanged();
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  // Stretching is done by the label scaling its pixmap; the bitmap itself is not changed.
  static_cast<QLabel *>(widget_)->setScaledContents(v);
}

void TImage::PictureChanged() {
  TBitmap &b = picture_.Bitmap();
  auto *l = static_cast<QLabel *>(widget_);
  l->setPixmap(b.Empty() ? QPixmap() : QPixmap::fromImage(b.Image()));
  // AutoSize resizes the Qt widget directly, and only when there is a bitmap.
  if (autoSize_ && !b.Empty())
    widget_->resize(b.Width(), b.Height());
}

// ---- TPaintBox -------------------------------------------------------------------------

namespace {
class PaintWidget : public QWidget {
public:
  using QWidget::QWidget;
  // The box's destructor clears this, so a paint event that arrives afterwards draws nothing.
  TPaintBox *box = nullptr;

protected:
  void paintEvent(QPaintEvent *) override {
    if (!box)
      return;
    // OnPaint runs into the buffer first; the buffer is then copied at the widget's top-left
    // corner.
    box->PaintNow();
    QPainter p(this);
    if (QImage *img = box->Canvas().Surface())
      p.drawImage(0, 0, *img);
  }
};
} // namespace

TPaintBox::TPaintBox(TWinControl *parent, const std::string &name)
    : TControl(nullptr, parent, name, new PaintWidget(ParentWidget(parent))),
      buffer_(std::make_unique<QImage>()) {
  static_cast<PaintWidget *>(widget_)->box = this;
  widget_->setMouseTracking(true);
  // The canvas reaches the buffer through a callback, so it always draws on the QImage that
  // PaintNow last sized.
  canvas_ = std::make_unique<TCanvas>([this] { return buffer_.get(); });
  // Drawing outside OnPaint schedules a repaint. Inside OnPaint the flag suppresses it, since an
  // update there would queue yet another paint event and another OnPaint.
  canvas_->OnChanged = [this] {
    if (!painting_ && widget_)
      widget_->update();
  };
  detail::InstallControlFilter(this, widget_, true, false);
  SetBounds(0, 0, 105, 105);
}

TPaintBox::~TPaintBox() {
  if (widget_)
    static_cast<PaintWidget *>(widget_)->box = nullptr;
}

void TPaintBox::PaintNow() {
  if (painting_)
    return;
  // Sizes are at least 1, so a box of width 0 and height 30 still gets a 1x30 image.
  const QSize size(std::max(1, Width()), std::max(1, Height()));
  // The buffer is rebuilt only when the size changes, and it is filled with the parent's colour
  // (clBtnFace without a parent). At an unchanged size, earlier pixels stay and OnPaint draws over
  // them.
  if (buffer_->size() != size) {
    *buffer_ = QImage(size, QImage::Format_RGB32);
    const TColor bg = Parent() ? Parent()->Color() : clBtnFace;
    buffer_->fill(detail::ToQColor(bg));
  }
  // While this flag is set, a nested PaintNow returns at once and canvas changes do not call
  // update.
  painting_ = true;
  SafeCall(OnPaint, this);
  painting_ = false;
}

void TPaintBox::Repaint() {
  // Draws into the buffer now and then asks Qt to show it; the resulting paint event runs PaintNow
  // again.
  PaintNow();
  widget_->update();
}

// ---- TSpeedButton ----------------------------------------------------------------------

TSpeedButton::TSpeedButton(TWinControl *parent, const std::string &name)
    : TControl(nullptr, parent, name, new QToolButton(ParentWidget(parent))) {
  auto *b = static_cast<QToolButton *>(widget_);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Mouse clicks go through Click, so BeforeCommand runs before OnClick for them too.
  QObject::connect(b, &QToolButton::clicked, [this] { Click(); });
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetCaption(const std::string &c) {
  TControl::SetCaption(c);
  static_cast<QToolButton *>(widget_)->setText(detail::ToQShown(c));
}

void TSpeedButton::Click() {
  if (TForm *f = Form())
    f->RunBeforeCommand(this);
  SafeCall(OnClick, this);
}

void TSpeedButton::SetFlat(bool v) {
  flat_ = v;
  // Flat maps to Qt's auto-raise, which shows the button frame only while the mouse is over it.
  static_cast<QToolButton *>(widget_)->setAutoRaise(v);
}

// ---- TRichEdit ---------------------------------------------------------------------------

TRichEdit::TRichEdit(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new detail::FocusFramed<QTextEdit>(ParentWidget(parent))) {
  auto *t = static_cast<QTextEdit *>(widget_);
  // ReadOnly() always answers true to match this. Text only ever arrives through setPlainText;
  // bold comes line by line from SetLineBold.
  t->setReadOnly(true);
  t->setAcceptRichText(false);
  // Line edits go through the Text/SetText callbacks, so Lines() and Text() work on one document.
  lines_ = std::make_unique<detail::TextLines>(
      t->document(), [this] { return Text(); }, [this](const std::string &s) { SetText(s); });
  SetBounds(0, 0, 185, 89);
}

TRichEdit::~TRichEdit() = default;

TStrings &TRichEdit::Lines() {
  return *lines_;
}

std::string TRichEdit::Text() const {
  return detail::CrLfText(static_cast<QTextEdit *>(widget_)->document());
}

void TRichEdit::SetText(const std::string &t) {
  // setPlainText rebuilds the document, so bold set by SetLineBold is lost when the text is
  // replaced.
  static_cast<QTextEdit *>(widget_)->setPlainText(detail::ToQLines(t));
}

void TRichEdit::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  detail::SetScrollBars(static_cast<QTextEdit *>(widget_), s, Qt::ScrollBarAsNeeded);
}

void TRichEdit::SetLineBold(int line, bool bold) {
  auto *t = static_cast<QTextEdit *>(widget_);
  // line is a zero-based block number; a negative or too-large number gives an invalid block, and
  // nothing changes.
  const QTextBlock block = t->document()->findBlockByNumber(line);
  if (!block.isValid())
    return;
  QTextCursor c(block);
  c.select(QTextCursor::BlockUnderCursor);
  QTextCharFormat f;
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  // Merging changes only the weight and keeps the rest of the character format.
  c.mergeCharFormat(f);
}

// ---- TTimer -------------------------------------------------------------------------------

TTimer::TTimer(TComponent *owner, const std::string &name)
    : TComponent(owner, name), timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
  // With the defaults (enabled, 1000 ms), a new timer starts running at once.
  Update();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  Update();
}

void TTimer::SetEnabled(bool v) {
  enabled_ = v;
  Update();
}

void TTimer::Update() {
  // Stopping first makes every change restart the count from zero. An interval of 0 or less leaves
  // the timer stopped even while enabled.
  timer_->stop();
  if (enabled_ && interval_ > 0)
    timer_->start(interval_);
}

void TTimer::Fire() {
  // A direct call while the timer is disabled does nothing.
  if (enabled_)
    SafeCall(OnTimer, this);
}

} // namespace vcl
