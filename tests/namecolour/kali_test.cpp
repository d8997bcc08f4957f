/*
 * Drives Huebadge's window through a scripted user that records every beep, box and dialog, and is
 * given its answers before the click that needs them. The tests cover start-up, where col.ini is
 * made from its template and wc2names.txt is loaded, and the list buttons. They also cover
 * choosing the WAR2.INI location and writing a name into WAR2.INI. The files on disk are compared
 * byte for byte after each step, and the last test maps the codes of the message box routine.
 */
#include "huebadge_test.h"
#include "tests/fixtures/file_modes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

using namespace vcl;
using vcl::testing::BoxRecord;
using vcl::testing::RecordKind;

namespace {

using Names = std::vector<std::string>;

// These texts are expected exactly as the window shows them, line breaks included.
const std::string NoNamesText = "No names in list.\nPlease add some first.";
const std::string UnknownCaption = "WAR2.INI Location [Unknown Click Here To Set]";
// These are the exact bytes a first start writes to a missing col.ini.
const std::string Template = "[WARII]\r\nwarloc=unknown\r\n";

Names listOf(TForm1 *f) {
  return f->ListBox1->Items().ToVector();
}

// Every refusal in these tests is a warning box with an OK button only.
void expectWarning(const BoxRecord &box, const std::string &text, const std::string &caption) {
  EXPECT_EQ(text, box.text);
  EXPECT_EQ(caption, box.caption);
  EXPECT_EQ(BoxIcon::Warning, box.icon);
  EXPECT_EQ(std::vector<BoxButton>{BoxButton::OK}, box.buttons);
}

// ---- Start-up ------------------------------------------------------------------------------

TEST_F(HuebadgeTest, ProgramFilesLieBesideTheProgram) {
  // SetUp gives the program path as the test folder plus "Huebadge", so both files are looked for
  // in that folder.
  EXPECT_EQ(path("col.ini"), ProgramFilePath("col.ini"));
  EXPECT_EQ(path("wc2names.txt"), ProgramFilePath("wc2names.txt"));
}

// On a first start only col.ini is written. The location reads "unknown" in the entry and in the
// button caption, and no box is shown.
TEST_F(HuebadgeTest, FirstStartCreatesTheLocationFileFromItsTemplate) {
  TForm1 *f = Start();
  EXPECT_EQ(Template, content(path("col.ini")));
  EXPECT_FALSE(exists(path("wc2names.txt")));
  EXPECT_EQ(Names{}, listOf(f));
  EXPECT_EQ("unknown", f->Edit2->Text());
  EXPECT_EQ(UnknownCaption, f->SpeedButton5->Caption());
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(HuebadgeTest, StartLoadsTheNamesAndAnExistingLocation) {
  const std::string war2 = put("WAR2.INI", "name=x\r\n");
  // The section and key are found in any letter case, here "[warii]" and "WARLOC". col.ini is read
  // without being rewritten, so its bytes stay the same.
  const std::string colIni = "; kept\r\n[other]\r\na=1\r\n[warii]\r\nWARLOC=" + war2 + "\r\n";
  put("col.ini", colIni);
  // The list may mix CR LF and LF and may end without a line break; bytes above 127 are kept.
  put("wc2names.txt", "1Blood2Lust\r\n\xe9t\xe9\n2~2vs3~3comp");
  TForm1 *f = Start();
  EXPECT_EQ((Names{"1Blood2Lust", "\xe9t\xe9", "2~2vs3~3comp"}), listOf(f));
  EXPECT_EQ(war2, f->Edit2->Text());
  EXPECT_EQ("WAR2.INI Location [" + war2 + "]", f->SpeedButton5->Caption());
  EXPECT_EQ(colIni, content(path("col.ini")));
}

// A list that exists but cannot be read (here a FIFO, which no read may wait on) is reported
// by name and never written over: an Add must not leave one name where the list was.
TEST_F(HuebadgeTest, AnUnreadableNameListIsReportedAndNeverOverwritten) {
  const std::string names = path("wc2names.txt");
  // The OK is queued before Start, because the error box for the list is modal and shows while the
  // window loads.
  ASSERT_EQ(0, ::mkfifo(names.c_str(), 0600));
  user.AnswerOk();
  TForm1 *f = Start();
  std::vector<BoxRecord> errors = user.BoxesOf(RecordKind::Exception);
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ("Cannot open file \"" + names + "\"", errors[0].text);
  EXPECT_EQ(Names{}, listOf(f));

  // After the failed load, an Add reports again with the list's path, and the FIFO is still a FIFO
  // afterwards.
  user.ClearBoxes();
  user.Type(f->Edit1, "1Blood");
  user.AnswerOk();
  user.Click(f->SpeedButton1);
  errors = user.BoxesOf(RecordKind::Exception);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].text.find(names)) << errors[0].text;
  EXPECT_EQ(std::filesystem::file_type::fifo, std::filesystem::status(names).type());
}

TEST_F(HuebadgeTest, LocationIsCutToItsFirst200Characters) {
  // A 250-character location is cut to 200 in the entry, while the caption shows the unknown text.
  const std::string location = "/" + std::string(249, 'd');
  put("col.ini", "[WARII]\r\nwarloc=" + location + "\r\n");
  TForm1 *f = Start();
  EXPECT_EQ(location.substr(0, 200), f->Edit2->Text());
  EXPECT_EQ(UnknownCaption, f->SpeedButton5->Caption());
}

// ---- Add --------------------------------------------------------------------------------

TEST_F(HuebadgeTest, AddChecksTheNameAndKeepsOnlyAcceptedOnes) {
  struct Case {
    std::string typed;
    std::vector<std::string> captions; // the boxes, in order
  };
  // These are the same names as the ColorName check cases. An accepted name leaves the entry empty
  // and is added; a refused one stays in the entry.
  const Case cases[] = {
      {"1Blood2Lust", {}},
      {"2~2vs3~3comp", {}},
      {"1ab4cd", {"Color Error"}},
      {"4ab1cd", {}},
      {"abcdefghijk", {}},
      {"abcdefghijkl", {"Name Error"}},
      {"~1~2~3abcdefgh", {}},
      {"abcdefghijk4", {"Color Error", "Name Error"}},
      {"1abc2def3ghij4", {"Color Error", "Name Error"}},
  };
  TForm1 *f = Start();
  Names kept;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    user.ClearBoxes();
    // One OK is queued for each expected box, since each box waits for an answer before the click
    // returns.
    for (std::size_t i = 0; i < c.captions.size(); ++i)
      user.AnswerOk();
    user.Type(f->Edit1, c.typed);
    user.Click(f->SpeedButton1);

    std::vector<BoxRecord> boxes = MessageBoxes();
    ASSERT_EQ(c.captions.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (c.captions[i] == "Color Error")
        expectWarning(boxes[i], "Last color can not be black.\nPlease edit colors.", "Color Error");
      else
        expectWarning(boxes[i],
                      "Name can not be longer than 11 characters\nincluding the colors. "
                      "(~ chars not counted)",
                      "Name Error");
    }
    if (c.captions.empty()) {
      kept.push_back(c.typed);
      EXPECT_EQ("", f->Edit1->Text());
    } else {
      EXPECT_EQ(c.typed, f->Edit1->Text());
      // The refused text is cleared so the next case starts from an empty entry.
      f->Edit1->SetText({});
    }
    EXPECT_EQ(kept, listOf(f));
    std::string file;
    for (const std::string &name : kept)
      file += name + "\r\n";
    // After each case the whole list file equals every kept name followed by CR LF, so a refusal
    // changes no byte.
    EXPECT_EQ(file, content(path("wc2names.txt")));
  }
}

// Qt's own box, after a click on Add: the first "~" of the text breaks the line, the second is
// shown as it is.
TEST_F(HuebadgeTest, TheNameErrorBoxShowsTheTildeItTalksAbout) {
  TForm1 *f = Start();
  user.Type(f->Edit1, "abcdefghijkl");
  // With no dialog host, Qt's real box is shown; the modal hook reads its text and presses OK. The
  // scripted user is then put back for later boxes.
  Application->SetDialogHost(nullptr);
  std::string shown;
  vcl::testing::WhenModalShows([&shown](QWidget *modal) {
    auto *box = qobject_cast<QMessageBox *>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->text().toStdString();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(f->SpeedButton1->Widget(), Qt::LeftButton);
  Application->SetDialogHost(&user);
  EXPECT_EQ(shown, "Name can not be longer than 11 characters\nincluding the colors. "
                   "(~ chars not counted)");
}

// The Remove click on an empty list records the asterisk beep before the box.
TEST_F(HuebadgeTest, EveryBoxBeepsWithTheAsteriskSoundFirst) {
  TForm1 *f = Start();
  user.AnswerOk();
  user.Click(f->SpeedButton2);
  ASSERT_EQ(2u, user.Boxes().size());
  EXPECT_EQ(RecordKind::Beep, user.Boxes()[0].kind);
  EXPECT_EQ(MB_ICONASTERISK, user.Boxes()[0].beep);
  EXPECT_EQ(RecordKind::MessageBox, user.Boxes()[1].kind);
}

// An empty entry makes Add do nothing at all, not even create the list file.
TEST_F(HuebadgeTest, AddWithAnEmptyEntryDoesNothing) {
  TForm1 *f = Start();
  user.Click(f->SpeedButton1);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(Names{}, listOf(f));
  EXPECT_FALSE(exists(path("wc2names.txt")));
}

// Typing stops at 20 characters.
TEST_F(HuebadgeTest, TypingStopsAt20Characters) {
  TForm1 *f = Start();
  user.Type(f->Edit1, std::string(25, 'a'));
  EXPECT_EQ(std::string(20, 'a'), f->Edit1->Text());
}

// The name is set directly rather than typed, then added and given back by Edit Name with its high
// bytes unchanged.
TEST_F(HuebadgeTest, BytesAbove127ComeBackUnchanged) {
  const std::string name = "1\xe9t\xe9\xff";
  TForm1 *f = Start();
  f->Edit1->SetText(name);
  user.Click(f->SpeedButton1);
  EXPECT_EQ(name + "\r\n", content(path("wc2names.txt")));
  user.Select(f->ListBox1, 0);
  user.Click(f->SpeedButton7);
  EXPECT_EQ(name, f->Edit1->Text());
}

// ---- Remove, Edit Name, Clear List, Exit ---------------------------------------------------

TEST_F(HuebadgeTest, ListCommandsOnAnEmptyListSayThereAreNoNames) {
  TForm1 *f = Start();
  // Remove, Edit Name and Use Name all refuse an empty list with the same box and write no list
  // file.
  for (TSpeedButton *button : {f->SpeedButton2, f->SpeedButton7, f->SpeedButton4}) {
    SCOPED_TRACE(button->Caption());
    user.ClearBoxes();
    user.AnswerOk();
    user.Click(button);
    std::vector<BoxRecord> boxes = MessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    expectWarning(boxes[0], NoNamesText, "Error");
    EXPECT_FALSE(exists(path("wc2names.txt")));
  }
}

TEST_F(HuebadgeTest, RemoveDeletesTheSelectedNameAndAlwaysWritesTheList) {
  // Even with nothing selected, Remove rewrites the LF list with CR LF endings.
  put("wc2names.txt", "a\nb\nc");
  TForm1 *f = Start();
  // Nothing selected: the same names, written anew.
  user.Click(f->SpeedButton2);
  EXPECT_EQ("a\r\nb\r\nc\r\n", content(path("wc2names.txt")));
  EXPECT_EQ((Names{"a", "b", "c"}), listOf(f));

  // After a removal no item is left selected, which the next click shows.
  user.Select(f->ListBox1, 1);
  user.Click(f->SpeedButton2);
  EXPECT_EQ((Names{"a", "c"}), listOf(f));
  EXPECT_EQ("a\r\nc\r\n", content(path("wc2names.txt")));
  // A second press finds nothing selected.
  user.Click(f->SpeedButton2);
  EXPECT_EQ((Names{"a", "c"}), listOf(f));
  EXPECT_EQ("a\r\nc\r\n", content(path("wc2names.txt")));
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(HuebadgeTest, EditNameMovesTheEntryBackIntoTheNameEntry) {
  put("wc2names.txt", "a\r\n1Blood2Lust\r\nb\r\n");
  TForm1 *f = Start();
  // The LF-free file here is written back with the same bytes.
  user.Click(f->SpeedButton7); // nothing selected: the list is written, the entry unchanged
  EXPECT_EQ("", f->Edit1->Text());
  EXPECT_EQ((Names{"a", "1Blood2Lust", "b"}), listOf(f));

  user.Select(f->ListBox1, 1);
  user.Click(f->SpeedButton7);
  EXPECT_EQ("1Blood2Lust", f->Edit1->Text());
  EXPECT_EQ((Names{"a", "b"}), listOf(f));
  EXPECT_EQ("a\r\nb\r\n", content(path("wc2names.txt")));
  // A second press keeps every other name.
  user.Click(f->SpeedButton7);
  EXPECT_EQ("1Blood2Lust", f->Edit1->Text());
  EXPECT_EQ((Names{"a", "b"}), listOf(f));
  EXPECT_EQ("a\r\nb\r\n", content(path("wc2names.txt")));
}

TEST_F(HuebadgeTest, AnEditedLongEntryIsCheckedOnItsFirst25Characters) {
  // 11 counted characters, then tildes up to 25; the black code and letters after them are
  // beyond the check.
  const std::string entry = "1abcdefghij" + std::string(14, '~') + "xyz4";
  put("wc2names.txt", entry + "\r\n");
  TForm1 *f = Start();
  user.Select(f->ListBox1, 0);
  user.Click(f->SpeedButton7);
  // Edit Name puts back the whole 29-character entry, past the 20-character limit that only
  // applies to typing.
  EXPECT_EQ(entry, f->Edit1->Text());
  user.Click(f->SpeedButton1);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(Names{entry}, listOf(f));
}

// Clear List empties only the shown list; Exit, seen as a terminate request, leaves the file as it
// was.
TEST_F(HuebadgeTest, ClearListLeavesTheFileUntilTheNextWrite) {
  const std::string names = "a\nb\n";
  put("wc2names.txt", names);
  TForm1 *f = Start();
  user.Click(f->SpeedButton6);
  EXPECT_EQ(Names{}, listOf(f));
  EXPECT_EQ(names, content(path("wc2names.txt")));
  user.Click(f->SpeedButton3);
  EXPECT_TRUE(Application->TerminateRequested());
  EXPECT_EQ(names, content(path("wc2names.txt")));
}

// The first write after Clear List holds only the new name.
TEST_F(HuebadgeTest, ClearListThenAddKeepsOnlyTheNewName) {
  put("wc2names.txt", "a\r\nb\r\n");
  TForm1 *f = Start();
  user.Click(f->SpeedButton6);
  user.Type(f->Edit1, "c");
  user.Click(f->SpeedButton1);
  EXPECT_EQ("c\r\n", content(path("wc2names.txt")));
}

// ---- Location of WAR2.INI -----------------------------------------------------------------

TEST_F(HuebadgeTest, LocationButtonStoresAChosenExistingFile) {
  // The chosen file becomes warloc's value, and every other line of col.ini is kept byte for byte.
  // The open dialog's title and filter are checked as recorded.
  const std::string war2 = put("war2.ini", "name=x\r\n");
  put("col.ini", "[misc]\r\nkeep=1\r\n[WARII]\r\nwarloc=unknown\r\n; end\r\n");
  TForm1 *f = Start();
  user.AnswerFile(war2);
  user.Click(f->SpeedButton5);
  ASSERT_EQ(1u, user.Boxes().size());
  const BoxRecord &dialog = user.Boxes()[0];
  EXPECT_EQ(RecordKind::OpenDialog, dialog.kind);
  EXPECT_EQ("Select WAR2 Dir (and WAR2.INI)", dialog.file.title);
  EXPECT_EQ("WAR2.INI file|war2.ini|All Files (*.*)|*.*", dialog.file.filter);

  EXPECT_EQ("[misc]\r\nkeep=1\r\n[WARII]\r\nwarloc=" + war2 + "\r\n; end\r\n",
            content(path("col.ini")));
  EXPECT_EQ(war2, f->Edit2->Text());
  EXPECT_EQ("WAR2.INI Location [" + war2 + "]", f->SpeedButton5->Caption());
}

// A col.ini deleted after start is written anew, holding only the section and the chosen path.
TEST_F(HuebadgeTest, LocationButtonRecreatesAMissingLocationFile) {
  const std::string other = put("settings.txt", "");
  TForm1 *f = Start();
  std::filesystem::remove(path("col.ini"));
  user.AnswerFile(other); // any existing file is taken
  user.Click(f->SpeedButton5);
  EXPECT_EQ("[WARII]\r\nwarloc=" + other + "\r\n", content(path("col.ini")));
  EXPECT_EQ(other, f->Edit2->Text());
}

// Cancel changes nothing and shows no box. A chosen file that does not exist brings one warning,
// and col.ini, the entry and the caption keep their unknown state.
TEST_F(HuebadgeTest, LocationButtonRefusesAMissingFileAndIgnoresCancel) {
  TForm1 *f = Start();
  user.AnswerCancel();
  user.Click(f->SpeedButton5);
  user.AnswerFile(path("WAR2.INI")).AnswerOk();
  user.Click(f->SpeedButton5);

  std::vector<BoxRecord> boxes = MessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  expectWarning(boxes[0], "Could not verify WAR2.INI file.\nPlease reselect....", "Error");
  EXPECT_EQ(Template, content(path("col.ini")));
  EXPECT_EQ("unknown", f->Edit2->Text());
  EXPECT_EQ(UnknownCaption, f->SpeedButton5->Caption());
}

// A folder in col.ini's place makes the write fail. The exception box names col.ini's path, and
// the entry and the caption still read unknown.
TEST_F(HuebadgeTest, LocationFileThatCannotBeWrittenIsReportedAndNothingChanges) {
  const std::string war2 = put("WAR2.INI", "name=x\r\n");
  TForm1 *f = Start();
  // A folder where col.ini should be: it can be neither created nor written.
  std::filesystem::remove(path("col.ini"));
  std::filesystem::create_directory(path("col.ini"));
  user.AnswerFile(war2).AnswerOk();
  user.Click(f->SpeedButton5);

  std::vector<BoxRecord> errors = user.BoxesOf(RecordKind::Exception);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].text.find(path("col.ini"))) << errors[0].text;
  EXPECT_EQ("unknown", f->Edit2->Text());
  EXPECT_EQ(UnknownCaption, f->SpeedButton5->Caption());
}

// ---- Use Name -------------------------------------------------------------------------------

class UseNameTest : public HuebadgeTest {
protected:
  // The window with a name list and the location set to WAR2.INI with that content.
  TForm1 *StartWith(const std::string &names, const std::string &war2Ini) {
    // The list, WAR2.INI and a col.ini pointing at it are written before Start, so the location is
    // loaded on start.
    put("wc2names.txt", names);
    war2_ = put("WAR2.INI", war2Ini);
    put("col.ini", "[WARII]\r\nwarloc=" + war2_ + "\r\n");
    return Start();
  }
  std::string war2_;
};

TEST_F(UseNameTest, WritesTheGameFormIntoTheFirstNameLine) {
  // The first line containing "name=" is replaced, here "username=bob" inside [Kali], and later
  // name lines stay. A lone CR also ends a line, and every line, the last one too, is written back
  // ending in CR LF.
  TForm1 *f = StartWith("x\r\n1Blood2Lust\r\n",
                        "[Kali]\nusername=bob\r\nname=old\rlast\n[WAR2]\r\nname=other");
  user.Select(f->ListBox1, 1);
  user.AnswerOk();
  user.Click(f->SpeedButton4);

  EXPECT_EQ("[Kali]\r\nname=\x03"
            "Blood\x04"
            "Lust\r\nname=old\r\nlast\r\n[WAR2]\r\nname=other\r\n",
            content(war2_));
  std::vector<BoxRecord> boxes = MessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Name Change complete", boxes[0].text);
  EXPECT_EQ("Name Changed", boxes[0].caption);
  EXPECT_EQ(BoxIcon::Information, boxes[0].icon);
}

TEST_F(UseNameTest, ReplacesANameLineThatStandsLast) {
  // A name line that ends the file without a line break is replaced and gets CR LF.
  TForm1 *f = StartWith("2~2vs3~3comp\r\n", "[WAR2]\r\nspeed=3\r\nname=old");
  user.Select(f->ListBox1, 0);
  user.AnswerOk();
  user.Click(f->SpeedButton4);
  EXPECT_EQ("[WAR2]\r\nspeed=3\r\nname=\x04"
            "2vs\x05"
            "3comp\r\n",
            content(war2_));
}

TEST_F(UseNameTest, RefusalsLeaveWar2IniUntouched) {
  struct Case {
    const char *what;
    std::string war2Ini;
    bool select;
    std::string location; // empty: the WAR2.INI written by the test
    std::string text;
    std::string caption;
  };
  const std::string notSet = "No WAR2.INI file selected.\nPlease select it.";
  const std::string noLine =
      "NAME Subsection not found..\nPlease double check WAR2 Directory and WAR2.INI file";
  // "NAME =x" and "Name=y" do not count as a name line. A folder as the location is treated like
  // no location.
  const Case cases[] = {
      {"no selection", "name=old\n", false, "", "Please double-click a name", "No Name"},
      {"no location", "name=old\n", true, "unknown", notSet, "File Not Set"},
      {"location is a folder", "name=old\n", true, "/", notSet, "File Not Set"},
      {"no name line", "[WAR2]\nNAME =x\nName=y\n", true, "", noLine, "Error"},
      {"empty file", "", true, "", noLine, "Error"},
  };
  TForm1 *f = StartWith("1Blood2Lust\r\n", "");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    user.ClearBoxes();
    put("WAR2.INI", c.war2Ini);
    // The location is taken from the entry's text, so setting that text is enough to point at
    // another file.
    f->Edit2->SetText(c.location.empty() ? war2_ : c.location);
    f->ListBox1->SetItemIndex(c.select ? 0 : -1);
    user.AnswerOk();
    user.Click(f->SpeedButton4);
    std::vector<BoxRecord> boxes = MessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    expectWarning(boxes[0], c.text, c.caption);
    EXPECT_EQ(c.war2Ini, content(war2_));
  }
}

TEST_F(UseNameTest, AFailedWriteIsReportedAndKeepsTheFile) {
  // A file that cannot be replaced: read-only, in a read-only folder.
  const std::string original = "[WAR2]\r\nname=old\r\n";
  // The file is read-only inside a read-only folder, so it can be neither written nor replaced.
  const std::string war2 = fixtures::readOnlyFile(dir() / "locked", "WAR2.INI", original);
  put("wc2names.txt", "1Blood2Lust\r\n");
  TForm1 *f = Start();
  user.AnswerFile(war2);
  user.Click(f->SpeedButton5);
  ASSERT_EQ(war2, f->Edit2->Text());

  user.Select(f->ListBox1, 0);
  user.AnswerOk();
  {
    fixtures::FileModesBindRoot binding;
    user.Click(f->SpeedButton4);
  }
  // A failed write brings an exception box naming WAR2.INI instead of the completion box, and the
  // file keeps its bytes.
  std::vector<BoxRecord> errors = user.BoxesOf(RecordKind::Exception);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].text.find(war2)) << errors[0].text;
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(original, content(war2));
}

// ---- The message box routine --------------------------------------------------------------

TEST_F(HuebadgeTest, ShowMessageBoxMapsIconsButtonsAndSounds) {
  struct Case {
    int icon, buttons, beep;
    BoxIcon shownIcon;
    std::vector<BoxButton> shownButtons;
    int defaultButton;
    std::optional<unsigned> sound;
    BoxButton answer;
    int result;
  };
  using B = BoxButton;
  // Each row pairs the routine's icon, button and beep codes with the icon, buttons, default
  // button and sound it must produce. An icon code outside 1 to 4 shows no icon, and beep codes 0
  // and 9 play nothing.
  const Case cases[] = {
      {1, 1, 1, BoxIcon::Error, {B::OK}, 0, MB_ICONASTERISK, B::OK, IDOK},
      {2, 24, 4, BoxIcon::Question, {B::Yes, B::No}, 1, MB_ICONQUESTION, B::No, IDNO},
      {3,
       135,
       2,
       BoxIcon::Warning,
       {B::Yes, B::No, B::Cancel},
       2,
       MB_ICONEXCLAMATION,
       B::Cancel,
       IDCANCEL},
      {4, 202, 3, BoxIcon::Information, {B::OK, B::Cancel}, 0, MB_ICONHAND, B::OK, IDOK},
      {0, 3, 0, BoxIcon::None, {B::Retry, B::Cancel}, 0, std::nullopt, B::Retry, IDRETRY},
      {7,
       6,
       9,
       BoxIcon::None,
       {B::Abort, B::Retry, B::Ignore},
       0,
       std::nullopt,
       B::Ignore,
       IDIGNORE},
      {1, 9, 5, BoxIcon::Error, {B::OK}, 0, MB_OK, B::OK, IDOK},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.icon << "/" << c.buttons << "/" << c.beep);
    user.ClearBoxes();
    user.AnswerButton(c.answer);
    // The return value is the ID of the button the scripted user pressed. Tildes in the text
    // become line breaks, and the caption keeps its tilde.
    EXPECT_EQ(c.result, ShowMessageBox("a~b~", "x~y", c.icon, c.buttons, c.beep));
    std::vector<BoxRecord> beeps = user.BoxesOf(RecordKind::Beep);
    if (!c.sound) {
      EXPECT_TRUE(beeps.empty());
    } else {
      ASSERT_EQ(1u, beeps.size());
      EXPECT_EQ(*c.sound, beeps[0].beep);
    }
    std::vector<BoxRecord> boxes = MessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("a\nb\n", boxes[0].text);
    EXPECT_EQ("x~y", boxes[0].caption);
    EXPECT_EQ(c.shownIcon, boxes[0].icon);
    EXPECT_EQ(c.shownButtons, boxes[0].buttons);
    EXPECT_EQ(c.defaultButton, boxes[0].defaultButton);
  }
}

} // namespace
