/*
 * Runs the application and its top-level forms on Qt and routes input through the library's own
 * handlers. An event filter on the QApplication sends key presses and committed input-method text
 * into a form's key pipeline: HandleKeyDown, then HandleChar once per byte. The same filter
 * reports window activation, clicks and application state changes to the activation tracker, and
 * turns window close requests into TForm::Close. Each form is a top-level widget holding a client
 * widget below an optional menu bar; every size change goes through ResizeWindow and then
 * LayoutClient. TApplication creates the QApplication when none exists, sets the global
 * Application, and must exist for the filter to act.
 */
#include "platform/vcl/forms.h"

#include <QFont>

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/key_private.h"
#include "platform/vcl/qt_private.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

using detail::FromQ;
using detail::ToQ;

// Set by TApplication's constructor and cleared by its destructor; most code here checks it for
// null first.
TApplication *Application = nullptr;
namespace {
// Screen points at this single static instance for the whole program.
TScreen gScreen;
}
TScreen *Screen = &gScreen;

// ---- The application-wide event filter ---------------------------------------------

namespace {

class AppFilter : public QObject {
public:
  bool eventFilter(QObject *obj, QEvent *ev) override {
    // Before an application exists, or after it is gone, every event passes through untouched.
    if (!Application)
      return false;
    switch (ev->type()) {
    case QEvent::KeyPress:
      // When KeyPress returns true, Qt does not deliver the key to the widget.
      return KeyPress(obj, static_cast<QKeyEvent *>(ev));
    case QEvent::InputMethod:
      InputMethod(obj, static_cast<QInputMethodEvent *>(ev));
      // The widget still gets the event, but InputMethod has already emptied its commit string, so
      // only the composition remains.
      return false;
    case QEvent::WindowActivate:
      if (TForm *f = FormOfWindow(obj))
        Application->Activation().WindowActivated(f);
      return false;
    case QEvent::MouseButtonPress:
      // A click anywhere inside a form's window counts as a click on that form.
      if (auto *w = qobject_cast<QWidget *>(obj))
        if (TForm *f = FormOfWindow(w->window()))
          Application->Activation().Clicked(f);
      return false;
    case QEvent::ApplicationStateChange:
      // Only the application object's copy of the state change is used.
      if (obj == qApp)
        Application->Activation().ApplicationActivated(
            static_cast<QApplicationStateChangeEvent *>(ev)->applicationState() ==
            Qt::ApplicationActive);
      return false;
    case QEvent::Close:
      if (TForm *f = FormOfWindow(obj)) {
        // Qt does not close the window itself; TForm::Close decides whether to refuse, hide,
        // minimise or end the program.
        ev->ignore();
        f->Close();
        return true;
      }
      return false;
    default:
      return false;
    }
  }

private:
  static TForm *FormOfWindow(QObject *obj) {
    auto *w = qobject_cast<QWidget *>(obj);
    if (!w || !w->isWindow())
      return nullptr;
    TControl *c = TControl::FromWidget(w);
    // Only the form's own top-level widget counts; a window belonging to any other kind of control
    // yields null.
    return c && c->Widget() == w ? dynamic_cast<TForm *>(c) : nullptr;
  }

  // The form and control of the layer that a widget's input goes to.
  static TForm *Target(QObject *obj, TWinControl *&target) {
    auto *w = qobject_cast<QWidget *>(obj);
    if (qobject_cast<QMenuBar *>(w) || qobject_cast<QMenu *>(w))
      return nullptr; // menu navigation stays Qt's
    TControl *c = w ? TControl::FromWidget(w) : nullptr;
    TForm *form = c ? c->Form() : nullptr;
    // The widget must lie in its form's own window; otherwise the key is left to Qt.
    if (!form || w->window() != form->Widget())
      return nullptr;
    // Widgets of non-windowed controls hand their input to the form itself.
    target = dynamic_cast<TWinControl *>(c);
    if (!target)
      target = form;
    return form;
  }

  // Ctrl with a letter types its control character, whatever text the
  // platform put into the event.
  static QChar ControlCharacter(const QKeyEvent *ke, Word vk) {
    const auto mods = ke->modifiers();
    // Example: Ctrl+C gives vk 'C', and 'C' - 'A' + 1 = 3. Ctrl+Alt combinations and keys outside
    // A..Z keep the platform's text.
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier) || vk < 'A' || vk > 'Z')
      return QChar();
    return QChar(static_cast<char16_t>(vk - 'A' + 1));
  }

  // Typed text goes in as game text, character by character.
  static void TypeText(TForm *form, TWinControl *target, const QString &text) {
    bool lost = false;
    const QByteArray bytes = detail::ToLatin1Text(text, &lost).toLatin1();
    // When the conversion reports lost characters, a beep sounds; the bytes it does yield still go
    // to HandleChar one at a time.
    if (lost)
      QApplication::beep();
    for (char ch : bytes)
      form->HandleChar(target, ch);
  }

  static bool KeyPress(QObject *obj, QKeyEvent *ke) {
    // While detail::Forwarding() is true, the key passes to Qt untouched; HandleKeyDown sends Tab
    // on through detail::ForwardKey.
    if (detail::Forwarding())
      return false;
    TWinControl *target = nullptr;
    TForm *form = Target(obj, target);
    if (!form)
      return false;
    const Word vk = detail::VirtualKey(ke->key());
    const QString text = ke->text();
    // A key with neither a virtual key code nor text is left to Qt.
    if (vk == 0 && text.isEmpty())
      return false;
    bool shortcut = false;
    // HandleKeyDown returns true only for menu shortcuts and Tab, and then no character is typed.
    if (vk != 0)
      shortcut = form->HandleKeyDown(target, vk, detail::ShiftFromModifiers(ke->modifiers()));
    // Tab moves the focus; its character reaches no control.
    if (!shortcut && vk != VK_TAB && !text.isEmpty()) {
      const QChar control = ControlCharacter(ke, vk);
      TypeText(form, target, control.isNull() ? text : QString(control));
    }
    // Once a form is found, the key is always consumed, even if no handler used it, so Qt widgets
    // inside forms never see raw key presses.
    return true;
  }

  // Text composed by an input method (dead keys, compose) is typed like a
  // key's text; the widget keeps the composition shown meanwhile.
  static void InputMethod(QObject *obj, QInputMethodEvent *ie) {
    TWinControl *target = nullptr;
    // Composition updates with no committed text skip the target lookup.
    TForm *form = ie->commitString().isEmpty() ? nullptr : Target(obj, target);
    if (!form)
      return;
    const QString text = ie->commitString();
    // Clearing the commit string keeps the widget, which still gets the event, from inserting the
    // text a second time.
    ie->setCommitString(QString());
    TypeText(form, target, text);
  }
};

void FocusChanged(QWidget *, QWidget *now) {
  if (!Application || !now)
    return;
  // The style marks the control with the focus however the focus came there, not only after a
  // key moved it (Qt forgets the mark each time the window is shown).
  now->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  // Only windowed controls report a focus change to their form; focus landing on a form itself
  // changes nothing.
  auto *c = dynamic_cast<TWinControl *>(TControl::FromWidget(now));
  if (!c || dynamic_cast<TForm *>(c))
    return;
  if (TForm *f = c->Form())
    f->FocusChanged(c);
}

} // namespace

void detail::InstallAppFilter() {
  // QPointer becomes null when the filter dies with its QApplication, so a later QApplication gets
  // a new filter.
  static QPointer<QObject> installed;
  if (installed)
    return;
  auto *filter = new AppFilter;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
  // The filter is the connection's context, so the connection ends when the filter is destroyed.
  QObject::connect(qApp, &QApplication::focusChanged, filter, &FocusChanged);
  installed = filter;
}

// ---- TForm ---------------------------------------------------------------------------

TForm::TForm(TComponent *owner, const std::string &name)
    : TWinControl(owner, nullptr, name, new QWidget(nullptr, Qt::Window)) {
  // Controls live on client_, which LayoutClient places below the menu bar.
  client_ = new QWidget(widget_);
  client_->setAutoFillBackground(true);
  // Forms start hidden. The base setter is used so that OnShow and the activation calls in Show do
  // not run yet.
  TControl::SetVisible(false);
  SetTabStop(false);
  detail::InstallControlFilter(this, client_, true, true);
  // Show and Move may bring new frame margins; Resize re-lays out the client and runs OnResize.
  // The filter is parented to the window widget and is destroyed with it.
  struct FrameFilter : QObject {
    explicit FrameFilter(TForm *f) : QObject(f->Widget()), form(f) {}
    bool eventFilter(QObject *, QEvent *ev) override {
      if (ev->type() == QEvent::Show || ev->type() == QEvent::Move)
        form->FrameMayHaveChanged();
      if (ev->type() == QEvent::Resize) {
        form->LayoutClient();
        SafeCall(form->OnResize, form);
      }
      return false;
    }
    TForm *form;
  };
  widget_->installEventFilter(new FrameFilter(this));
  ApplyFont(); // the class library's default, "MS Sans Serif" at 8 points
  widget_->resize(400, 300);
  LayoutClient();
}

TForm::~TForm() {
  // Owned components are destroyed while the form is still registered with the application.
  DestroyComponents();
  menu_ = nullptr;
  if (Application)
    Application->FormDestroyed(this);
}

void TForm::LayoutClient() {
  // Example: a 300-pixel window with a 20-pixel menu bar puts the client at y 20 with height 280.
  // Without a menu, the client fills the window.
  const int mbh = menu_ && menu_->Bar() ? menu_->Bar()->sizeHint().height() : 0;
  if (menu_ && menu_->Bar())
    menu_->Bar()->setGeometry(0, 0, widget_->width(), mbh);
  // The client height never goes negative when the window is shorter than the bar.
  client_->setGeometry(0, mbh, widget_->width(), std::max(0, widget_->height() - mbh));
  AlignControls();
}

namespace {
bool Resizable(TFormBorderStyle style) {
  // bsNone counts as resizable, so borderless windows are resized rather than fixed.
  return style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin ||
         style == TFormBorderStyle::bsNone;
}

void ResizeWindow(QWidget *w, TFormBorderStyle style, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // Negative sizes become 0. Fixed styles use setFixedSize, so the user cannot drag them to a new
  // size.
  if (Resizable(style))
    w->resize(width, height);
  else
    w->setFixedSize(width, height);
}
} // namespace

void TForm::SetClientWidth(int w) {
  // There is no side bar, so the client width equals the window width.
  SetWidth(w);
}
void TForm::SetClientHeight(int h) {
  // mbh is the menu bar's share of the height. Example: window 300, client 280 gives mbh 20, and
  // SetClientHeight(200) sets the height to 220.
  const int mbh = widget_->height() - client_->height();
  SetHeight(h + mbh);
}
void TForm::SetWidth(int v) {
  ResizeWindow(widget_, borderStyle_, v, widget_->height());
  LayoutClient();
}
void TForm::SetHeight(int v) {
  ResizeWindow(widget_, borderStyle_, widget_->width(), v);
  LayoutClient();
}
void TForm::SetBounds(int left, int top, int width, int height) {
  widget_->move(left, top);
  ResizeWindow(widget_, borderStyle_, width, height);
  LayoutClient();
}

std::string TForm::Caption() const {
  return TControl::Caption();
}
void TForm::SetCaption(const std::string &c) {
  TControl::SetCaption(c);
  widget_->setWindowTitle(detail::ToQShown(c));
}

void TForm::SetColor(TColor c) {
  TControl::SetColor(c);
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, detail::ToQColor(c));
  client_->setPalette(pal);
}

void TForm::SetMenu(TMainMenu *m) {
  if (menu_ && menu_->Bar())
    menu_->Bar()->setParent(nullptr);
  // The client height is saved and restored, so adding or removing a bar changes the window height
  // instead. Example: client 280 plus a new 20-pixel bar gives a 300-pixel window.
  const int clientHeight = client_->height();
  menu_ = m;
  if (m) {
    m->AttachTo(this);
    if (m->Bar()) {
      m->Bar()->setParent(widget_);
      m->Bar()->show();
    }
  }
  LayoutClient();
  SetClientHeight(clientHeight);
}

void TForm::SetBorderStyle(TFormBorderStyle s) {
  borderStyle_ = s;
  ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons b) {
  borderIcons_ = b;
  ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
  if (Visible())
    return; // flags change only while hidden (Qt would hide the window)
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (borderStyle_ == TFormBorderStyle::bsNone)
    f = Qt::Window | Qt::FramelessWindowHint;
  if (borderStyle_ == TFormBorderStyle::bsDialog)
    f |= Qt::Dialog;
  if (borderIcons_ & biSystemMenu)
    f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // Dialogs get no minimise button, and only bsSizeable gets a maximise button.
  if ((borderIcons_ & biMinimize) && borderStyle_ != TFormBorderStyle::bsDialog)
    f |= Qt::WindowMinimizeButtonHint;
  if ((borderIcons_ & biMaximize) && borderStyle_ == TFormBorderStyle::bsSizeable)
    f |= Qt::WindowMaximizeButtonHint;
  if (borderIcons_ & biHelp)
    f |= Qt::WindowContextHelpButtonHint;
  widget_->setWindowFlags(f);
  // The size is saved before the new flags apply and set again afterwards: resizable styles get
  // their constraints first, and the others are fixed at that size.
  const QSize size = widget_->size();
  if (Resizable(borderStyle_)) {
    ApplyConstraints();
    widget_->resize(size);
  } else {
    widget_->setFixedSize(size);
  }
  LayoutClient();
}

void TForm::SetConstraints(const TSizeConstraints &c) {
  constraints_ = c;
  ApplyConstraints();
  LayoutClient();
}

// The limits hold for the whole window: the frame that the window system
// draws around the widget is taken off (it is known once the window shows).
void TForm::ApplyConstraints() {
  if (!Resizable(borderStyle_))
    return;
  // Before the first show there is no window handle, so the margins count as zero;
  // FrameMayHaveChanged corrects this later.
  const QWindow *handle = widget_->windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  const int fw = frameWidth_ = frame.left() + frame.right();
  const int fh = frameHeight_ = frame.top() + frame.bottom();
  // A limit of 0 or less means none (0 for minimums, QWIDGETSIZE_MAX for maximums). Otherwise the
  // frame is taken off, with a floor of 1: MaxWidth 640 with an 8-pixel frame gives 632.
  const auto inner = [](int limit, int f, int none) {
    return limit > 0 ? std::max(1, limit - f) : none;
  };
  widget_->setMinimumSize(inner(constraints_.MinWidth, fw, 0),
                          inner(constraints_.MinHeight, fh, 0));
  widget_->setMaximumSize(inner(constraints_.MaxWidth, fw, QWIDGETSIZE_MAX),
                          inner(constraints_.MaxHeight, fh, QWIDGETSIZE_MAX));
}

void TForm::FrameMayHaveChanged() {
  const QWindow *handle = widget_->windowHandle();
  if (!handle)
    return;
  const QMargins frame = handle->frameMargins();
  // Recomputes only when the margin sums differ from those the last ApplyConstraints stored.
  if (frame.left() + frame.right() != frameWidth_ || frame.top() + frame.bottom() != frameHeight_)
    ApplyConstraints();
}

void TForm::SetVisible(bool v) {
  if (v)
    Show();
  else
    Hide();
}

namespace {
TWinControl *FirstFocusable(TWinControl *parent) {
  // Searches depth-first in control order, skipping hidden or disabled controls; a windowed
  // control without TabStop still has its children searched.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto *w = dynamic_cast<TWinControl *>(parent->Controls(i));
    if (!w || !w->Visible() || !w->Enabled())
      continue;
    if (w->TabStop())
      return w;
    if (TWinControl *inner = FirstFocusable(w))
      return inner;
  }
  return nullptr;
}
} // namespace

void TForm::Show() {
  if (!Visible()) {
    // The flags are applied while the form is still hidden, as ApplyWindowFlags requires.
    ApplyWindowFlags();
    if (position_ == TPosition::poScreenCenter) {
      if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Centres the widget's own size, without the frame, in the primary screen's available
        // area.
        widget_->move(a.center() - QPoint(widget_->width() / 2, widget_->height() / 2));
      }
    }
    TControl::SetVisible(true);
    // Only a form with no active control picks the first focusable one.
    if (!activeControl_)
      SetActiveControl(FirstFocusable(this));
    SafeCall(OnShow, this);
  }
  // Activation is told on every call, even for a form that is already visible.
  if (Application)
    Application->Activation().Shown(this);
}

void TForm::Hide() {
  if (!Visible())
    return;
  TControl::SetVisible(false);
  SafeCall(OnHide, this);
  if (Application)
    Application->Activation().Hidden(this);
}

void TForm::Close() {
  bool canClose = true;
  // OnCloseQuery can veto by clearing canClose; OnClose then starts from caHide and may change it.
  SafeCall(OnCloseQuery, this, canClose);
  if (!canClose)
    return;
  TCloseAction action = TCloseAction::caHide;
  SafeCall(OnClose, this, action);
  if (action == TCloseAction::caNone)
    return;
  // Closing the main form ends the application whatever the action, unless the action is caNone.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  if (action == TCloseAction::caMinimize)
    widget_->showMinimized();
  else
    Hide();
}

void TForm::BringToFront() {
  if (Application)
    Application->Activation().AskForWindow(this);
}

bool TForm::Active() const {
  return Application && Application->ActiveForm() == this;
}

void TForm::FocusChanged(TWinControl *c) {
  // Focus returning to the same control fires no events.
  if (c == activeControl_)
    return;
  TWinControl *old = activeControl_;
  activeControl_ = c;
  if (old)
    SafeCall(old->OnExit, old);
  // An OnExit handler can move the focus elsewhere; then c gets no OnEnter.
  if (c && activeControl_ == c)
    SafeCall(c->OnEnter, c);
}

void TForm::SetActiveControl(TWinControl *c) {
  // OnExit and OnEnter run before Qt moves the focus; Qt's later focus report then finds the same
  // control and returns early.
  FocusChanged(c);
  if (c && c->Widget())
    c->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::DoCreate() {
  SafeCall(OnCreate, this);
}
void TForm::DoDestroy() {
  SafeCall(OnDestroy, this);
}
void TForm::DoActivate() {
  SafeCall(OnActivate, this);
}
void TForm::DoDeactivate() {
  SafeCall(OnDeactivate, this);
}

void TForm::RunBeforeCommand(TObject *sender) {
  SafeCall(BeforeCommand, sender);
}

bool TForm::HandleKeyDown(TWinControl *target, Word key, TShiftState shift) {
  if (!target)
    target = this;
  const TShortCut sc = ShortCut(key, shift);
  // Modifier keys alone are never tested as shortcuts. The form's own menu is tried first, then
  // the main form's menu, so other forms share its shortcuts.
  if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) {
    if (menu_ && menu_->IsShortCut(sc))
      return true;
    TForm *main = Application ? Application->MainForm() : nullptr;
    if (main && main != this && main->Menu() && main->Menu()->IsShortCut(sc))
      return true;
  }
  // Tab and Shift+Tab move the focus on before the window or the control sees them.
  if (key == VK_TAB && (shift & (ssCtrl | ssAlt)) == 0) {
    // Ctrl+Tab and Alt+Tab skip this and take the normal path.
    detail::ForwardKey(target->Widget(), key, shift);
    return true;
  }
  Word k = key;
  // KeyPreview gives the form's OnKeyDown the first look at a control's key; setting k to 0
  // swallows it. A key aimed at the form itself is not seen twice.
  if (target != this && keyPreview_)
    SafeCall(OnKeyDown, this, k, shift);
  if (k == 0)
    return false;
  SafeCall(target->OnKeyDown, target, k, shift);
  // Only a control gets default key handling. The result is false so the key's character can still
  // be typed.
  if (k == 0 || target == this)
    return false;
  target->DoDefaultKey(k, shift);
  return false;
}

void TForm::HandleChar(TWinControl *target, char ch) {
  if (!target)
    target = this;
  char c = ch;
  // Characters follow the same order as keys: form preview, control handler, then the control's
  // default.
  if (target != this && keyPreview_)
    SafeCall(OnKeyPress, this, c);
  if (c == 0)
    return;
  SafeCall(target->OnKeyPress, target, c);
  if (c == 0 || target == this)
    return;
  target->DoDefaultChar(c);
}

// ---- TScreen --------------------------------------------------------------------------

void TScreen::SetCursor(TCursor c) {
  // Returning on an unchanged cursor keeps each override push paired with one restore.
  if (c == cursor_)
    return;
  const bool wasWaiting = cursor_ != TCursor::crDefault;
  cursor_ = c;
  // Without a QApplication, only the field changes.
  if (!qApp)
    return;
  if (wasWaiting)
    QApplication::restoreOverrideCursor();
  // crHourGlass maps to the wait cursor, crCross to the cross, and any other non-default cursor to
  // the arrow.
  if (c == TCursor::crHourGlass)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (c == TCursor::crCross)
    QApplication::setOverrideCursor(Qt::CrossCursor);
  else if (c != TCursor::crDefault)
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

TForm *TScreen::ActiveForm() const {
  return Application ? Application->ActiveForm() : nullptr;
}
int TScreen::FormCount() const {
  return Application ? Application->FormCount() : 0;
}
TForm *TScreen::Forms(int index) const {
  // Requires an Application and an index in 0..FormCount()-1.
  return Application->Forms(index);
}
int TScreen::PixelsPerInch() const {
  const QScreen *s = qApp ? QGuiApplication::primaryScreen() : nullptr;
  // Falls back to 96 without an application or a screen.
  return s ? qRound(s->logicalDotsPerInch()) : 96;
}
int TScreen::Width() const {
  QScreen *s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}
int TScreen::Height() const {
  QScreen *s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

// ---- TApplication ---------------------------------------------------------------------

namespace {
// QApplication keeps references to argc and argv, so these have static storage.
int gArgc = 1;
char gArg0[] = "vcl";
char *gArgv[] = {gArg0, nullptr};
} // namespace

TApplication::TApplication() : TApplication(gArgc, gArgv) {
  // The static name is dropped; when a QApplication exists, the real program path becomes the only
  // argument.
  args_.clear();
  if (qApp)
    args_.push_back(detail::FromQPath(QCoreApplication::applicationFilePath()));
}

TApplication::TApplication(int &argc, char **argv) : TComponent(nullptr, "Application") {
  // A QApplication is created only when none exists, and ownQApp_ owns it.
  if (!qApp)
    ownQApp_ = std::make_unique<QApplication>(argc, argv);
  // The forms name the Windows fonts; these have the same widths.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "Helvetica"});
  QFont::insertSubstitutions("MS Serif", {"Liberation Serif", "Times New Roman", "Times"});
  for (int i = 0; i < argc; ++i)
    args_.emplace_back(argv[i]);
  if (!args_.empty())
    args_[0] = detail::FromQPath(QCoreApplication::applicationFilePath());
  // Until the program sets it, the title is the program file's name.
  title_ = detail::FromQPath(QCoreApplication::applicationName());
  // The global is set before the filter goes in, because the filter ignores events while
  // Application is null.
  Application = this;
  detail::InstallAppFilter();
  qtHost_ = MakeQtDialogHost();
  context_ = std::make_unique<QObject>();
}

TApplication::~TApplication() {
  // Each form's destructor calls FormDestroyed, which removes it from forms_, so the loop ends;
  // DoDestroy runs OnDestroy first.
  while (!forms_.empty()) {
    TForm *f = forms_.back();
    f->DoDestroy();
    delete f;
  }
  DestroyComponents();
  // Removes any override cursor that is still set.
  Screen->SetCursor(TCursor::crDefault);
  context_.reset();
  if (Application == this)
    Application = nullptr;
}

std::string TApplication::ExeName() const {
  return args_.empty() ? std::string() : args_[0];
}

void TApplication::AddForm(TForm *form) {
  forms_.push_back(form);
  // The first form added becomes the main form; if it is destroyed, the next form added takes the
  // role.
  if (!mainForm_)
    mainForm_ = form;
}

void TApplication::FormDestroyed(TForm *form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  activation_.Destroyed(form);
  if (mainForm_ == form)
    mainForm_ = nullptr;
}

int TApplication::Run() {
  // terminated_ is set only by the queued call inside the event loop. A Terminate made before Run
  // still shows the main form, enters the loop, and exits at once.
  if (terminated_)
    return 0;
  if (mainForm_)
    mainForm_->Show();
  running_ = true;
  // An OnShow handler that calls ProcessMessages may already have run the queued exit.
  if (!terminated_)
    QApplication::exec();
  running_ = false;
  return 0;
}

void TApplication::Terminate() {
  // Repeated calls queue only one exit.
  if (terminateRequested_)
    return;
  terminateRequested_ = true;
  // The exit runs from the event loop after the current handler returns; destroying context_ drops
  // a pending call.
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        terminated_ = true;
        if (running_)
          QCoreApplication::exit(0);
      },
      Qt::QueuedConnection);
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage() {
  // Blocks until at least one event arrives.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

namespace {
int ToId(BoxButton b) {
  switch (b) {
  case BoxButton::OK:
    return IDOK;
  case BoxButton::Cancel:
    return IDCANCEL;
  case BoxButton::Abort:
    return IDABORT;
  case BoxButton::Retry:
    return IDRETRY;
  case BoxButton::Ignore:
    return IDIGNORE;
  case BoxButton::Yes:
    return IDYES;
  case BoxButton::No:
    return IDNO;
  default:
    // Buttons with no ID give 0.
    return 0;
  }
}
} // namespace

int TApplication::MessageBox(const std::string &text, const std::string &caption, unsigned flags) {
  MessageRequest r;
  r.kind = BoxKind::MessageBox;
  r.caption = caption;
  r.text = text;
  // The low four bits choose the button set, and any unlisted value gives OK alone.
  switch (flags & 0xF) {
  case MB_OKCANCEL:
    r.buttons = {BoxButton::OK, BoxButton::Cancel};
    break;
  case MB_ABORTRETRYIGNORE:
    r.buttons = {BoxButton::Abort, BoxButton::Retry, BoxButton::Ignore};
    break;
  case MB_YESNOCANCEL:
    r.buttons = {BoxButton::Yes, BoxButton::No, BoxButton::Cancel};
    break;
  case MB_YESNO:
    r.buttons = {BoxButton::Yes, BoxButton::No};
    break;
  case MB_RETRYCANCEL:
    r.buttons = {BoxButton::Retry, BoxButton::Cancel};
    break;
  default:
    r.buttons = {BoxButton::OK};
    break;
  }
  switch (flags & 0xF0) {
  case MB_ICONHAND:
    r.icon = BoxIcon::Error;
    break;
  case MB_ICONQUESTION:
    r.icon = BoxIcon::Question;
    break;
  case MB_ICONEXCLAMATION:
    r.icon = BoxIcon::Warning;
    break;
  case MB_ICONASTERISK:
    r.icon = BoxIcon::Information;
    break;
  default:
    r.icon = BoxIcon::None;
    break;
  }
  // Bits 8..11 give the default button's index. With the Yes/No/Cancel set, 0x200 gives 2
  // (Cancel); with Yes/No, 2 is out of range and falls back to 0.
  const int def = static_cast<int>((flags & 0xF00) >> 8);
  r.defaultButton = def < static_cast<int>(r.buttons.size()) ? def : 0;
  return ToId(Dialogs().Message(r));
}

void TApplication::ShowException(const std::exception &e) {
  std::string msg = e.what();
  // A period is added when the last byte is above '.'. Example: "File not found" becomes "File not
  // found.", while "Done." stays as it is.
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.')
    msg += '.';
  MessageRequest r;
  r.kind = BoxKind::Exception;
  r.caption = title_;
  r.text = msg;
  r.icon = BoxIcon::Error;
  r.buttons = {BoxButton::OK};
  Dialogs().Message(r);
}

DialogHost &TApplication::Dialogs() {
  // A scripted host, when set, takes every dialog; SetDialogHost(nullptr) returns to the Qt host.
  return scriptedHost_ ? *scriptedHost_ : *qtHost_;
}
void TApplication::SetDialogHost(DialogHost *host) {
  scriptedHost_ = host;
}

int ParamCount() {
  // The program path is not counted, and without an application the count is 0.
  return Application ? static_cast<int>(Application->CommandLine().size()) - 1 : 0;
}

std::string ParamStr(int index) {
  // Indexes out of range give an empty string; index 0 is the program path.
  if (!Application || index < 0 || index >= static_cast<int>(Application->CommandLine().size()))
    return {};
  return Application->CommandLine()[static_cast<std::size_t>(index)];
}

} // namespace vcl
