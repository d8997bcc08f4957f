// The main window: start-up, title line, scenario open and save, commands.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include "common/le_bytes.h"
#include "scenario/part_files.h"

#include <QTest>

using namespace vcl;
using vcl::testing::RecordKind;
using war2::UnitField;

namespace {

// Fixture for the single-case tests below; all setup comes from RanksmithTest.
class MainWindowTest : public RanksmithTest {};

// Caption prefix. Every title check appends "[no file]" or "[path] normal" or "[path] v1.33" to
// it, so a change to the program name or build breaks all of those checks together.
const std::string Title = "Ranksmith-Win v3.0b4001 ";

// Ctrl+S on the main window: through the script's keys, or through Qt's own events and dialogs.
void PressCtrlS(vcl::testing::ScriptedUser &user, Twar2form *f, bool real) {
  // The real branch switches the scripted user to Qt's own file dialogs and sends the key to the
  // hit-points edit, so the shortcut has to pass through Qt's focus and shortcut handling. The
  // scripted branch hands the key to the form directly.
  if (real) {
    user.UseRealFileDialogs();
    QTest::keyClick(f->e_hp->Widget(), Qt::Key_S, Qt::ControlModifier);
  } else {
    user.PressKey(f, 'S', ssCtrl);
  }
}

// startWith opens the scenario from the command line. An empty box list proves that no open dialog
// or message appeared. Unit type 0 ("footman") is shown at list index 0 while UnitPos is 1.
TEST_F(MainWindowTest, APathOnTheCommandLineOpensWithoutADialog) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::HitPoints, 0, 1234}};
  Twar2form *f = startWith(recipe);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_FALSE(war2::RanksmithState.NoFile);
  EXPECT_EQ(war2::RanksmithState.UnitPos, 1);
  EXPECT_TRUE(f->ListBox1->Enabled());
  EXPECT_EQ(f->ListBox1->ItemIndex(), 0);
  EXPECT_EQ(f->UnitName->Caption(), "footman");
  EXPECT_EQ(f->e_hp->Text(), "1234");
  EXPECT_TRUE(f->Save1->Enabled());
  EXPECT_FALSE(Application->TerminateRequested());
}

TEST_F(MainWindowTest, WithoutArgumentsTheOpenDialogShowsAndCancelEnds) {
  // Queued before start so that the open dialog shown during start-up gets Cancel; the program
  // then asks to end.
  user.AnswerCancel();
  start({});
  ASSERT_EQ(user.Boxes().size(), 1u);
  const auto &dlg = user.LastBox();
  EXPECT_EQ(dlg.kind, RecordKind::OpenDialog);
  EXPECT_EQ(dlg.file.title, "Open PUD");
  EXPECT_EQ(dlg.file.filter, "PUD files (*.PUD)|*.PUD");
  EXPECT_EQ(dlg.file.fileName, "");
  // Either flag counts, because the end may still be pending when start returns.
  EXPECT_TRUE(Application->TerminateRequested() || Application->Terminated());
}

TEST_F(MainWindowTest, AMissingFileOnTheCommandLineIsReportedAndEnds) {
  user.AnswerOk();
  // The queued Ok dismisses the error box. A failed open from the command line ends the program,
  // unlike a failed open from the dialog in AFailedOpenFromTheDialogKeepsSavingDisabled.
  start({path("missing.pud")});
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().caption, "Loading error");
  EXPECT_EQ(user.LastBox().text, "File not found or File denied.");
  EXPECT_EQ(user.LastBox().icon, BoxIcon::None);
  EXPECT_TRUE(Application->TerminateRequested() || Application->Terminated());
}

// A host or a script tells failure from success by the status the program ends with.
struct ExitCase {
  const char *name;
  const char *file; // on the command line: "" none, "good", "zeros", "missing"
  // The status that ranksmithExitStatus must derive from Application->Run's result: 1 where the
  // file cannot be opened, 0 for the cancelled dialog and for the good file.
  int status;
};
class MainWindowExitStatus : public RanksmithTest,
                             public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MainWindowExitStatus, TellsFailureFromSuccess) {
  const ExitCase &c = GetParam();
  const std::string file = c.file;
  std::vector<std::string> args;
  // "good" is a valid scenario, "zeros" is a 10000-byte file of zero bytes, "missing" is a path
  // that is never created, and "" puts no argument on the command line.
  if (file == "good")
    args.push_back(writePud("good.pud", {}));
  else if (file == "zeros")
    args.push_back(put("zeros.pud", std::string(10000, '\0')));
  else if (file == "missing")
    args.push_back(path("missing.pud"));
  // Cancel answers the start-up open dialog and Ok dismisses the error box of a failing file; a
  // good file needs no answer.
  if (file.empty())
    user.AnswerCancel();
  else if (c.status != 0)
    user.AnswerOk();
  Twar2form *f = start(args);
  // A start that has not already ended the program is closed through Exit, so that Run returns.
  if (!Application->TerminateRequested())
    user.ClickMenu(f->Exit1);
  EXPECT_EQ(c.status, ranksmithExitStatus(Application->Run()));
}

// The lambda names each instance after ExitCase::name, for example
// Starts/MainWindowExitStatus.TellsFailureFromSuccess/MissingFile.
INSTANTIATE_TEST_SUITE_P(Starts, MainWindowExitStatus,
                         ::testing::Values(ExitCase{"MissingFile", "missing", 1},
                                           ExitCase{"RefusedFile", "zeros", 1},
                                           ExitCase{"OpenDialogCancelled", "", 0},
                                           ExitCase{"OpenedAndClosed", "good", 0}),
                         [](const auto &p) { return std::string(p.param.name); });

// Answers are used in the order queued: the open dialog gets missing.pud and the error box gets
// Ok. The program then keeps running with "[no file]" in the title.
TEST_F(MainWindowTest, AFailedOpenFromTheDialogKeepsSavingDisabled) {
  user.AnswerFile(path("missing.pud")).AnswerOk();
  Twar2form *f = start({});
  EXPECT_EQ(user.LastBox().text, "File not found or File denied.");
  EXPECT_FALSE(Application->TerminateRequested() || Application->Terminated());
  EXPECT_FALSE(f->Save1->Enabled());
  EXPECT_EQ(f->Caption(), Title + "[no file]");
  user.ClearBoxes();
  // After a click on the form, Ctrl+S still produces no box, so it opened no save dialog.
  user.Click(f);
  EXPECT_FALSE(f->Save1->Enabled());
  user.PressKey(f, 'S', ssCtrl);
  EXPECT_TRUE(user.Boxes().empty());

  // A unit part shows unit type 0 but is no scenario: saving stays disabled.
  war2::TPudImage part = war2::readPud(fixtures::buildPud({}), {}).PudImage;
  war2::savePartFile(part, war2::PartKind::UnitPart, path("part.un"));
  user.AnswerFile(path("part.un"));
  user.PressKey(f, 'I', ssCtrl);
  EXPECT_EQ(war2::RanksmithState.UnitPos, 1);
  EXPECT_FALSE(f->Save1->Enabled());
  user.PressKey(f, 'S', ssCtrl);
  // One box means this second Ctrl+S added no save dialog.
  EXPECT_TRUE(user.Boxes().size() == 1u); // the part's open dialog only

  // Here saving is enabled only by a successful scenario open through Ctrl+O.
  user.AnswerFile(writePud("good.pud", {}));
  user.PressKey(f, 'O', ssCtrl);
  EXPECT_TRUE(f->Save1->Enabled());
}

TEST_F(MainWindowTest, ARefusedScenarioIsReportedAndTheLoadedOneStays) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::HitPoints, 0, 321}};
  Twar2form *f = startWith(recipe);
  // The image and the file name are copied before the refused opens, to prove that both survive
  // them.
  const auto before = war2::RanksmithState.PudImage;
  const auto name = war2::RanksmithState.CurrentFileName;

  // Two broken files: one cut to 200 bytes, and one whose UDTA length field, 4 bytes after the
  // section's header start, claims 6000.
  auto cutFile = fixtures::buildPud({});
  cutFile.resize(200);
  const std::string cut = put("cut.pud", cutFile);
  auto longUdta = fixtures::buildPud({});
  le::setU32(longUdta, fixtures::udtaHeaderOffset(fixtures::PudLayout::EraThenErax) + 4, 6000);
  const std::string tooLong = put("long.pud", longUdta);

  // With this layout the UDTA header sits at offset 130; 5696 and 5950 are the two lengths the
  // message names as acceptable.
  const std::string udtaTooLong = "Cannot load the scenario: the UDTA section at offset 130 has "
                                  "length 6000 where 5696 or 5950 belongs.";
  for (const auto &[file, text] :
       {std::pair<std::string, std::string>{cut, war2::PudMessages::CutOff},
        std::pair<std::string, std::string>{tooLong, udtaTooLong}}) {
    user.ClearBoxes();
    user.AnswerFile(file).AnswerOk();
    user.PressKey(f, 'O', ssCtrl);
    // Each round records two boxes, the open dialog and the error message; the shown 321 and the
    // enabled Save1 stay as before.
    ASSERT_EQ(user.Boxes().size(), 2u);
    EXPECT_EQ(user.LastBox().text, text);
    EXPECT_TRUE(war2::RanksmithState.PudImage == before);
    EXPECT_EQ(war2::RanksmithState.CurrentFileName, name);
    EXPECT_EQ(f->e_hp->Text(), "321");
    EXPECT_TRUE(f->Save1->Enabled());
  }
}

TEST_F(MainWindowTest, TitleLineInEachState) {
  fixtures::PudRecipe standard;
  standard.layout = fixtures::PudLayout::EraOnly;
  const std::string file = writePud("standard.pud", standard);
  // The command line is set and the form is created by hand instead of through startWith, so that
  // the caption can be checked before Show; it reads "[no file]" until Show opens the file.
  Application->SetCommandLine({"Ranksmith", file});
  Twar2form *f = Application->CreateForm(war2form);
  EXPECT_EQ(f->Caption(), Title + "[no file]");
  f->Show();
  EXPECT_EQ(f->Caption(), Title + "[" + file + "] normal");
  // Shift+F1 switches the title's suffix to v1.33, and Shift+F2 switches it back to normal.
  user.PressKey(f, VK_F1, ssShift);
  EXPECT_EQ(f->Caption(), Title + "[" + file + "] v1.33");
  user.PressKey(f, VK_F2, ssShift);
  EXPECT_EQ(f->Caption(), Title + "[" + file + "] normal");

  // A map built from the default recipe is titled v1.33.
  const std::string erax = writePud("erax.pud", {});
  user.AnswerFile(erax);
  user.PressKey(f, 'O', ssCtrl);
  EXPECT_EQ(f->Caption(), Title + "[" + erax + "] v1.33");

  // A lone ERAX in ERA's place is a v1.33 map, as the map-information window says; making it
  // a v1.33 map again keeps it one.
  fixtures::PudRecipe lone;
  lone.layout = fixtures::PudLayout::EraxForEra;
  const std::string loneFile = writePud("lone.pud", lone);
  user.AnswerFile(loneFile);
  user.PressKey(f, 'O', ssCtrl);
  EXPECT_EQ(f->Caption(), Title + "[" + loneFile + "] v1.33");
  user.PressKey(f, VK_F1, ssShift);
  EXPECT_EQ(f->Caption(), Title + "[" + loneFile + "] v1.33");
  // Builds the bytes a save would write. Each section header is a 4-byte name plus a 4-byte
  // length, followed here by 2 data bytes, so the names stand 10 bytes apart: ERA at 98, ERAX at
  // 108, DIM at 118.
  const auto &S = war2::RanksmithState;
  const auto saved = war2::writePud(S.PudImage, S.HasErax, S.AlowPlace, S.Tail);
  EXPECT_EQ(std::string(saved.begin() + 98, saved.begin() + 102), "ERA ");
  EXPECT_EQ(std::string(saved.begin() + 108, saved.begin() + 112), "ERAX");
  EXPECT_EQ(std::string(saved.begin() + 118, saved.begin() + 122), "DIM ");
}

// The expected file: the bytes read with the edit applied; the changed unit data loses its
// UseDefaults word, the untouched upgrade data keeps it.
TEST_F(MainWindowTest, OpenEditSaveGivesTheExpectedBytes) {
  // tailLength adds 777 bytes after the sections; the byte-for-byte comparison below shows that
  // they survive the save.
  fixtures::PudRecipe recipe;
  recipe.tailLength = 777;
  recipe.units = {{UnitField::HitPoints, 5, 90}};
  // The two unit types shown hold only values that their controls can show.
  for (unsigned unit : {0u, 5u})
    for (auto [field, value] : {std::pair{UnitField::HasMagic, 1u},
                                {UnitField::Selectable, 0u},
                                {UnitField::WeaponsUpgradable, 1u},
                                {UnitField::ArmorUpgradable, 0u},
                                {UnitField::Missile, 29u},
                                {UnitField::UnitType, 2u},
                                {UnitField::RightButtonAction, 6u}})
      recipe.units.push_back({field, unit, value});
  Twar2form *f = startWith(recipe);
  // pick(5) shows unit type 5, whose hit points the recipe set to 90.
  pick(5);
  user.Retype(f->e_hp, "123");
  user.Retype(f->e_cgold, "650");

  const std::string target = path("saved.pud");
  user.AnswerFile(target);
  user.PressKey(f, 'S', ssCtrl);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().kind, RecordKind::SaveDialog);
  EXPECT_EQ(user.LastBox().file.title, "Save PUD");
  // The save dialog offers the name of the opened file, start.pud.
  EXPECT_EQ(user.LastBox().file.fileName, path("start.pud"));

  // The expected file is built from the same recipe and receives exactly the three changes below.
  auto expected = fixtures::buildPud(recipe);
  const std::size_t udta = fixtures::udtaHeaderOffset(recipe.layout) + 8;
  // udta is the first data byte of the UDTA section; the 16-bit word there is cleared to 0.
  le::setU16(expected, udta, 0);
  // Hit points are 16 bits per unit type, starting 1678 bytes into the data, so unit 5 lies at
  // 1678 + 10.
  le::setU16(expected, udta + 1678 + 2 * 5, 123);
  // e_cgold is one byte per unit type, starting at 2118; the typed 650 is expected as 65, a tenth
  // of it.
  le::setU8(expected, udta + 2118 + 5, 65);
  EXPECT_EQ(bytes(target), expected);
  // After Save As, the title names the new file.
  EXPECT_EQ(f->Caption(), Title + "[" + target + "] v1.33");
}

TEST_F(MainWindowTest, OverwritingAsksFirst) {
  Twar2form *f = startWith({});
  const std::string target = path("start.pud");
  user.Retype(f->e_hp, "222");
  // original is read after the edit. The edit only changes the image in memory, so any change on
  // disk would have to come from a save.
  const auto original = bytes(target);

  // Cancel on the overwrite question must leave the file's bytes untouched.
  user.AnswerFile(target).AnswerCancel();
  user.PressKey(f, 'S', ssCtrl);
  // The question joins the prompt and the path with a bare \r.
  EXPECT_EQ(user.LastBox().text, "Warning: Do you wish to overwrite the file: \r" + target);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Question);
  EXPECT_EQ(bytes(target), original);

  user.AnswerFile(target).AnswerOk();
  user.PressKey(f, 'S', ssCtrl);
  EXPECT_NE(bytes(target), original);
  // UDTA data starts at 138 in a default file (the header at 130 plus 8), so this reads unit 0's
  // hit points.
  EXPECT_EQ(le::u16(bytes(target), 138 + 1678), 222);
}

// A scenario whose name holds the byte 0xE9 (not valid UTF-8; names unpacked from old archives
// do) is saved under that name when the save dialog's offered name is accepted with Enter: the
// overwrite question names it, it takes the edit, and no other file appears. Through the script,
// then through Qt's own dialog and keys.
TEST_F(MainWindowTest, SavingAFileWhoseNameIsNotValidUtf8WritesThatFile) {
  const std::string target = writePud("caf\xE9.pud", {});
  Twar2form *f = start({target});
  const std::string caption = f->Caption();
  // The scripted round runs before the real one. The values 222 and 333 differ, so each round's
  // write can be told apart.
  for (const bool real : {false, true}) {
    const unsigned hp = real ? 333 : 222;
    user.Retype(f->e_hp, std::to_string(hp));
    // AnswerOfferedFile accepts the name the dialog offers, unchanged, as Enter would.
    user.AnswerOfferedFile().AnswerOk();
    PressCtrlS(user, f, real);
    EXPECT_EQ(user.LastBox().text, "Warning: Do you wish to overwrite the file: \r" + target);
    EXPECT_EQ(le::u16(bytes(target), 138 + 1678), hp);
    EXPECT_EQ(f->Caption(), caption);
    // A single entry in the test folder shows that no file was created under any other name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir()), {}), 1);
  }
}

// A scenario in a folder whose name is not valid UTF-8, started from a working folder that holds
// another map.pud: the save dialog cannot show the scenario's folder and says so, showing the
// working folder with the scenario's name. Enter there writes the scenario's own file, the
// overwrite question names it, and the other map stays as it was. Through the script, then
// through Qt's own dialog and keys.
TEST_F(MainWindowTest, SavingAScenarioInAFolderWhoseNameIsNotValidUtf8WritesThatFile) {
  std::filesystem::create_directories(path("dir\xE9"));
  std::filesystem::create_directories(path("work"));
  const std::string target = writePud("dir\xE9/map.pud", {});
  fixtures::PudRecipe otherRecipe;
  otherRecipe.seed = 5;
  const std::string other = writePud("work/map.pud", otherRecipe);
  const auto otherBytes = bytes(other);
  // The working folder becomes work, which holds a different map.pud; a save that landed in the
  // working folder would overwrite it.
  fixtures::ScopedWorkingFolder inWork(path("work"));
  Twar2form *f = start({target});
  const std::string caption = f->Caption();
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real ? "Qt's dialog" : "script");
    const unsigned hp = real ? 333 : 222;
    user.Retype(f->e_hp, std::to_string(hp));
    user.ClearBoxes();
    user.AnswerOfferedFile().AnswerOk();
    PressCtrlS(user, f, real);
    // The first box says the folder cannot be shown. The second is the overwrite question, which
    // must name the non-UTF-8 path itself.
    ASSERT_EQ(user.Boxes().size(), 2u);
    EXPECT_NE(user.Boxes()[0].text.find("cannot be shown"), std::string::npos);
    EXPECT_EQ(user.LastBox().text, "Warning: Do you wish to overwrite the file: \r" + target);
    EXPECT_EQ(le::u16(bytes(target), 138 + 1678), hp);
    EXPECT_EQ(bytes(other), otherBytes);
    EXPECT_EQ(f->Caption(), caption);
  }
}

TEST_F(MainWindowTest, CancellingTheLaterDialogsKeepsTheScenario) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::HitPoints, 0, 321}};
  Twar2form *f = startWith(recipe);
  const std::string file = path("start.pud");
  const auto original = bytes(file);
  user.Retype(f->e_hp, "222");

  // Cancel on the open dialog keeps the program running, the edited text and the file name.
  user.AnswerCancel();
  user.PressKey(f, 'O', ssCtrl);
  EXPECT_FALSE(Application->TerminateRequested() || Application->Terminated());
  EXPECT_EQ(f->e_hp->Text(), "222");
  EXPECT_EQ(war2::RanksmithState.CurrentFileName, file);

  user.ClearBoxes();
  user.AnswerCancel();
  user.PressKey(f, 'S', ssCtrl);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().kind, RecordKind::SaveDialog);
  EXPECT_EQ(user.LastBox().file.title, "Save PUD");
  EXPECT_EQ(user.LastBox().file.fileName, file);
  EXPECT_EQ(bytes(file), original);
  // The shown unit type is stored before the dialog, also when it is cancelled.
  EXPECT_EQ(stored(UnitField::HitPoints, 0), 222u);
  EXPECT_EQ(f->Caption(), Title + "[" + file + "] v1.33");
}

TEST_F(MainWindowTest, AFailedSaveNamesTheFile) {
  Twar2form *f = startWith({});
  // The folder does not exist, so the write fails after the dialog. The queued Ok dismisses the
  // error box, which names the target, and the current file name stays start.pud.
  const std::string target = path("no-such-folder/x.pud");
  user.AnswerFile(target).AnswerOk();
  user.PressKey(f, 'S', ssCtrl);
  ASSERT_EQ(user.Boxes().size(), 2u);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Error);
  EXPECT_NE(user.LastBox().text.find(target), std::string::npos) << user.LastBox().text;
  EXPECT_EQ(war2::RanksmithState.CurrentFileName, path("start.pud"));
}

TEST_F(MainWindowTest, MapVersionCommandsAndDefaultRestrictions) {
  fixtures::PudRecipe recipe;
  recipe.layout = fixtures::PudLayout::EraOnly;
  // An ERA-only map without an ALOW section.
  recipe.withAlow = false;
  Twar2form *f = startWith(recipe);
  auto &img = war2::RanksmithState.PudImage;
  // Shift+F1 sets version 0x13, ERA 2 and ERAX 3. Shift+F2 then sets version 0x11, and ERA takes
  // the 3 that ERAX held.
  user.PressKey(f, VK_F1, ssShift);
  EXPECT_TRUE(war2::RanksmithState.HasErax);
  EXPECT_EQ(img.Version(), 0x13);
  EXPECT_EQ(img.Era(), 2);
  EXPECT_EQ(img.EraX(), 3);
  user.PressKey(f, VK_F2, ssShift);
  EXPECT_FALSE(war2::RanksmithState.HasErax);
  EXPECT_EQ(img.Version(), 0x11);
  EXPECT_EQ(img.Era(), 3);

  // Byte 0 of the ALOW data is changed so that Shift+F8 has something to restore; the result must
  // match SetDefaultRest applied to an empty image.
  img.AllowData().bytes()[0] = 0x12;
  user.PressKey(f, VK_F8, ssShift);
  auto expected = war2::TPudImage{};
  war2::SetDefaultRest(expected);
  EXPECT_TRUE(std::ranges::equal(img.sectionImage(war2::PudSection::ALOW),
                                 expected.sectionImage(war2::PudSection::ALOW)));
}

// A stand-in for an editor window that stores its edit when it closes.
class TDummyEditor : public TForm {
public:
  // The close handler writes 0x5A into ALOW byte 0, so that byte shows whether the close ran and
  // whether it ran before or after the command.
  explicit TDummyEditor(TComponent *owner) : TForm(owner, "DummyEditor") {
    OnClose = [](TObject *, TCloseAction &) {
      war2::RanksmithState.PudImage.AllowData().bytes()[0] = 0x5A;
    };
  }
};
// Filled by Application->CreateForm in the test below.
TDummyEditor *dummy;

TEST_F(MainWindowTest, EveryCommandClosesTheOpenEditorWindowsFirst) {
  Twar2form *f = startWith({});
  Application->CreateForm(dummy);
  auto alow0 = [] { return war2::RanksmithState.PudImage.AllowData().bytes()[0]; };

  dummy->Show();
  user.PressKey(dummy, VK_F8, ssShift); // restore default restrictions from the editor
  EXPECT_FALSE(dummy->Visible());
  EXPECT_EQ(alow0(), 0xFF); // the close stored first, the command ran after it

  dummy->Show();
  // Button4 also closes the editor first. Byte 0 keeps the handler's 0x5A, so this command leaves
  // that byte alone.
  user.Click(f->Button4);
  EXPECT_FALSE(dummy->Visible());
  EXPECT_EQ(alow0(), 0x5A);
}

TEST_F(MainWindowTest, WindowCommandsShowTheirWindowAndDisableTheirItem) {
  Twar2form *f = startWith({});
  Application->CreateForm(infoform);
  // F5, F6 and Button3 each show their window and disable their own menu item; after F8 to F10,
  // the three allow items are still enabled.
  user.PressKey(f, VK_F5);
  EXPECT_TRUE(infoform->Visible());
  EXPECT_FALSE(f->Mapinfo1->Enabled());
  user.PressKey(f, VK_F6);
  EXPECT_FALSE(f->EditPlayer1->Enabled());
  user.Click(f->Button3);
  EXPECT_FALSE(f->EditUpgrade1->Enabled());
  user.PressKey(f, VK_F8);
  user.PressKey(f, VK_F9);
  user.PressKey(f, VK_F10);
  EXPECT_TRUE(f->Allowedproperties1->Enabled());
  EXPECT_TRUE(f->Allowedunits1->Enabled());
  EXPECT_TRUE(f->Buildingsallowed1->Enabled());
}

TEST_F(MainWindowTest, AboutAndWhatIsNew) {
  Twar2form *f = startWith({});
  // Two Oks are queued, one for each of the two boxes.
  user.AnswerOk().AnswerOk();
  user.PressKey(f, VK_F2);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Information);
  EXPECT_NE(user.LastBox().text.find("\r\rVersion: 3.0\rBuild: 4001\r\r"), std::string::npos);
  user.PressKey(f, VK_F3);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::None);
  const std::string text = user.LastBox().text;
  EXPECT_EQ(text.substr(0, 26), "What is new since v2.x\r\n\r\n");
  // 26 heading bytes, then six lines of 49 characters plus CRLF (51 each), then a final CRLF: 26 +
  // 306 + 2 = 334.
  EXPECT_EQ(text.size(), 26u + 6u * 51u + 2u);
  EXPECT_EQ(text.substr(26, 51), "-Plug-in option for Tessera                      \r\n");
  EXPECT_EQ(text.substr(26 + 5 * 51), "-PUD specs. sheet rewritten                      \r\n\r\n");
}

TEST_F(MainWindowTest, ExitClosesTheProgram) {
  Twar2form *f = startWith({});
  // Exit from the menu asks the program to end, just as the cancelled start-up dialog does.
  user.ClickMenu(f->Exit1);
  EXPECT_TRUE(Application->TerminateRequested() || Application->Terminated());
}

} // namespace
