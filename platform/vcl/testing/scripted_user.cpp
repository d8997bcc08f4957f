#include "platform/vcl/testing/scripted_user.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "platform/vcl/key_private.h"
#include "platform/vcl/qt_private.h"

namespace vcl::testing {

namespace {

std::string KindName(RecordKind k) {
  switch (k) {
  case RecordKind::MessageBox:
    return "message box";
  case RecordKind::MessageDlg:
    return "message dialog";
  case RecordKind::ShowMessage:
    return "ShowMessage box";
  case RecordKind::Exception:
    return "error box (exception)";
  case RecordKind::OpenDialog:
    return "open dialog";
  case RecordKind::SaveDialog:
    return "save dialog";
  case RecordKind::InputQuery:
    return "input query";
  case RecordKind::Beep:
    return "beep";
  }
  return {};
}

std::string Describe(const BoxRecord &r) {
  std::ostringstream s;
  s << KindName(r.kind) << " [" << r.caption << "] \"" << r.text << "\"";
  if (!r.buttons.empty()) {
    s << " buttons:";
    for (BoxButton b : r.buttons)
      s << ' ' << ButtonText(b);
  }
  return s.str();
}

RecordKind FromBoxKind(BoxKind k) {
  switch (k) {
  case BoxKind::MessageDlg:
    return RecordKind::MessageDlg;
  case BoxKind::ShowMessage:
    return RecordKind::ShowMessage;
  case BoxKind::Exception:
    return RecordKind::Exception;
  default:
    return RecordKind::MessageBox;
  }
}

bool Has(const std::vector<BoxButton> &v, BoxButton b) {
  return std::find(v.begin(), v.end(), b) != v.end();
}

} // namespace

std::string ScriptedUser::Answer::Describe() const {
  switch (type) {
  case Type::Button:
    return ButtonText(button);
  case Type::File:
    return "file " + value;
  case Type::Text:
    return "text " + value;
  case Type::Cancel:
    return "Cancel";
  }
  return {};
}

ScriptedUser::ScriptedUser() {
  if (Application) {
    Application->SetDialogHost(this);
    Application->Activation().FollowWindowSystem(false);
  }
}

ScriptedUser::~ScriptedUser() {
  if (Application) {
    Application->SetDialogHost(nullptr);
    Application->Activation().FollowWindowSystem(true);
  }
  if (!answers_.empty()) {
    std::string left;
    for (const auto &a : answers_)
      left += " " + a.Describe();
    ADD_FAILURE() << "Answers queued for boxes that never came:" << left;
  }
}

ScriptedUser &ScriptedUser::AnswerCancel() {
  answers_.push_back({Answer::Type::Cancel, BoxButton::Cancel, {}});
  return *this;
}
ScriptedUser &ScriptedUser::AnswerButton(BoxButton b) {
  answers_.push_back({Answer::Type::Button, b, {}});
  return *this;
}
ScriptedUser &ScriptedUser::AnswerFile(const std::string &path) {
  answers_.push_back({Answer::Type::File, BoxButton::OK, path});
  return *this;
}
ScriptedUser &ScriptedUser::AnswerText(const std::string &text) {
  answers_.push_back({Answer::Type::Text, BoxButton::OK, text});
  return *this;
}

const BoxRecord &ScriptedUser::LastBox() const {
  static const BoxRecord none;
  if (boxes_.empty()) {
    ADD_FAILURE() << "No box or dialog has been shown";
    return none;
  }
  return boxes_.back();
}

std::vector<BoxRecord> ScriptedUser::BoxesOf(RecordKind kind) const {
  std::vector<BoxRecord> v;
  for (const auto &b : boxes_)
    if (b.kind == kind)
      v.push_back(b);
  return v;
}

std::optional<ScriptedUser::Answer> ScriptedUser::Next(const BoxRecord &r) {
  if (answers_.empty()) {
    ADD_FAILURE() << "No answer queued for " << Describe(r);
    return std::nullopt;
  }
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

BoxButton ScriptedUser::Message(const MessageRequest &req) {
  BoxRecord r;
  r.kind = FromBoxKind(req.kind);
  r.caption = req.caption;
  r.text = req.text;
  r.icon = req.icon;
  r.buttons = req.buttons;
  r.defaultButton = req.defaultButton;
  const BoxButton fallback = Has(req.buttons, BoxButton::Cancel) ? BoxButton::Cancel
                             : req.buttons.empty()               ? BoxButton::OK
                                                                 : req.buttons.back();
  BoxButton result = fallback;
  if (auto a = Next(r)) {
    const BoxButton wanted = a->type == Answer::Type::Cancel ? BoxButton::Cancel : a->button;
    if ((a->type == Answer::Type::Button || a->type == Answer::Type::Cancel) &&
        Has(req.buttons, wanted)) {
      result = wanted;
      r.answered = true;
    } else {
      ADD_FAILURE() << "Answer " << a->Describe() << " does not fit " << Describe(r);
    }
  }
  r.answer = ButtonText(result);
  boxes_.push_back(r);
  return result;
}

void ScriptedUser::UseRealFileDialogs() {
  realFileDialogs_ = MakeQtDialogHost();
}

namespace {

void LookForModal(std::function<void(QWidget *)> act, int delay, int tries) {
  QTimer::singleShot(delay, [act = std::move(act), tries]() mutable {
    if (QWidget *modal = QApplication::activeModalWidget())
      act(modal);
    else if (tries > 0)
      LookForModal(std::move(act), 10, tries - 1);
    else
      ADD_FAILURE() << "No box or dialog showed";
  });
}

} // namespace

void WhenModalShows(std::function<void(QWidget *)> act) {
  LookForModal(std::move(act), 0, 200);
}

namespace {

// After Enter: a box that the file dialog raised instead of closing fails the
// test, and both are closed so that the test goes on.
void CloseWhatStaysOpen(QFileDialog *dialog) {
  QTimer::singleShot(0, dialog, [dialog] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "The file dialog said: " << box->text().toStdString();
      box->reject();
    }
    if (dialog->isVisible()) {
      ADD_FAILURE() << "The file dialog did not take the name";
      dialog->reject();
    }
  });
}

} // namespace

void ScriptedUser::AnswerRealFileDialog(const Answer &a, BoxRecord &r) {
  WhenModalShows([a, &r](QWidget *modal) {
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    auto *nameBox = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
    if (!nameBox) {
      ADD_FAILURE() << "No file dialog with a name box";
      if (auto *d = qobject_cast<QDialog *>(modal))
        d->reject();
      return;
    }
    r.shownTitle = dialog->windowTitle().toStdString();
    if (auto *note = dialog->findChild<QLabel *>(QStringLiteral("offeredFolderNote")))
      r.text = note->text().toStdString();
    for (const QString &f : dialog->nameFilters())
      r.shownFilters.push_back(f.toStdString());
    if (a.type != Answer::Type::File) {
      QTest::keyClick(nameBox, Qt::Key_Escape);
      return;
    }
    // The user types where the focus is: the dialog follows its name box then.
    if (!QTest::qWaitForWindowActive(dialog))
      ADD_FAILURE() << "The file dialog never became active";
    nameBox->setFocus();
    if (!a.value.empty()) {
      nameBox->selectAll();
      for (const char32_t c : detail::ToQPath(a.value).toUcs4()) // a key for each character
        QTest::sendKeyEvent(QTest::Click, nameBox, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                            Qt::NoModifier);
    }
    CloseWhatStaysOpen(dialog);
    QTest::keyClick(nameBox, Qt::Key_Return);
  });
}

std::optional<std::string> ScriptedUser::File(const FileRequest &req) {
  BoxRecord r;
  r.kind = req.save ? RecordKind::SaveDialog : RecordKind::OpenDialog;
  r.caption = req.title;
  r.file = req;
  std::optional<std::string> result;
  if (realFileDialogs_) {
    const auto a = Next(r);
    if (a && a->type != Answer::Type::File && a->type != Answer::Type::Cancel)
      ADD_FAILURE() << "Answer " << a->Describe() << " does not fit the " << KindName(r.kind)
                    << " [" << req.title << "]";
    AnswerRealFileDialog(a ? *a : Answer{Answer::Type::Cancel, BoxButton::Cancel, {}}, r);
    result = realFileDialogs_->File(req);
    r.answered = a.has_value();
    r.answer = result ? *result : "Cancel";
    boxes_.push_back(r);
    return result;
  }
  const detail::OfferedFile offered(req);
  r.text = offered.Note().toStdString();
  if (auto a = Next(r)) {
    if (a->type == Answer::Type::Cancel) {
      r.answered = true;
    } else if (a->type == Answer::Type::File) {
      // The name comes back as a real dialog hands it over.
      const std::string chosen = offered.Chosen(
          offered.InFolder(a->value.empty() ? offered.Name() : detail::ToQPath(a->value)));
      const std::string name = ApplyDefaultExt(chosen, req.defaultExt);
      if (!req.save && (req.options & ofFileMustExist) && !FileExists(name)) {
        ADD_FAILURE() << "The " << KindName(r.kind) << " [" << req.title
                      << "] accepts existing files only: " << name;
      } else {
        result = chosen;
        r.answered = true;
      }
    } else {
      ADD_FAILURE() << "Answer " << a->Describe() << " does not fit the " << KindName(r.kind)
                    << " [" << req.title << "]";
    }
  }
  r.answer = result ? *result : "Cancel";
  boxes_.push_back(r);
  return result;
}

std::optional<std::string> ScriptedUser::Input(const InputRequest &req) {
  BoxRecord r;
  r.kind = RecordKind::InputQuery;
  r.caption = req.caption;
  r.text = req.prompt;
  r.input = req;
  r.buttons = {BoxButton::OK, BoxButton::Cancel};
  std::optional<std::string> result;
  if (auto a = Next(r)) {
    if (a->type == Answer::Type::Text) {
      // The edit takes no more than maxLength characters.
      result = a->value.substr(0, static_cast<std::size_t>(req.maxLength));
      r.answered = true;
    } else if (a->type == Answer::Type::Button && a->button == BoxButton::OK) {
      result = req.text;
      r.answered = true;
    } else if (a->type == Answer::Type::Cancel) {
      r.answered = true;
    } else {
      ADD_FAILURE() << "Answer " << a->Describe() << " does not fit the input query ["
                    << req.caption << "]";
    }
  }
  r.answer = result ? *result : "Cancel";
  boxes_.push_back(r);
  return result;
}

void ScriptedUser::Beep(unsigned kind) {
  BoxRecord r;
  r.kind = RecordKind::Beep;
  r.beep = kind;
  r.answered = true;
  boxes_.push_back(r);
}

// ---- Acting ------------------------------------------------------------------------

namespace {

bool Usable(TControl *c, const char *action) {
  if (!c) {
    ADD_FAILURE() << action << ": no control";
    return false;
  }
  TForm *f = c->Form();
  if (!f || !f->Visible()) {
    ADD_FAILURE() << action << " '" << c->Name() << "': its window is not shown";
    return false;
  }
  if (!c->Showing()) {
    ADD_FAILURE() << action << " '" << c->Name() << "': the control is hidden";
    return false;
  }
  for (TControl *p = c; p; p = p->Parent())
    if (!p->Enabled()) {
      ADD_FAILURE() << action << " '" << c->Name() << "': the control is disabled";
      return false;
    }
  return true;
}

} // namespace

void ScriptedUser::Activate(TForm *form) {
  if (!form || !form->Visible()) {
    ADD_FAILURE() << "Activate: the window is not shown";
    return;
  }
  Application->Activation().Activate(form);
}

void ScriptedUser::SwitchAway() {
  Application->Activation().SetApplicationActive(false);
}
void ScriptedUser::SwitchBack() {
  Application->Activation().SetApplicationActive(true);
}

void ScriptedUser::Focus(TWinControl *c) {
  TForm *f = c->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  if (c != f)
    c->SetFocus();
}

void ScriptedUser::Retype(TEdit *edit, const std::string &text) {
  edit->SetText({});
  if (!text.empty())
    Type(edit, text);
}

void ScriptedUser::Type(TWinControl *control, const std::string &text) {
  if (!Usable(control, "Type into"))
    return;
  Focus(control);
  TForm *f = control->Form();
  for (char ch : text) {
    const auto uc = static_cast<unsigned char>(ch);
    Word vk = 0;
    TShiftState shift = ssNone;
    if (ch >= 'a' && ch <= 'z') {
      vk = static_cast<Word>(ch - 'a' + 'A');
    } else if (ch >= 'A' && ch <= 'Z') {
      vk = static_cast<Word>(uc);
      shift = ssShift;
    } else if (ch >= '0' && ch <= '9') {
      vk = static_cast<Word>(uc);
    } else if (ch == ' ') {
      vk = VK_SPACE;
    } else if (ch == '\b') {
      vk = VK_BACK;
    } else if (ch == '\r' || ch == '\n') {
      vk = VK_RETURN;
    }
    if (vk != 0 && f->HandleKeyDown(control, vk, shift))
      continue;
    f->HandleChar(control, ch);
  }
}

void ScriptedUser::PressKey(TWinControl *target, Word key, TShiftState shift) {
  TWinControl *control = target;
  TForm *f = dynamic_cast<TForm *>(target);
  if (f) {
    if (!f->Visible()) {
      ADD_FAILURE() << "PressKey: the window '" << f->Name() << "' is not shown";
      return;
    }
    Application->Activation().Activate(f);
    control = dynamic_cast<TWinControl *>(f->ActiveControl());
    if (!control)
      control = f;
  } else {
    if (!Usable(target, "PressKey on"))
      return;
    Focus(target);
    f = target->Form();
  }
  if (f->HandleKeyDown(control, key, shift))
    return;
  if (const char ch = detail::CharForKey(key, shift))
    f->HandleChar(control, ch);
}

void ScriptedUser::Click(TControl *control) {
  if (auto *f = dynamic_cast<TForm *>(control)) {
    if (!f->Visible()) {
      ADD_FAILURE() << "Click: the window '" << f->Name() << "' is not shown";
      return;
    }
    Application->Activation().Activate(f);
    f->Click();
    return;
  }
  if (!Usable(control, "Click"))
    return;
  TForm *f = control->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  if (auto *b = dynamic_cast<TButton *>(control)) {
    b->SetFocus();
    b->Click();
  } else if (auto *cb = dynamic_cast<TCheckBox *>(control)) {
    cb->SetFocus();
    cb->Click();
  } else if (auto *sb = dynamic_cast<TSpeedButton *>(control)) {
    sb->Click();
  } else if (auto *w = dynamic_cast<TWinControl *>(control);
             w && !dynamic_cast<TPanel *>(control) && !dynamic_cast<TGroupBox *>(control)) {
    w->SetFocus();
  } else {
    const int x = control->Width() / 2, y = control->Height() / 2;
    control->DoMouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    control->DoMouseUp(TMouseButton::mbLeft, ssNone, x, y);
    control->Click();
  }
}

void ScriptedUser::Choose(TComboBox *combo, int index) {
  if (!Usable(combo, "Choose in"))
    return;
  if (index < 0 || index >= combo->Items().Count()) {
    ADD_FAILURE() << "Choose: '" << combo->Name() << "' has no entry " << index;
    return;
  }
  Focus(combo);
  combo->UserSelect(index);
}

void ScriptedUser::Choose(TComboBox *combo, const std::string &item) {
  if (!combo)
    return Choose(combo, 0);
  for (int i = 0; i < combo->Items().Count(); ++i)
    if (combo->Items().Get(i) == item)
      return Choose(combo, i);
  ADD_FAILURE() << "Choose: '" << combo->Name() << "' has no entry \"" << item << "\"";
}

void ScriptedUser::Select(TListBox *list, int index) {
  if (!Usable(list, "Select in"))
    return;
  if (index < 0 || index >= list->Items().Count()) {
    ADD_FAILURE() << "Select: '" << list->Name() << "' has no entry " << index;
    return;
  }
  Focus(list);
  list->UserSelect(index);
}

void ScriptedUser::DoubleClick(TListBox *list, int index) {
  Select(list, index);
  if (list && list->ItemIndex() == index)
    SafeCall(list->OnDblClick, list);
}

void ScriptedUser::ClickMenu(TMenuItem *item) {
  if (!item || !item->EffectivelyEnabled()) {
    ADD_FAILURE() << "ClickMenu: the item '" << (item ? item->Caption() : std::string())
                  << "' is disabled, hidden or a separator";
    return;
  }
  TForm *f = item->Menu() ? item->Menu()->Form() : nullptr;
  if (!f || !f->Visible()) {
    ADD_FAILURE() << "ClickMenu: the menu's window is not shown";
    return;
  }
  Application->Activation().Activate(f);
  item->Click();
}

void ScriptedUser::Scroll(TScrollBar *bar, int pos, TScrollCode code) {
  if (!Usable(bar, "Scroll"))
    return;
  TForm *f = bar->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  bar->UserScroll(code, pos);
}

void ScriptedUser::MouseDown(TControl *c, int x, int y, TMouseButton b) {
  if (!Usable(c, "MouseDown on"))
    return;
  TForm *f = c->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  const TShiftState s = b == TMouseButton::mbLeft    ? ssLeft
                        : b == TMouseButton::mbRight ? ssRight
                                                     : ssMiddle;
  c->DoMouseDown(b, s, x, y);
}

void ScriptedUser::MouseMove(TControl *c, int x, int y, TShiftState shift) {
  if (Usable(c, "MouseMove on"))
    c->DoMouseMove(shift, x, y);
}

void ScriptedUser::MouseUp(TControl *c, int x, int y, TMouseButton b) {
  if (Usable(c, "MouseUp on"))
    c->DoMouseUp(b, ssNone, x, y);
}

void ScriptedUser::Drag(TControl *c, TPoint from, TPoint to, int steps) {
  MouseDown(c, from.X, from.Y);
  for (int i = 1; i <= steps; ++i)
    MouseMove(c, from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
  MouseUp(c, to.X, to.Y);
}

void ScriptedUser::TurnWheel(TControl *over, int notches) {
  if (!Usable(over, "TurnWheel over"))
    return;
  QWidget *window = over->Widget()->window();
  const QPoint at = over->Widget()->mapTo(window, over->Widget()->rect().center());
  QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QCoreApplication::instance()->notify(window->windowHandle(), &wheel);
}

void ScriptedUser::CloseWindow(TForm *form) {
  if (!form || !form->Visible()) {
    ADD_FAILURE() << "CloseWindow: the window is not shown";
    return;
  }
  Application->Activation().Activate(form);
  form->Close();
}

bool ScriptedUser::Grab(TControl *control, const std::string &pngPath) {
  if (!control || !control->Widget())
    return false;
  return control->Widget()->grab().save(detail::ToQPath(pngPath), "PNG");
}

namespace {

// Whether the ink of the widget's text ends inside the widget (the font's
// tight bounds may round a pixel up).
bool CaptionFits(QWidget *w) {
  const QFontMetrics fm(w->font());
  const auto inkEnd = [&](const QString &text, int start) {
    return start + fm.tightBoundingRect(text).right();
  };
  if (auto *label = qobject_cast<QLabel *>(w))
    return label->wordWrap() || label->text().isEmpty() ||
           inkEnd(label->text(), label->contentsRect().left()) <= label->width();
  if (auto *box = qobject_cast<QCheckBox *>(w)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return inkEnd(box->text(), text.left()) <= box->width();
  }
  if (auto *group = qobject_cast<QGroupBox *>(w)) // the title sits between the frame's corners
    return inkEnd(group->title(), 8) + 8 <= group->width();
  if (auto *button = qobject_cast<QAbstractButton *>(w)) {
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    return text.isEmpty() || fm.tightBoundingRect(text).width() + 6 <= button->width();
  }
  return true;
}

void CollectClipped(TWinControl *parent, std::vector<std::string> &names) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl *c = parent->Controls(i);
    if (!c->Visible() || !c->Widget())
      continue;
    if (!CaptionFits(c->Widget()))
      names.push_back(c->Name());
    if (auto *w = dynamic_cast<TWinControl *>(c))
      CollectClipped(w, names);
  }
}

} // namespace

std::vector<std::string> ScriptedUser::ClippedCaptions(TForm *form) {
  std::vector<std::string> names;
  if (form)
    CollectClipped(form, names);
  return names;
}

int ScriptedUser::Ink(TControl *control) {
  const QImage image = control->Widget()->grab().toImage();
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      darkest = std::min(darkest, qGray(image.pixel(x, y)));
  return darkest;
}

// ---- Fixture --------------------------------------------------------------------------

FormTest::FormTest()
    : app_(std::make_unique<TApplication>()), user_ptr_(std::make_unique<ScriptedUser>()),
      user(*user_ptr_) {}

FormTest::~FormTest() {
  app_.reset(); // forms go first, while the script still answers
  user_ptr_.reset();
}

} // namespace vcl::testing
