/*
 * Binds VCL-style controls to Qt widgets. A TControl stores its own address in a widget property
 * so FromWidget can find it from any widget below, joins its parent's controls_ list, and sends
 * geometry, colour, font, cursor and tooltip changes straight to its widget. TWinControl lays out
 * aligned children in AlignControls, which runs after SetBounds and, through ControlFilter, after
 * Qt resizes; the same filter turns raw Qt mouse events into the control's mouse and click
 * handlers. A shared alive_ flag lets the widget's destroyed signal clear widget_ only while the
 * control itself still exists.
 */
#include "platform/vcl/controls.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "platform/vcl/forms.h"
#include "platform/vcl/key_private.h"
#include "platform/vcl/qt_private.h"

namespace vcl {

using detail::ToQ;

namespace {

const char *const ControlProperty = "vclControl";

// The owner is the explicit one; else a parent that is a form; else the parent's form; else the
// parent itself; with neither owner nor parent, none.
TComponent *DefaultOwner(TComponent *owner, TWinControl *parent) {
  if (owner)
    return owner;
  if (!parent)
    return nullptr;
  if (auto *f = dynamic_cast<TForm *>(parent))
    return f;
  return parent->Form() ? static_cast<TComponent *>(parent->Form()) : parent;
}

Qt::CursorShape ToQtCursor(TCursor c) {
  switch (c) {
  case TCursor::crCross:
    return Qt::CrossCursor;
  case TCursor::crHourGlass:
    return Qt::WaitCursor;
  case TCursor::crIBeam:
    return Qt::IBeamCursor;
  case TCursor::crHandPoint:
    return Qt::PointingHandCursor;
  default:
    return Qt::ArrowCursor;
  }
}

// Any button other than right or middle reports as the left button.
TMouseButton ToButton(Qt::MouseButton b) {
  if (b == Qt::RightButton)
    return TMouseButton::mbRight;
  if (b == Qt::MiddleButton)
    return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

TShiftState MouseShift(const QMouseEvent *e) {
  TShiftState s = detail::ShiftFromModifiers(e->modifiers());
  if (e->buttons() & Qt::LeftButton)
    s |= ssLeft;
  if (e->buttons() & Qt::RightButton)
    s |= ssRight;
  if (e->buttons() & Qt::MiddleButton)
    s |= ssMiddle;
  return s;
}

// Mouse input of controls without a Qt click signal of their own, and the
// re-alignment of children when a container changes size.
class ControlFilter : public QObject {
public:
  ControlFilter(TControl *c, QWidget *on, bool mouse, bool resize)
      : QObject(on), control_(c), on_(on), mouse_(mouse), resize_(resize) {}
  // Returning false lets the widget handle the event as well; the mouse cases return true, so the
  // widget's own mouse handling does not run.
  bool eventFilter(QObject *obj, QEvent *ev) override {
    if (resize_ && ev->type() == QEvent::Resize) {
      // The resize is not consumed, so the widget still handles it.
      if (auto *w = dynamic_cast<TWinControl *>(control_))
        w->AlignControls();
      return false;
    }
    if (!mouse_)
      return false;
    switch (ev->type()) {
    case QEvent::MouseButtonPress: {
      auto *m = static_cast<QMouseEvent *>(ev);
      const QPoint p = Map(obj, m);
      pressed_ = true;
      control_->DoMouseDown(ToButton(m->button()), MouseShift(m), p.x(), p.y());
      return true;
    }
    case QEvent::MouseMove: {
      auto *m = static_cast<QMouseEvent *>(ev);
      const QPoint p = Map(obj, m);
      control_->DoMouseMove(MouseShift(m), p.x(), p.y());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto *m = static_cast<QMouseEvent *>(ev);
      const QPoint p = Map(obj, m);
      // A click needs a press that started on this control, the left button and a release inside
      // its rectangle: on a 100x20 control a release at (100, 5) is outside, so no Click.
      const bool click = pressed_ && m->button() == Qt::LeftButton && p.x() >= 0 && p.y() >= 0 &&
                         p.x() < control_->Width() && p.y() < control_->Height();
      pressed_ = false;
      control_->DoMouseUp(ToButton(m->button()), MouseShift(m), p.x(), p.y());
      if (click)
        control_->Click();
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      // Qt delivers the second press of a double-click as this event alone.
      auto *m = static_cast<QMouseEvent *>(ev);
      const QPoint p = Map(obj, m);
      pressed_ = false; // its release is no click
      // OnDblClick runs before the mouse-down handler, and that mouse-down carries ssDouble.
      if (m->button() == Qt::LeftButton)
        SafeCall(control_->OnDblClick, control_);
      control_->DoMouseDown(ToButton(m->button()), MouseShift(m) | ssDouble, p.x(), p.y());
      return true;
    }
    default:
      return false;
    }
  }

private:
  QPoint Map(QObject *obj, QMouseEvent *m) const {
    auto *w = static_cast<QWidget *>(obj);
    // Goes through the shared top-level window to give the point relative to on_, which holds also
    // when obj is a widget inside on_.
    return w->mapTo(w->window(), m->position().toPoint()) - on_->mapTo(w->window(), QPoint(0, 0));
  }
  TControl *control_;
  QWidget *on_;
  bool mouse_;
  bool resize_;
  bool pressed_ = false;
};

} // namespace

void detail::InstallControlFilter(TControl *c, QWidget *on, bool mouse, bool resize) {
  // The filter's QObject parent is the widget, so it is deleted together with it.
  on->installEventFilter(new ControlFilter(c, on, mouse, resize));
}

// Converts CR LF and lone CR to LF: "a\r\nb\rc" becomes "a\nb\nc".
std::string detail::LfLines(const std::string &s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n')
        ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Drops accelerator markers: "&File" becomes "File", "&&" becomes one "&", and a trailing single
// "&" is removed.
QString detail::StripAccel(const std::string &caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == '&')
      continue;
    out += caption[i];
  }
  return ToQShown(out);
}

// ---- TControl ---------------------------------------------------------------

TControl::TControl(TComponent *owner, TWinControl *parent, const std::string &name, QWidget *widget)
    : TComponent(DefaultOwner(owner, parent), name), widget_(widget),
      alive_(std::make_shared<bool>(true)) {
  // The address is stored as an integer so FromWidget can turn it back into the control.
  widget_->setProperty(ControlProperty,
                       QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
  // The lambda keeps its own copy of alive_, so it can still read the flag after the control is
  // gone.
  QObject::connect(widget_, &QObject::destroyed, [alive = alive_, this] {
    if (*alive)
      widget_ = nullptr;
  });
  // Any later change to font_ is pushed to the widget right away.
  font_.OnChange = [this] { ApplyFont(); };
  if (parent)
    SetParentInternal(parent);
}

TControl::~TControl() {
  *alive_ = false;
  if (parent_) {
    auto &v = parent_->controls_;
    // Leaving the parent's list keeps AlignControls and tooltip updates from reaching this control
    // after it is gone.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  delete widget_;
}

QWidget *TControl::ParentWidget(TWinControl *parent) {
  return parent ? parent->ClientWidget() : nullptr;
}

void TControl::SetParentInternal(TWinControl *p) {
  parent_ = p;
  p->controls_.push_back(this);
  // setParent runs only when the widget is not already in the client widget, as Qt's setParent
  // hides a widget; setVisible then restores the stored visibility.
  if (widget_->parentWidget() != p->ClientWidget())
    widget_->setParent(p->ClientWidget());
  widget_->setVisible(visible_);
}

TControl *TControl::FromWidget(QWidget *w) {
  // Walks up through parent widgets, so a widget inside a control's own widget still leads to that
  // control.
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property(ControlProperty);
    if (v.isValid())
      return reinterpret_cast<TControl *>(v.value<quintptr>());
  }
  return nullptr;
}

TForm *TControl::Form() const {
  const TControl *c = this;
  // The top of the parent chain, which is nullptr when it is not a form.
  while (c->parent_)
    c = c->parent_;
  return dynamic_cast<TForm *>(const_cast<TControl *>(c));
}

int TControl::Left() const {
  return widget_->x();
}
int TControl::Top() const {
  return widget_->y();
}
int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}
void TControl::SetLeft(int v) {
  SetBounds(v, Top(), Width(), Height());
}
void TControl::SetTop(int v) {
  SetBounds(Left(), v, Width(), Height());
}
void TControl::SetWidth(int v) {
  SetBounds(Left(), Top(), v, Height());
}
void TControl::SetHeight(int v) {
  SetBounds(Left(), Top(), Width(), v);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes become 0. A container then lays out its children to the new size, and an
  // aligned control makes its parent lay out again, which may replace the bounds just given.
  widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
  if (auto *w = dynamic_cast<TWinControl *>(this))
    w->AlignControls();
  if (align_ != TAlign::alNone)
    RealignParent();
}

void TControl::SetAlign(TAlign a) {
  align_ = a;
  RealignParent();
}

void TControl::RealignParent() {
  if (parent_)
    parent_->AlignControls();
}

void TControl::SetVisible(bool v) {
  visible_ = v;
  widget_->setVisible(v);
  if (align_ != TAlign::alNone)
    RealignParent();
}

void TControl::SetEnabled(bool v) {
  enabled_ = v;
  widget_->setEnabled(v);
}

bool TControl::Showing() const {
  // True only when this control and every ancestor are visible.
  return visible_ && (!parent_ || parent_->Showing());
}

void TControl::SetCaption(const std::string &c) {
  // The base class only stores the caption.
  caption_ = c;
}

void TControl::SetHint(const std::string &h) {
  hint_ = h;
  UpdateToolTip();
}

bool TControl::ShowHint() const {
  // With ParentShowHint on and a parent, the parent's answer is used; otherwise the control's own
  // setting.
  return parentShowHint_ && parent_ ? parent_->ShowHint() : showHint_;
}

void TControl::SetShowHint(bool v) {
  showHint_ = v;
  // Setting ShowHint directly ends inheritance from the parent.
  parentShowHint_ = false;
  UpdateToolTip();
}

void TControl::SetParentShowHint(bool v) {
  parentShowHint_ = v;
  UpdateToolTip();
}

void TControl::UpdateToolTip() {
  widget_->setToolTip(ShowHint() ? detail::ToQShown(hint_) : QString());
  // Children may inherit this setting, so the whole subtree is updated.
  if (auto *w = dynamic_cast<TWinControl *>(this))
    for (TControl *c : w->controls_)
      c->UpdateToolTip();
}

void TControl::SetCursor(TCursor c) {
  cursor_ = c;
  widget_->setCursor(ToQtCursor(c));
}

void TControl::SetColor(TColor c) {
  color_ = c;
  colorSet_ = true;
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::Window, detail::ToQColor(c));
  // The colour of an edit or a list is its field's. Other controls' colour is
  // their surface's, and the edits on them keep the window colour of their own.
  if (qobject_cast<QLineEdit *>(widget_) || qobject_cast<QAbstractScrollArea *>(widget_) ||
      qobject_cast<QComboBox *>(widget_))
    pal.setColor(QPalette::Base, detail::ToQColor(c));
  widget_->setPalette(pal);
  // Without auto-fill the widget would not paint its Window colour.
  widget_->setAutoFillBackground(true);
}

void TControl::ApplyFont() {
  QFont f(ToQ(font_.Name()));
  // The pixel size is at least 1, because Qt does not accept sizes below 1.
  f.setPixelSize(std::max(1, font_.PixelSize()));
  f.setBold(font_.Style() & fsBold);
  f.setItalic(font_.Style() & fsItalic);
  f.setUnderline(font_.Style() & fsUnderline);
  f.setStrikeOut(font_.Style() & fsStrikeOut);
  widget_->setFont(f);
  // The font's colour is the ink of an enabled control; a disabled one keeps
  // the style's grey, as every disabled control does.
  QPalette pal = widget_->palette();
  const QColor c = detail::ToQColor(font_.Color());
  for (const auto group : {QPalette::Active, QPalette::Inactive})
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(group, role, c);
  widget_->setPalette(pal);
}

void TControl::BringToFront() {
  widget_->raise();
}
void TControl::Repaint() {
  widget_->repaint();
}
void TControl::Invalidate() {
  widget_->update();
}
void TControl::Click() {
  SafeCall(OnClick, this);
}

void TControl::DoMouseDown(TMouseButton b, TShiftState s, int x, int y) {
  SafeCall(OnMouseDown, this, b, s, x, y);
}
void TControl::DoMouseMove(TShiftState s, int x, int y) {
  SafeCall(OnMouseMove, this, s, x, y);
}
void TControl::DoMouseUp(TMouseButton b, TShiftState s, int x, int y) {
  SafeCall(OnMouseUp, this, b, s, x, y);
}

// ---- TWinControl ------------------------------------------------------------

TWinControl::TWinControl(TComponent *owner, TWinControl *parent, const std::string &name,
                         QWidget *widget)
    : TControl(owner, parent, name, widget) {}

TWinControl::~TWinControl() {
  // Children are deleted by their owner, not by this parent, so their parent_ is cleared to stop
  // their destructors from touching this list.
  for (TControl *c : controls_)
    c->parent_ = nullptr;
}

int TWinControl::ClientWidth() const {
  return ClientWidget()->width();
}
int TWinControl::ClientHeight() const {
  return ClientWidget()->height();
}

void TWinControl::SetFocus() {
  if (TForm *f = Form())
    f->SetActiveControl(this);
}

bool TWinControl::Focused() const {
  const TForm *f = Form();
  return f && f->ActiveControl() == this;
}

bool TWinControl::CanFocus() const {
  // The control itself or any ancestor that is hidden or disabled prevents focus.
  for (const TControl *c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled())
      return false;
  return true;
}

int TWinControl::Perform(unsigned msg, unsigned wParam, long) {
  TForm *f = Form();
  // Keys and characters go through the form first when there is one; without a form, straight to
  // the default handlers. The third argument is ignored.
  if (msg == WM_KEYDOWN) {
    if (f)
      f->HandleKeyDown(this, static_cast<Word>(wParam), ssNone);
    else
      DoDefaultKey(static_cast<Word>(wParam), ssNone);
  } else if (msg == WM_CHAR) {
    // Only the low byte of wParam is used: 0x141 gives 0x41, 'A'.
    const char ch = static_cast<char>(wParam & 0xFF);
    if (f)
      f->HandleChar(this, ch);
    else
      DoDefaultChar(ch);
  }
  return 0;
}

void TWinControl::AlignControls() {
  QWidget *client = ClientWidget();
  // The free rectangle shrinks as each aligned child takes its part.
  int left = 0, top = 0, right = client->width(), bottom = client->height();
  auto place = [](TControl *c, int x, int y, int w, int h) {
    // Sets the geometry directly instead of calling SetBounds, so placing a child does not ask
    // this control to lay out again.
    c->Widget()->setGeometry(x, y, std::max(0, w), std::max(0, h));
    if (auto *inner = dynamic_cast<TWinControl *>(c))
      inner->AlignControls();
  };
  // All top controls take rows first, then bottom, left and right, and client controls fill what
  // is left; within a pass the order is controls_. On a 200x100 client, a top control 20 high gets
  // (0,0,200,20), a left one 50 wide gets (0,20,50,80), a client one gets (50,20,150,80).
  for (TAlign pass :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (TControl *c : controls_) {
      if (c->Align() != pass || !c->Visible())
        continue;
      switch (pass) {
      case TAlign::alTop:
        place(c, left, top, right - left, c->Height());
        top += c->Height();
        break;
      case TAlign::alBottom:
        place(c, left, bottom - c->Height(), right - left, c->Height());
        bottom -= c->Height();
        break;
      case TAlign::alLeft:
        place(c, left, top, c->Width(), bottom - top);
        left += c->Width();
        break;
      case TAlign::alRight:
        place(c, right - c->Width(), top, c->Width(), bottom - top);
        right -= c->Width();
        break;
      default:
        place(c, left, top, right - left, bottom - top);
        break;
      }
    }
  }
}

bool TWinControl::DoDefaultKey(Word key, TShiftState shift) {
  // Backspace, Enter and Esc act through their characters.
  if (key == VK_BACK || key == VK_RETURN || key == VK_ESCAPE)
    return false;
  // Any other key is passed on to the widget and reported as handled.
  detail::ForwardKey(widget_, key, shift);
  return true;
}

// The base class does nothing with characters.
void TWinControl::DoDefaultChar(char) {}

} // namespace vcl
