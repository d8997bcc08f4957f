// The dialog script of form tests: answers boxes and dialogs from a queue and records every
// one of them.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/vcl.h"

class QWidget;

namespace vcl::testing {

enum class RecordKind {
  MessageBox,  // Application->MessageBox
  MessageDlg,  // MessageDlg
  ShowMessage, // ShowMessage
  Exception,   // the application's error box for an escaped exception
  OpenDialog,
  SaveDialog,
  InputQuery,
  Beep
};

struct BoxRecord {
  RecordKind kind = RecordKind::MessageBox;
  std::string caption; // box caption, dialog title, input-query caption
  std::string text;    // box text, input-query prompt, a file dialog's note (UTF-8)
  BoxIcon icon = BoxIcon::None;
  std::vector<BoxButton> buttons;
  int defaultButton = 0;
  FileRequest file;      // open and save dialogs
  InputRequest input;    // input queries
  unsigned beep = 0;     // beeps
  std::string answer;    // what the script answered ("OK", a file name, "Cancel", ...)
  bool answered = false; // false: nothing was queued (the test has failed)
  // What a real file dialog showed (UseRealFileDialogs), in UTF-8.
  std::string shownTitle;
  std::vector<std::string> shownFilters;
};

// Installs itself as the application's dialog host for its lifetime. A box or
// dialog for which no answer is queued fails the test (ADD_FAILURE with its
// caption and text) and is then closed with Cancel (OK when it has none).
// Answers still queued at the end fail the test too.
class DialogScript : public DialogHost {
public:
  DialogScript();
  ~DialogScript() override;
  DialogScript(const DialogScript &) = delete;
  DialogScript &operator=(const DialogScript &) = delete;

  // ---- The script: answers, used in the order queued ----
  DialogScript &AnswerOk() { return AnswerButton(BoxButton::OK); }
  DialogScript &AnswerCancel(); // also cancels a file dialog or an input query
  DialogScript &AnswerYes() { return AnswerButton(BoxButton::Yes); }
  DialogScript &AnswerNo() { return AnswerButton(BoxButton::No); }
  DialogScript &AnswerButton(BoxButton b);
  DialogScript &AnswerFile(const std::string &path); // the name the user picks
  // Enter on the name and folder the dialog offers, as they stand.
  DialogScript &AnswerOfferedFile() { return AnswerFile({}); }
  DialogScript &AnswerText(const std::string &text); // typed into an input query
  std::size_t PendingAnswers() const { return answers_.size(); }
  // From now on open and save dialogs are Qt's own file dialogs, answered
  // through their widgets as a user answers them: AnswerFile types the name
  // into the dialog's name box over the one offered (nothing is typed for an
  // empty name) and presses Enter; AnswerCancel presses Esc. A box the dialog
  // raises fails the test and is closed, with the dialog.
  void UseRealFileDialogs();

  // ---- What was shown ----
  const std::vector<BoxRecord> &Boxes() const { return boxes_; }
  const BoxRecord &LastBox() const; // fails the test when there is none
  void ClearBoxes() { boxes_.clear(); }
  // Boxes of one kind (beeps are recorded but never need an answer).
  std::vector<BoxRecord> BoxesOf(RecordKind kind) const;

  // DialogHost
  BoxButton Message(const MessageRequest &r) override;
  std::optional<std::string> File(const FileRequest &r) override;
  std::optional<std::string> Input(const InputRequest &r) override;
  void Beep(unsigned kind) override;

private:
  struct Answer {
    enum class Type { Button, File, Text, Cancel } type;
    BoxButton button = BoxButton::OK;
    std::string value;
    std::string Describe() const;
  };
  std::optional<Answer> Next(const BoxRecord &r);

  // Answers the real file dialog that is about to run, through its widgets.
  static void AnswerRealFileDialog(const Answer &a, BoxRecord &r);

  std::deque<Answer> answers_;
  std::vector<BoxRecord> boxes_;
  std::unique_ptr<DialogHost> realFileDialogs_;
};

// Runs act on the modal box or dialog that the code about to run shows (Qt's
// own, not the script's), once it shows; fails the test when none shows
// within two seconds.
void WhenModalShows(std::function<void(QWidget *)> act);

} // namespace vcl::testing
