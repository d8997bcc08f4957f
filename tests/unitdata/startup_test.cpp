// Statwright's start-up, settings, unit names, War2 Dir and Exit.
#include "statwright_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>

using namespace vcl;
using vcl::testing::RecordKind;

namespace {

TEST_F(StatwrightTest, FirstStartWithTheDialogCancelledCreatesTheKeyAndKeepsTheBuiltInNames) {
  // OK answers the warning and Cancel the file dialog. The settings key exists afterwards with no
  // folder stored, the list keeps the 110 built-in names, and no entry is selected although
  // CurrentUnit is 0.
  user.AnswerOk().AnswerCancel();
  Start();
  ASSERT_EQ(2u, user.Boxes().size());
  EXPECT_EQ(RecordKind::MessageDlg, user.Boxes()[0].kind);
  EXPECT_EQ("Warning", user.Boxes()[0].caption);
  EXPECT_EQ("Please Locate war2.exe in the war2 Directory...", user.Boxes()[0].text);
  const auto &dialog = user.Boxes()[1].file;
  EXPECT_EQ("Locate War2.exe...", dialog.title);
  EXPECT_EQ("Executables(*.exe)|*.exe", dialog.filter);
  EXPECT_EQ("WAR2.EXE", dialog.fileName);
  EXPECT_EQ("C:\\WAR2", dialog.initialDir);
  EXPECT_TRUE(platform::TRegistry().KeyExists("\\Software\\Statwright"));
  EXPECT_EQ("", setting("War2Dir"));
  EXPECT_EQ("", frmMain->War2Dir);
  ASSERT_EQ(110, frmMain->UnitList->Items().Count());
  EXPECT_EQ("Footman", frmMain->UnitList->Items()[0]);
  EXPECT_EQ("Orc Wall", frmMain->UnitList->Items()[104]);
  EXPECT_EQ("-----", frmMain->UnitList->Items()[109]);
  EXPECT_EQ("Warcraft II Scenario File Statwright", frmMain->Caption());
  EXPECT_EQ(0, frmMain->CurrentUnit);
  EXPECT_EQ(-1, frmMain->UnitList->ItemIndex());
}

TEST_F(StatwrightTest, APickedGameFolderIsStoredAndNamesTheList) {
  auto names = fixtures::numberedUnitNames();
  names[7] = std::string(30, 'N');
  const std::string game = gameFolder("game", names, "Data", "maindat.war", "StrDat.War");
  // A stored War2Dir that is not a game folder still leads to the question, and the picked folder
  // replaces it while the stored Author is kept. The archive's 104 names replace the built-in 110,
  // and a 30-character name is shown whole.
  storeSetting("War2Dir", path("elsewhere"));
  storeSetting("Author", "Someone");
  user.AnswerOk().AnswerFile(game + "/war2.exe");
  Start();
  EXPECT_EQ(2u, user.Boxes().size());
  EXPECT_EQ(game, frmMain->War2Dir);
  EXPECT_EQ(game, setting("War2Dir"));
  EXPECT_EQ("Someone", frmMain->Author);
  ASSERT_EQ(104, frmMain->UnitList->Items().Count());
  EXPECT_EQ("Unit 0", frmMain->UnitList->Items()[0]);
  EXPECT_EQ(std::string(30, 'N'), frmMain->UnitList->Items()[7]);
  EXPECT_EQ("Unit 103", frmMain->UnitList->Items()[103]);
}

TEST_F(StatwrightTest, AStoredGameFolderStartsWithoutAQuestion) {
  StartInGame(fixtures::numberedUnitNames());
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(path("game"), frmMain->War2Dir);
  EXPECT_EQ(104, frmMain->UnitList->Items().Count());
}

// A faulty archive leaves the names built into the window: one that names a unit outside
// itself, and one far larger than the game's (above 1 MiB).
enum class FaultyArchive { NameOutside, Huge };

class FaultyArchiveTest : public StatwrightTest,
                          public ::testing::WithParamInterface<FaultyArchive> {};

TEST_P(FaultyArchiveTest, KeepsTheBuiltInNames) {
  const std::string game = gameFolder("game", fixtures::numberedUnitNames());
  auto archive = fixtures::buildStringArchive(fixtures::numberedUnitNames());
  if (GetParam() == FaultyArchive::NameOutside)
    le::setU16(archive, 28 + 2 + 2 * 50, 0xFFF0);
  else
    archive.resize((1u << 20) + 1);
  // Replaces the STRDAT.WAR that gameFolder wrote, so only the archive is at fault.
  put("game/DATA/STRDAT.WAR", archive);
  storeSetting("War2Dir", game);
  Start();
  ASSERT_EQ(110, frmMain->UnitList->Items().Count());
  EXPECT_EQ("Footman", frmMain->UnitList->Items()[0]);
}

INSTANTIATE_TEST_SUITE_P(Archives, FaultyArchiveTest,
                         ::testing::Values(FaultyArchive::NameOutside, FaultyArchive::Huge),
                         [](const auto &param) {
                           // Gives the two instances the suffixes Huge and NameOutside instead of
                           // their index.
                           return param.param == FaultyArchive::Huge ? "Huge" : "NameOutside";
                         });

TEST_F(StatwrightTest, War2DirWithoutGameDataKeepsTheFolderButDoesNotStoreIt) {
  StartInGame(fixtures::numberedUnitNames());
  // This folder has war2.exe but no DATA/MAINDAT.WAR. War2Dir takes it in memory, the setting
  // keeps game, and the names read from game stay in the list. The dialog opens in the stored
  // folder.
  std::filesystem::create_directories(path("empty"));
  put("empty/war2.exe", "exe");
  user.AnswerOk().AnswerFile(path("empty") + "/war2.exe");
  user.ClickMenu(frmMain->War2Dir1);
  ASSERT_EQ(2u, user.Boxes().size());
  EXPECT_EQ("Please Locate war2.exe in the war2 Directory you wish to use...",
            user.Boxes()[0].text);
  EXPECT_EQ(path("game"), user.Boxes()[1].file.initialDir);
  EXPECT_EQ(path("empty"), frmMain->War2Dir);
  EXPECT_EQ(path("game"), setting("War2Dir"));
  EXPECT_EQ("Unit 0", frmMain->UnitList->Items()[0]);

  // The next War2 Dir starts from the stored folder, read again; a cancel leaves that one.
  user.ClearBoxes();
  user.AnswerOk().AnswerCancel();
  // This War2 Dir reads the stored game folder again, so its dialog starts there and the cancel
  // leaves War2Dir at game.
  ClickMenuWithMouse(frmMain->War2Dir1);
  ASSERT_EQ(2u, user.Boxes().size());
  EXPECT_EQ(path("game"), user.Boxes()[1].file.initialDir);
  EXPECT_EQ(path("game"), frmMain->War2Dir);

  // A folder with the game's data is stored.
  const std::string other = gameFolder("other");
  user.AnswerOk().AnswerFile(other + "/war2.exe");
  user.ClickMenu(frmMain->War2Dir1);
  EXPECT_EQ(other, setting("War2Dir"));
}

TEST_F(StatwrightTest, ExitAsksAndCancelKeepsTheProgramRunning) {
  StartInGame();
  // Cancel in the OK/Cancel question leaves the window shown with no termination requested; OK
  // then requests it.
  user.AnswerCancel();
  user.ClickMenu(frmMain->Exit1);
  const auto &box = user.LastBox();
  EXPECT_EQ(RecordKind::MessageBox, box.kind);
  EXPECT_EQ("Quit?", box.caption);
  EXPECT_EQ("Are you sure you want to quit?", box.text);
  EXPECT_EQ(BoxIcon::Question, box.icon);
  EXPECT_EQ((std::vector<BoxButton>{BoxButton::OK, BoxButton::Cancel}), box.buttons);
  EXPECT_FALSE(Application->TerminateRequested());
  EXPECT_TRUE(frmMain->Visible());
  user.AnswerOk();
  user.ClickMenu(frmMain->Exit1);
  EXPECT_TRUE(Application->TerminateRequested());
}

// A second process of this suite runs the child test below against the settings the first
// one wrote through the program's commands.
TEST_F(StatwrightTest, SettingsSurviveARestart) {
  const std::string game = gameFolder("game", fixtures::numberedUnitNames());
  user.AnswerOk().AnswerFile(game + "/war2.exe");
  Start();
  Open(writePud("a.pud", fixtures::PudLayout::EraOnly));
  // Among the Save as UDT answers is the author text Restarted Author, which the child expects to
  // read back at start-up.
  user.AnswerFile(path("out.udt")).AnswerYes().AnswerText("Restarted Author").AnswerText("d");
  user.AnswerOk();
  user.ClickMenu(frmMain->SaveasUDT1);

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("STATWRIGHT_EXPECT_WAR2DIR", QString::fromStdString(game));
  // The child's fixture points XDG_CONFIG_HOME at its own fresh folder, so this folder is passed
  // separately and set again by the child before it starts.
  env.insert("STATWRIGHT_CONFIG", QString::fromStdString(path("config")));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=StatwrightTest.ChildReadsTheStoredSettings"});
  ASSERT_TRUE(child.waitForFinished(30000));
  const std::string out = child.readAllStandardOutput().toStdString();
  EXPECT_EQ(0, child.exitCode()) << out;
  // A child that skipped would also exit with 0, so its output must report one passed test.
  EXPECT_NE(std::string::npos, out.find("[  PASSED  ] 1 test")) << out;
}

TEST_F(StatwrightTest, ChildReadsTheStoredSettings) {
  const char *expected = std::getenv("STATWRIGHT_EXPECT_WAR2DIR");
  // Without the variable, the test is running in the normal suite and skips.
  if (!expected)
    GTEST_SKIP() << "run by SettingsSurviveARestart";
  const char *config = std::getenv("STATWRIGHT_CONFIG");
  ASSERT_TRUE(config);
  ::setenv("XDG_CONFIG_HOME", config, 1);
  Start();
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(expected, frmMain->War2Dir);
  EXPECT_EQ("Restarted Author", frmMain->Author);
  EXPECT_EQ(104, frmMain->UnitList->Items().Count());
}

// The built program starts with stored settings and keeps running.
TEST_F(StatwrightTest, BuiltProgramStartsAndKeepsRunning) {
  storeSetting("War2Dir", gameFolder("game", fixtures::numberedUnitNames()));
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(path("config")));
  process.setProcessEnvironment(env);
  process.start(STATWRIGHT_EXE, QStringList{});
  ASSERT_TRUE(process.waitForStarted(5000));
  // Finishing within 1.5 s fails the test and shows the program's error output; the process that
  // is still running is then killed.
  EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
  EXPECT_EQ(QProcess::Running, process.state());
  process.kill();
  process.waitForFinished(5000);
}

} // namespace
