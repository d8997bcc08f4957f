/*
 * Implements the test dialog host: each message box, file dialog or input query the application
 * raises is recorded as a BoxRecord and answered by the next queued Answer. Message, File and
 * Input each take an answer through Next, check that it fits the request, fall back to cancelling
 * when it does not, and push the record onto boxes_ last. After UseRealFileDialogs, file requests
 * go to a Qt dialog host, and the answer is typed into the real dialog by timers armed before it
 * runs. Missing, unfitting and leftover answers become non-fatal gtest failures.
 */
#include "platform/vcl/testing/dialog_script.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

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

std::string DialogScript::Answer::Describe() const {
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

// Installed only when Application exists; the destructor likewise clears the host only then.
DialogScript::DialogScript() {
  if (Application)
    Application->SetDialogHost(this);
}

DialogScript::~DialogScript() {
  if (Application)
    Application->SetDialogHost(nullptr);
  // Leftover answers mean fewer boxes came than the test expected; they are listed in queue order.
  if (!answers_.empty()) {
    std::string left;
    for (const auto &a : answers_)
      left += " " + a.Describe();
    ADD_FAILURE() << "Answers queued for boxes that never came:" << left;
  }
}

DialogScript &DialogScript::AnswerCancel() {
  answers_.push_back({Answer::Type::Cancel, BoxButton::Cancel, {}});
  return *this;
}
DialogScript &DialogScript::AnswerButton(BoxButton b) {
  answers_.push_back({Answer::Type::Button, b, {}});
  return *this;
}
DialogScript &DialogScript::AnswerFile(const std::string &path) {
  answers_.push_back({Answer::Type::File, BoxButton::OK, path});
  return *this;
}
DialogScript &DialogScript::AnswerText(const std::string &text) {
  answers_.push_back({Answer::Type::Text, BoxButton::OK, text});
  return *this;
}

const BoxRecord &DialogScript::LastBox() const {
  // A static empty record lets the failure path still return a reference.
  static const BoxRecord none;
  if (boxes_.empty()) {
    ADD_FAILURE() << "No box or dialog has been shown";
    return none;
  }
  return boxes_.back();
}

std::vector<BoxRecord> DialogScript::BoxesOf(RecordKind kind) const {
  std::vector<BoxRecord> v;
  for (const auto &b : boxes_)
    if (b.kind == kind)
      v.push_back(b);
  return v;
}

// The front answer is consumed even when the caller then finds it unfitting, so one wrong answer
// does not shift the rest of the queue onto later boxes.
std::optional<DialogScript::Answer> DialogScript::Next(const BoxRecord &r) {
  if (answers_.empty()) {
    ADD_FAILURE() << "No answer queued for " << Describe(r);
    return std::nullopt;
  }
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

BoxButton DialogScript::Message(const MessageRequest &req) {
  BoxRecord r;
  r.kind = FromBoxKind(req.kind);
  r.caption = req.caption;
  r.text = req.text;
  r.icon = req.icon;
  r.buttons = req.buttons;
  r.defaultButton = req.defaultButton;
  // Used when no answer fits: Cancel if offered, OK if the request lists no buttons, otherwise the
  // last one, so {Yes, No} falls back to No.
  const BoxButton fallback = Has(req.buttons, BoxButton::Cancel) ? BoxButton::Cancel
                             : req.buttons.empty()               ? BoxButton::OK
                                                                 : req.buttons.back();
  BoxButton result = fallback;
  if (auto a = Next(r)) {
    // A Cancel answer counts as the Cancel button, so it fits only a box that offers Cancel; File
    // and Text answers never fit a message.
    const BoxButton wanted = a->type == Answer::Type::Cancel ? BoxButton::Cancel : a->button;
    if ((a->type == Answer::Type::Button || a->type == Answer::Type::Cancel) &&
        Has(req.buttons, wanted)) {
      result = wanted;
      r.answered = true;
    } else {
      ADD_FAILURE() << "Answer " << a->Describe() << " does not fit " << Describe(r);
    }
  }
  // Records the button actually returned, fallback included, so a failed box still shows how it
  // was closed.
  r.answer = ButtonText(result);
  boxes_.push_back(r);
  return result;
}

void DialogScript::UseRealFileDialogs() {
  realFileDialogs_ = MakeQtDialogHost();
}

namespace {

// Polls from the event loop: first after delay ms, then every 10 ms up to tries more times, about
// two seconds for 200. It keeps firing inside the dialog's own modal loop, which is why callers
// arm it before the dialog opens.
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
// test, and both are closed so that the test goes on. A dialog that took the name is closed
// (it is deleted later): a box shown after it is not its own.
void CloseWhatStaysOpen(QFileDialog *dialog) {
  // Armed before Return is pressed, the zero timer fires in whichever loop then runs: inside the
  // box's own loop if the dialog raised one, otherwise after the dialog handled the key. Passing
  // dialog as context drops the timer if the dialog is deleted first.
  QTimer::singleShot(0, dialog, [dialog] {
    if (!dialog->isVisible())
      return;
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "The file dialog said: " << box->text().toStdString();
      box->reject();
    } else {
      ADD_FAILURE() << "The file dialog did not take the name";
    }
    dialog->reject();
  });
}

} // namespace

void DialogScript::AnswerRealFileDialog(const Answer &a, BoxRecord &r) {
  // r is captured by reference, which holds because realFileDialogs_->File runs the dialog, and
  // with it this callback, before File pushes r onto boxes_.
  WhenModalShows([a, &r](QWidget *modal) {
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    // Only a QFileDialog with a QLineEdit named fileNameEdit can be answered; anything else is
    // rejected so the test is not left blocked.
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
    // Cancel, like any unfitting answer File already reported, presses Esc on the name box.
    if (a.type != Answer::Type::File) {
      QTest::keyClick(nameBox, Qt::Key_Escape);
      return;
    }
    // The user types where the focus is: the dialog follows its name box then.
    if (!QTest::qWaitForWindowActive(dialog))
      ADD_FAILURE() << "The file dialog never became active";
    nameBox->setFocus();
    if (!a.value.empty()) {
      // Selecting first makes the typed name replace the offered one instead of joining it.
      nameBox->selectAll();
      for (const char32_t c : detail::ToQPath(a.value).toUcs4()) // a key for each character
        QTest::sendKeyEvent(QTest::Click, nameBox, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                            Qt::NoModifier);
    }
    // Must be armed before Return, since Return may open a nested modal loop that returns only
    // once that box is closed.
    CloseWhatStaysOpen(dialog);
    QTest::keyClick(nameBox, Qt::Key_Return);
  });
}

std::optional<std::string> DialogScript::File(const FileRequest &req) {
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
    // With nothing queued the real dialog is still closed, by Esc, and answered stays false.
    AnswerRealFileDialog(a ? *a : Answer{Answer::Type::Cancel, BoxButton::Cancel, {}}, r);
    // Blocks while the dialog runs; the timers above answer it meanwhile and fill r's shown fields
    // before r is stored.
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
      // The existence check uses the name after ApplyDefaultExt with req.defaultExt, while the
      // result keeps the name as chosen.
      const std::string name = ApplyDefaultExt(chosen, req.defaultExt);
      // A name rejected by the existing-file rule leaves result empty, so the caller sees Cancel
      // and answered stays false.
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

std::optional<std::string> DialogScript::Input(const InputRequest &req) {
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

void DialogScript::Beep(unsigned kind) {
  BoxRecord r;
  r.kind = RecordKind::Beep;
  r.beep = kind;
  // Beeps take nothing from the queue and are always recorded as answered.
  r.answered = true;
  boxes_.push_back(r);
}

} // namespace vcl::testing
