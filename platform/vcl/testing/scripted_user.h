// The scripted user of form tests: answers boxes and dialogs from a queue,
// records every one of them, and acts on forms as a user would.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
// caption and text) and is then closed with Cancel (OK when it has no Cancel).
// Answers still queued at the end fail the test too.
class ScriptedUser : public DialogHost {
public:
  ScriptedUser();
  ~ScriptedUser() override;

  // ---- The script: answers, used in the order queued ----
  ScriptedUser &AnswerOk() { return AnswerButton(BoxButton::OK); }
  ScriptedUser &AnswerCancel(); // also cancels a file dialog or an input query
  ScriptedUser &AnswerYes() { return AnswerButton(BoxButton::Yes); }
  ScriptedUser &AnswerNo() { return AnswerButton(BoxButton::No); }
  ScriptedUser &AnswerButton(BoxButton b);
  ScriptedUser &AnswerFile(const std::string &path); // the name the user picks
  // Enter on the name and folder the dialog offers, as they stand.
  ScriptedUser &AnswerOfferedFile() { return AnswerFile({}); }
  ScriptedUser &AnswerText(const std::string &text); // typed into an input query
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

  // ---- Acting as the user ----
  // Makes form the active window of the program (OnDeactivate/OnActivate).
  void Activate(TForm *form);
  // Switches to another program and back: no form event runs.
  void SwitchAway();
  void SwitchBack();
  // Focuses the control (activating its form) and types each character
  // through key-down and key-press; MaxLength and key preview apply.
  void Type(TWinControl *control, const std::string &text);
  // Empties the edit from code, then types the text (nothing is typed for an empty text).
  void Retype(TEdit *edit, const std::string &text);
  // Presses a key on a control (activating its form and focusing it), or on
  // a form (its active control, else the form itself). Keys that produce a
  // character (Enter, Esc, Backspace, Space, letters, digits) send it too.
  void PressKey(TWinControl *target, Word key, TShiftState shift = ssNone);
  // Clicks a control: a button or speed button runs its command, a check box
  // toggles, a form's free surface or a panel runs OnClick. Activates the
  // control's form first.
  void Click(TControl *control);
  void Choose(TComboBox *combo, int index);
  void Choose(TComboBox *combo, const std::string &item); // fails when missing
  void Select(TListBox *list, int index);                 // a click on an entry
  void DoubleClick(TListBox *list, int index);
  // Clicks a menu item; a disabled or hidden one fails the test.
  void ClickMenu(TMenuItem *item);
  void Scroll(TScrollBar *bar, int pos, TScrollCode code = TScrollCode::scPosition);
  void MouseDown(TControl *c, int x, int y, TMouseButton b = TMouseButton::mbLeft);
  void MouseMove(TControl *c, int x, int y, TShiftState shift = ssLeft);
  void MouseUp(TControl *c, int x, int y, TMouseButton b = TMouseButton::mbLeft);
  // Press at the start, moves in steps, release at the end.
  void Drag(TControl *c, TPoint from, TPoint to, int steps = 4);
  // Turns the mouse wheel over the control's middle by notches (positive: away
  // from the user), delivered to its window as the window system delivers it;
  // the focus stays where it is.
  static void TurnWheel(TControl *over, int notches);
  // The window's close box.
  void CloseWindow(TForm *form);
  // Renders the control (a form: the whole window) into a PNG file.
  bool Grab(TControl *control, const std::string &pngPath);
  // Names of the shown controls on the form whose caption does not fit their
  // width in their font (labels without word wrap, check boxes, buttons,
  // speed buttons, group boxes).
  static std::vector<std::string> ClippedCaptions(TForm *form);
  // The darkest grey drawn in the control as it shows now, 0 (black) to 255
  // (white): its text, where it has any.
  static int Ink(TControl *control);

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
  void Focus(TWinControl *c);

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

// Fixture for form suites: a fresh application (and so fresh forms) and a
// scripted user per test.
class FormTest : public ::testing::Test {
protected:
  FormTest();
  ~FormTest() override;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<ScriptedUser> user_ptr_;
  ScriptedUser &user;
};

} // namespace vcl::testing
