// The main window's Help commands and File Info.
#include <QTest>

#include "info_commands_fixture.h"
#include "unitdata/unit_part_file.h"

using namespace vcl;
using vcl::testing::RecordKind;

namespace {

// Adds helpers to the started program: writing a headed UDT file, opening a file over an open one,
// and checking the no-file warning.
class MainWindowCommandsTest : public InfoCommandsTest {
protected:
  // Signs the header, sets author and description, and writes it over patternTables(3) through
  // put; what put returns is used as the path to open.
  std::string headedUdt(const std::string &name, const std::string &author,
                        const std::string &description) const {
    statwright::TUdtHeader h;
    h.SetSignature();
    h.SetAuthor(author);
    h.SetDescription(description);
    return put(name, statwright::headedUdtBytes(h, patternTables(3)));
  }
  // File > Open while another file counts as open: "save changes?" answered No.
  void OpenAfterAnother(const std::string &file) {
    // Both answers are queued before the click, in the order the prompts come: No to saving
    // changes, then the file name for the open dialog.
    user.AnswerNo().AnswerFile(file);
    user.ClickMenu(frmMain->Open1);
  }
  // Checks the last recorded box, and that the information window did not open as well.
  void ExpectNoFileBox() {
    ASSERT_FALSE(user.Boxes().empty());
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
    EXPECT_EQ(user.LastBox().icon, BoxIcon::Warning);
    EXPECT_EQ(user.LastBox().text, "You must have a UDT file open!");
    EXPECT_FALSE(frmInfo->Visible());
  }
};

// Forms are listed in creation order; only the first, the main window, is allowed to be visible.
TEST_F(MainWindowCommandsTest, WindowsAreCreatedInTheProgramsOrderAndStartHidden) {
  std::vector<std::string> names;
  for (int i = 0; i < Application->FormCount(); ++i) {
    names.push_back(Application->Forms(i)->Name());
    if (i > 0) {
      EXPECT_FALSE(Application->Forms(i)->Visible()) << names.back();
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"frmMain", "frmAbout", "frmVerHist", "SizeForm",
                                             "frmInfo", "FingerStatus", "FingerInfo"}));
  EXPECT_EQ(Application->MainForm(), frmMain);
}

// About is opened by its F2 shortcut and closed by its button, which gives activation back to the
// main window. Version History opens with the main window still shown and no boxes.
TEST_F(MainWindowCommandsTest, HelpCommandsShowTheirWindows) {
  QTest::keyClick(frmMain->Widget(), Qt::Key_F2); // About... by its shortcut
  EXPECT_TRUE(frmAbout->Visible());
  EXPECT_EQ(Application->ActiveForm(), frmAbout);
  user.Click(frmAbout->Button1);
  EXPECT_FALSE(frmAbout->Visible());
  EXPECT_EQ(Application->ActiveForm(), frmMain);

  ClickMenuWithMouse(frmMain->VersionHistory1);
  EXPECT_TRUE(frmVerHist->Visible());
  EXPECT_TRUE(frmMain->Visible());
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(MainWindowCommandsTest, FileInfoShowsTheHeaderOfAHeadedUdtWhateverTheCaseOfItsName) {
  // The first pass opens directly, because nothing is open yet (OpenFile 0). The second pass must
  // first answer the save prompt.
  for (const std::string name : {"orcs.udt", "ORCS.UDT"}) {
    const std::string udt = headedUdt(name, "A. Modder", "Stronger grunts, cheaper farms and more");
    if (frmMain->OpenFile == 0)
      Open(udt);
    else
      OpenAfterAnother(udt);
    ASSERT_EQ(frmMain->FileKind, 2);
    user.ClearBoxes();
    ClickMenuWithMouse(frmMain->FileInfo1);
    EXPECT_TRUE(BoxTexts().empty()) << name;
    EXPECT_TRUE(frmInfo->Visible()) << name;
    EXPECT_EQ(frmInfo->Label1->Caption(), "A. Modder") << name;
    // The 39-character description comes back cut to its first 30 characters, "Stronger grunts,
    // cheaper farms", which is the header's description width.
    EXPECT_EQ(frmInfo->Label2->Caption(), "Stronger grunts, cheaper farms") << name;
    QTest::keyClick(frmInfo->cmdBye->Widget(), Qt::Key_Return); // the focused "Ok"
    EXPECT_FALSE(frmInfo->Visible());
  }
}

TEST_F(MainWindowCommandsTest, FileInfoWithoutAUnitDataFileWarns) {
  user.AnswerOk();
  // Without any file the command warns; after a .pud is opened (FileKind 1) it warns the same way.
  user.ClickMenu(frmMain->FileInfo1); // FileKind 0
  ExpectNoFileBox();
  Open(writePud("map.pud", fixtures::PudLayout::EraOnly));
  ASSERT_EQ(frmMain->FileKind, 1);
  user.AnswerOk();
  user.ClickMenu(frmMain->FileInfo1);
  ExpectNoFileBox();
}

// Before each header-less file, the headed one is opened again, so its author and description
// would still show if File Info did not clear the labels.
TEST_F(MainWindowCommandsTest, FileInfoAfterAFileWithoutHeaderShowsNoStaleText) {
  const std::string headed = headedUdt("headed.udt", "Someone Else", "Not this file");
  const std::string plain =
      put("plain.udt", statwright::plainUdtBytes(patternTables(7))); // table bytes as text
  const std::string part = put("part.un", statwright::unitPartBytes(patternTables(9), false));
  Open(headed);
  for (const std::string &file : {plain, part}) {
    OpenAfterAnother(headed);
    OpenAfterAnother(file);
    ASSERT_EQ(frmMain->FileKind, 2) << file;
    user.ClickMenu(frmMain->FileInfo1);
    EXPECT_TRUE(frmInfo->Visible()) << file;
    EXPECT_EQ(frmInfo->Label1->Caption(), "") << file;
    EXPECT_EQ(frmInfo->Label2->Caption(), "") << file;
    frmInfo->Hide();
  }

  // Save as UDT signs the header, then the name prompt is cancelled.
  OpenAfterAnother(plain);
  // Answers are queued in the order of the prompts the save brings: the file name, Yes, then
  // Cancel.
  user.AnswerFile(path("copy.udt")).AnswerYes().AnswerCancel();
  user.ClickMenu(frmMain->SaveasUDT1);
  user.ClickMenu(frmMain->FileInfo1);
  EXPECT_EQ(frmInfo->Label1->Caption(), "");
  EXPECT_EQ(frmInfo->Label2->Caption(), "");
}

} // namespace
