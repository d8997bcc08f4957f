/*
 * Checks how the layer shows message boxes, error boxes, file dialogs, input queries and beeps,
 * and what the program gets back from each. In most tests `user` is the dialog host: each box
 * needs an answer queued with an Answer call before the call that shows it, and afterwards
 * LastBox() gives the recorded kind, caption, text, icon, buttons and file fields. Tests that set
 * the host to nullptr get Qt's own dialogs instead. They answer them with handlers registered
 * through WhenModalShows before the blocking call, and set the host back to &user once the boxes
 * are done. The title set in the fixture is the caption expected for error boxes and ShowMessage.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest-spi.h>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/vcl/testing/scripted_user.h"
#include "tests/fixtures/test_folder.h"

using namespace vcl;
using vcl::testing::BoxRecord;
using vcl::testing::RecordKind;
using vcl::testing::ScriptedUser;

namespace {

class DialogsTest : public vcl::testing::FormTest {
protected:
  DialogsTest() {
    // Boxes without a caption of their own take this title, which the tests compare against.
    Application->SetTitle("Statwright");
    Application->CreateForm(form);
    form->Show();
  }
  TForm *form = nullptr;
};

TEST_F(DialogsTest, AHandlerThatThrowsShowsOneErrorBoxAndTheCallerGoesOn) {
  auto *e = new TEdit(form, "HP");
  // StrToInt throws on "12a" inside the handler that SetText runs.
  e->OnChange = [&](TObject *) { StrToInt(e->Text()); };
  // The answer is queued before the box exists; the box takes it when it appears.
  user.AnswerOk();
  e->SetText("12a"); // returns normally: an escaped exception would end the test
  ASSERT_EQ(user.Boxes().size(), 1u);
  const BoxRecord &box = user.LastBox();
  EXPECT_EQ(box.kind, RecordKind::Exception);
  EXPECT_EQ(box.caption, "Statwright");
  EXPECT_EQ(box.text, "'12a' is not a valid integer value.");
  // The error box has the Error icon and a single OK button.
  EXPECT_EQ(box.icon, BoxIcon::Error);
  EXPECT_EQ(box.buttons, std::vector<BoxButton>{BoxButton::OK});
  EXPECT_EQ(e->Text(), "12a");
}

TEST_F(DialogsTest, TheErrorBoxAddsAFullStopAsTheClassLibraryDoes) {
  // A full stop is added unless the text ends in '.' or '!': "Why?" gets one, and an empty message
  // stays empty.
  const std::pair<const char *, const char *> cases[] = {
      {"List index out of bounds", "List index out of bounds."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"Why?", "Why?."},
      {"", ""}};
  for (const auto &[message, shown] : cases) {
    user.AnswerOk();
    // The lambda holds its own copy of the message, so each throw carries the current case's text.
    form->OnClick = [m = std::string(message)](TObject *) { throw Exception(m); };
    user.Click(form);
    EXPECT_EQ(user.LastBox().text, shown) << message;
  }
}

TEST_F(DialogsTest, ABoxWithoutAnAnswerFailsTheTestWithItsText) {
  // With nothing queued, the box fails the test without stopping it and puts its text in the
  // failure; it is still recorded, marked unanswered.
  EXPECT_NONFATAL_FAILURE(ShowMessage("Statwright Lite MUST be run as a plugin!"),
                          "Statwright Lite MUST be run as a plugin!");
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_FALSE(user.LastBox().answered);
  EXPECT_EQ(user.LastBox().caption, "Statwright");

  user.AnswerYes();
  // Yes is queued for a box that offers only OK, which fails as not fitting.
  EXPECT_NONFATAL_FAILURE(ShowMessage("only OK"), "does not fit");

  // A ScriptedUser that goes out of scope with an answer still queued fails with "never came".
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUser other;
        other.AnswerOk();
      },
      "never came");
  // From here on, boxes go to `user` again.
  Application->SetDialogHost(&user);
}

TEST_F(DialogsTest, ApplicationMessageBoxFlags) {
  struct Case {
    unsigned flags;
    BoxButton answer;
    int result;
    std::vector<BoxButton> buttons;
    BoxIcon icon;
    int defaultButton;
  };
  // Each flag set gives the buttons, the icon and the zero-based default button, and the chosen
  // answer comes back as its ID. For example, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 shows
  // Yes and No with the Warning icon and default 1, and answering No returns IDNO; MB_ICONHAND
  // gives the Error icon.
  const Case cases[] = {
      {MB_OK, BoxButton::OK, IDOK, {BoxButton::OK}, BoxIcon::None, 0},
      {MB_OKCANCEL | MB_ICONQUESTION,
       BoxButton::Cancel,
       IDCANCEL,
       {BoxButton::OK, BoxButton::Cancel},
       BoxIcon::Question,
       0},
      {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
       BoxButton::No,
       IDNO,
       {BoxButton::Yes, BoxButton::No},
       BoxIcon::Warning,
       1},
      {MB_YESNOCANCEL | MB_ICONHAND,
       BoxButton::Yes,
       IDYES,
       {BoxButton::Yes, BoxButton::No, BoxButton::Cancel},
       BoxIcon::Error,
       0},
      {MB_RETRYCANCEL | MB_ICONINFORMATION,
       BoxButton::Retry,
       IDRETRY,
       {BoxButton::Retry, BoxButton::Cancel},
       BoxIcon::Information,
       0},
  };
  for (const Case &c : cases) {
    user.AnswerButton(c.answer);
    EXPECT_EQ(Application->MessageBox("Are you sure you want to quit?", "Quit?", c.flags),
              c.result);
    const BoxRecord &r = user.LastBox();
    EXPECT_EQ(r.kind, RecordKind::MessageBox);
    EXPECT_EQ(r.caption, "Quit?");
    EXPECT_EQ(r.buttons, c.buttons);
    EXPECT_EQ(r.icon, c.icon);
    EXPECT_EQ(r.defaultButton, c.defaultButton);
  }
}

TEST_F(DialogsTest, MessageDialogKindsAndShowMessage) {
  // The dialog type picks the caption and the icon; mtCustom takes the application title and no
  // icon.
  const std::tuple<TMsgDlgType, const char *, BoxIcon> kinds[] = {
      {TMsgDlgType::mtWarning, "Warning", BoxIcon::Warning},
      {TMsgDlgType::mtError, "Error", BoxIcon::Error},
      {TMsgDlgType::mtInformation, "Information", BoxIcon::Information},
      {TMsgDlgType::mtConfirmation, "Confirm", BoxIcon::Question},
      {TMsgDlgType::mtCustom, "Statwright", BoxIcon::None}};
  for (const auto &[type, caption, icon] : kinds) {
    user.AnswerOk();
    EXPECT_EQ(MessageDlg("Not done yet.", type, mbOK), mrOk);
    EXPECT_EQ(user.LastBox().caption, caption);
    EXPECT_EQ(user.LastBox().icon, icon);
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
  }
  user.AnswerNo();
  EXPECT_EQ(MessageDlg("Overwrite?", TMsgDlgType::mtConfirmation, mbNo | mbYes), mrNo);
  // Buttons are shown Yes before No; the set passed in has no order of its own.
  EXPECT_EQ(user.LastBox().buttons, (std::vector<BoxButton>{BoxButton::Yes, BoxButton::No}));

  user.AnswerOk();
  ShowMessage("Saved");
  EXPECT_EQ(user.LastBox().kind, RecordKind::ShowMessage);
  EXPECT_EQ(user.LastBox().caption, "Statwright");
  EXPECT_EQ(user.LastBox().icon, BoxIcon::None);
}

TEST_F(DialogsTest, FileDialogsRememberTheNameAndAddTheDefaultExtension) {
  auto *open = new TOpenDialog(form, "OpenDialog3");
  open->Title = "Locate War2.exe...";
  open->Filter = "Executables(*.exe)|*.exe";
  open->InitialDir = "C:\\WAR2";
  open->FileName = "WAR2.EXE";
  open->DefaultExt = ".exe";

  // Cancel returns false and leaves FileName as it was; the record still holds what the dialog
  // offered.
  user.AnswerCancel();
  EXPECT_FALSE(open->Execute());
  EXPECT_EQ(open->FileName, "WAR2.EXE");
  const BoxRecord &r = user.LastBox();
  EXPECT_EQ(r.kind, RecordKind::OpenDialog);
  EXPECT_EQ(r.caption, "Locate War2.exe...");
  EXPECT_EQ(r.file.filter, "Executables(*.exe)|*.exe");
  EXPECT_EQ(r.file.initialDir, "C:\\WAR2");
  EXPECT_EQ(r.file.fileName, "WAR2.EXE");

  // An answer without an extension gets DefaultExt, so "war2" becomes "war2.exe"; an answer that
  // has the extension, even in other case, is kept as typed.
  user.AnswerFile("/games/war2/war2");
  EXPECT_TRUE(open->Execute());
  EXPECT_EQ(open->FileName, "/games/war2/war2.exe");
  user.AnswerFile("/games/war2/WAR2.EXE");
  EXPECT_TRUE(open->Execute());
  EXPECT_EQ(open->FileName, "/games/war2/WAR2.EXE");

  auto *save = new TSaveDialog(form, "SaveUnitPart");
  // DefaultExt without its dot works the same way: "footman" becomes "footman.un".
  save->DefaultExt = "un";
  save->FileName = "unit00.un";
  user.AnswerFile("/tmp/footman");
  EXPECT_TRUE(save->Execute());
  EXPECT_EQ(user.LastBox().kind, RecordKind::SaveDialog);
  // The record keeps the offered name, not the answer.
  EXPECT_EQ(user.LastBox().file.fileName, "unit00.un");
  EXPECT_EQ(save->FileName, "/tmp/footman.un");

  // A pattern names its extension after the "*.".
  save->DefaultExt = "*.UNT";
  user.AnswerFile("/tmp/orcs");
  EXPECT_TRUE(save->Execute());
  EXPECT_EQ(save->FileName, "/tmp/orcs.UNT");
}

TEST_F(DialogsTest, FileMustExistRefusesAMissingFile) {
  fixtures::TestFolder folder;
  const std::string existing = folder.put("map.pud", "x");
  auto *open = new TOpenDialog(form, "OpenDialog1");
  // With ofFileMustExist a missing answer is refused and fails the test, and FileName keeps the
  // last accepted file.
  open->Options = ofFileMustExist | ofHideReadOnly;
  user.AnswerFile(existing);
  EXPECT_TRUE(open->Execute());
  user.AnswerFile(folder.path("missing.pud"));
  EXPECT_NONFATAL_FAILURE(open->Execute(), "existing files only");
  EXPECT_EQ(open->FileName, existing);
}

// Through Qt's own dialog: a box the dialog raises instead of taking the name fails the test;
// a box the program shows after a dialog that took its name is the program's, and is left to
// the test.
TEST_F(DialogsTest, RealFileDialogBoxesAreTheDialogsOnlyWhileItIsOpen) {
  fixtures::TestFolder folder;
  const std::string existing = folder.put("map.pud", "x");
  auto *open = new TOpenDialog(form, "OpenDialog1");
  open->Options = ofFileMustExist | ofHideReadOnly;
  // Real file dialogs from here on: the missing name makes Qt's dialog raise its own box, which
  // fails the test with what it said.
  user.UseRealFileDialogs();
  user.AnswerFile(folder.path("missing.pud"));
  EXPECT_NONFATAL_FAILURE(open->Execute(), "The file dialog said");

  user.AnswerFile(existing);
  EXPECT_TRUE(open->Execute());
  EXPECT_EQ(open->FileName, existing);
  // With no host, ShowMessage shows a real QMessageBox, which the handler below reads and closes
  // with Return.
  Application->SetDialogHost(nullptr);
  QString shown;
  vcl::testing::WhenModalShows([&](QWidget *modal) {
    auto *box = qobject_cast<QMessageBox *>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  ShowMessage("Save Succesful!");
  Application->SetDialogHost(&user);
  EXPECT_EQ(shown, "Save Succesful!");
}

TEST_F(DialogsTest, InputQueryTakesAtMost255Characters) {
  std::string author = "me";
  user.AnswerCancel();
  // Cancel returns false and leaves the string as it was; the record shows it as the offered
  // input.
  EXPECT_FALSE(InputQuery("Author", "Your name:", author));
  EXPECT_EQ(author, "me");
  EXPECT_EQ(user.LastBox().kind, RecordKind::InputQuery);
  EXPECT_EQ(user.LastBox().input.text, "me");
  EXPECT_EQ(user.LastBox().text, "Your name:");

  // All 300 typed characters come back cut to 255.
  user.AnswerText(std::string(300, 'x'));
  EXPECT_TRUE(InputQuery("Author", "Your name:", author));
  EXPECT_EQ(author, std::string(255, 'x'));
  user.AnswerOk();
  // OK without typing returns the default.
  EXPECT_EQ(InputBox("Author", "Your name:", "kept"), "kept");
}

// Types into the next real input box as a user does, once its edit has the
// focus, then presses Enter.
void TypeIntoRealInputBox(const QString &typed) {
  // The handler runs when the next box appears, so it must be registered before the blocking call.
  // If there is no edit, or the focus never reaches it, the box is rejected so that the modal call
  // still returns and the test goes on to its checks.
  vcl::testing::WhenModalShows([typed](QWidget *box) {
    auto *edit = box->findChild<QLineEdit *>();
    if (!edit || !QTest::qWaitFor([edit] { return edit->hasFocus(); })) {
      ADD_FAILURE() << "No edit with the focus in the input box";
      qobject_cast<QDialog *>(box)->reject();
      return;
    }
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

TEST_F(DialogsTest, TypingIntoARealInputBoxReplacesTheOfferedText) {
  Application->SetDialogHost(nullptr);
  std::string author = "Old name";
  // Each handler is set up just before the InputQuery it answers, and the offered "Old name" and "
  // " are replaced by what is typed.
  TypeIntoRealInputBox("Bob");
  const bool ok = InputQuery("UDT Save...", "Enter Your Name", author);
  std::string description = " ";
  TypeIntoRealInputBox("Knights");
  const bool described = InputQuery("UDT Save...", "Enter a description.", description);
  Application->SetDialogHost(&user);
  EXPECT_TRUE(ok);
  EXPECT_EQ(author, "Bob");
  EXPECT_TRUE(described);
  EXPECT_EQ(description, "Knights");
}

// A box with a short text still shows its title whole: the title bar keeps
// room for the window icon and three buttons (24 pixels each) beside it.
TEST_F(DialogsTest, ARealBoxWithAShortTextIsWideEnoughForItsTitle) {
  Application->SetDialogHost(nullptr);
  int width = 0;
  int needed = 0;
  vcl::testing::WhenModalShows([&](QWidget *modal) {
    auto *box = qobject_cast<QMessageBox *>(modal);
    ASSERT_NE(box, nullptr);
    QFont bold = box->font();
    bold.setBold(true);
    // The title is measured in the box's font made bold, then the room for the icon and the three
    // buttons is added.
    needed = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * 24;
    width = box->width();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  ShowMessage("Not a pud!");
  Application->SetDialogHost(&user);
  EXPECT_GT(needed, 0);
  // needed > 0 shows the title was measured at all, so the width check is not trivially met.
  EXPECT_GE(width, needed);
}

TEST_F(DialogsTest, BeepsAreRecordedWithoutAnAnswer) {
  // A beep needs no queued answer, yet it is recorded with the flag it was given.
  MessageBeep(MB_ICONASTERISK);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().kind, RecordKind::Beep);
  EXPECT_EQ(user.LastBox().beep, MB_ICONASTERISK);
}

} // namespace
