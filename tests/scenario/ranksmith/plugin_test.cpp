// The main window as a plug-in of the map-editor host.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include "scenario/part_files.h"
#include "scenario/war2pl.h"
#include "scenario/war2up.h"
#include "tests/fixtures/game_tables.h"
#include "tests/fixtures/host_reach.h"
#include "tools/testhost/scenario_record.h"
#include "tools/testhost/test_host.h"

#include <chrono>
#include <cstdlib>

#include <QTest>
#include <QWidget>

using namespace vcl;
using namespace std::chrono_literals;
using testhost::TestHost;
using vcl::testing::RecordKind;
using war2::UnitField;

namespace {

class PlugInTest : public RanksmithTest {
protected:
  ~PlugInTest() override { ::unsetenv("TESSERA_MAPPING_NAME"); }

  TPlugInRecord hostRecord() const { return readPlugInRecord(host.layout().MapRecord()); }
  void setHostRecord(const TPlugInRecord &r) { writePlugInRecord(r, host.layout().MapRecord()); }

  void makeUnitZeroShowable() {
    TPlugInRecord r = hostRecord();
    war2::TUnitData ud(r.UnitData);
    for (const fixtures::UnitValue &v : showableUnitZero())
      ud.set(v.field, v.unit, v.value);
    setHostRecord(r);
  }

  TestHost host;
};

TEST_F(PlugInTest, TheSwitchInLowerCaseIsPlugInMode) {
  host.useMappingName();
  Twar2form *f = start({"-tesseraplugin"});
  EXPECT_TRUE(war2::RanksmithState.PlugInMode);
  EXPECT_TRUE(war2::RanksmithState.HostDataCopied);
  EXPECT_EQ(f->Caption(), "Ranksmith-Win v3.0b4001 [plug-in] ");
  EXPECT_FALSE(f->PUD1->Enabled());
  EXPECT_FALSE(f->PUD2->Enabled());
  EXPECT_TRUE(f->Save1->Enabled());
  EXPECT_TRUE(f->ListBox1->Enabled());
  EXPECT_TRUE(user.Boxes().empty());
  user.PressKey(f, VK_F1, ssShift);
  EXPECT_EQ(f->Caption(), "Ranksmith-Win v3.0b4001 [plug-in] ");
}

TEST_F(PlugInTest, TheSwitchInCapitalsWithFurtherArgumentsIsPlugInMode) {
  host.useMappingName();
  start({"-TESSERAPLUGIN", writePud("ignored.pud", {})});
  EXPECT_TRUE(war2::RanksmithState.PlugInMode);
  EXPECT_TRUE(war2::RanksmithState.NoFile == false);
  EXPECT_EQ(war2::RanksmithState.CurrentFileName, "");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(PlugInTest, TheSwitchAsSecondArgumentIsNormalMode) {
  host.useMappingName();
  const std::string file = writePud("map.pud", {});
  Twar2form *f = start({file, "-TesseraPlugIn"});
  EXPECT_FALSE(war2::RanksmithState.PlugInMode);
  EXPECT_EQ(war2::RanksmithState.CurrentFileName, file);
  EXPECT_TRUE(f->PUD1->Enabled());
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(PlugInTest, WithoutTheHostsMappingOneBoxAndTheEnd) {
  ::setenv("TESSERA_MAPPING_NAME", testhost::uniqueMappingName().c_str(), 1);
  user.AnswerOk();
  start({"-TesseraPlugIn"});
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().text, "Error: Cannot communicate with Tessera.");
  EXPECT_EQ(user.LastBox().icon, BoxIcon::None);
  EXPECT_TRUE(Application->TerminateRequested() || Application->Terminated());
  EXPECT_FALSE(host.waitForMessageCount(1, 200ms));
  EXPECT_EQ(1, ranksmithExitStatus(Application->Run()));
}

// The host's socket folder is open to everyone: the same box and end as without a mapping,
// and nothing reaches the host.
TEST_F(PlugInTest, ARefusedSocketFolderEndsTheStartWithTheBox) {
  fixtures::SocketFolder folder;
  TestHost refusing;
  refusing.useMappingName();
  const auto before = refusing.snapshot();
  folder.openToEveryone();
  user.AnswerOk();
  start({"-TesseraPlugIn"});
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().text, "Error: Cannot communicate with Tessera.");
  EXPECT_TRUE(Application->TerminateRequested() || Application->Terminated());
  EXPECT_EQ(1, ranksmithExitStatus(Application->Run()));
  EXPECT_TRUE(refusing.messages().empty());
  EXPECT_EQ(refusing.snapshot(), before);
}

// A host that refuses the connection when the main window closes: the record is handed back,
// the box tells of the failure and the program ends with a failure status.
TEST_F(PlugInTest, AHostThatRefusesAtTheCloseIsReported) {
  makeUnitZeroShowable();
  host.useMappingName();
  Twar2form *f = start({"-TesseraPlugIn"});
  ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_OPENED, 2s));
  user.Retype(f->e_hp, "321");
  fixtures::refuseConnections(hostmessages::socketPath(host.window()).value());
  user.AnswerOk();
  user.CloseWindow(f);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().text, "Error: Cannot communicate with Tessera.");
  EXPECT_EQ(user.LastBox().icon, BoxIcon::None);
  TPlugInRecord back = hostRecord();
  EXPECT_EQ(war2::TUnitData(back.UnitData).get(UnitField::HitPoints, 0), 321u);
  EXPECT_EQ(1, ranksmithExitStatus(Application->Run()));
  EXPECT_EQ(host.messages().size(), 1u);
}

TEST_F(PlugInTest, ClosingWithoutEditsHandsTheHostsRecordBack) {
  makeUnitZeroShowable();
  const TPlugInRecord before = hostRecord();
  host.useMappingName();
  Twar2form *f = start({"-TesseraPlugIn"});
  ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_OPENED, 2s));
  EXPECT_EQ(f->UnitName->Caption(), "footman");
  EXPECT_EQ(war2::RanksmithState.UnitPos, 1);

  user.CloseWindow(f);
  const auto closed = host.waitForMessage(WM_PLUGIN_CLOSED, 2s);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->wParam, 1u);
  EXPECT_TRUE(hostRecord() == before);
}

TEST_F(PlugInTest, OnlyTheExchangedPartsReachTheHost) {
  makeUnitZeroShowable();
  TPlugInRecord original = hostRecord();
  original.TypeData[0] = 0x77;
  original.TypeData[9] = 0x99;
  original.MapWidth = 96;
  original.StartGold[8] = 1111;
  original.AiPlayers[9] = 9;
  setHostRecord(original);
  host.useMappingName();
  Twar2form *f = start({"-TesseraPlugIn"});

  auto &img = war2::RanksmithState.PudImage;
  EXPECT_EQ(img.TypeData()[9], 0x99);
  EXPECT_EQ(img.TypeData()[0], 0);
  EXPECT_EQ(img.MapWidth(), 96);
  EXPECT_EQ(img.AiPlayers(3), original.AiPlayers[3]);
  img.TypeData()[9] = 0x11;
  img.SetMapWidth(32);
  img.SetStartGold(2, 4242);
  img.SetStartGold(8, 17);
  img.SetAiPlayers(3, 0x52);
  img.SetAiPlayers(9, 1);
  user.Retype(f->e_hp, "321");

  user.CloseWindow(f);
  ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_CLOSED, 2s));
  TPlugInRecord back = hostRecord();
  EXPECT_EQ(back.TypeData, original.TypeData);
  EXPECT_EQ(back.MapWidth, 96);
  EXPECT_EQ(back.StartGold[2], 4242);
  EXPECT_EQ(back.StartGold[8], 1111);
  EXPECT_EQ(back.AiPlayers[3], 0x52);
  EXPECT_EQ(back.AiPlayers[9], 9);
  EXPECT_EQ(war2::TUnitData(back.UnitData).get(UnitField::HitPoints, 0), 321u);
}

TEST_F(PlugInTest, PlayerWindowEditsReachTheHostWhenTheMainWindowCloses) {
  makeUnitZeroShowable();
  TPlugInRecord original = hostRecord();
  original.StartGold[10] = 1010;
  setHostRecord(original);
  host.useMappingName();
  Twar2form *f = start({"-TesseraPlugIn"});
  Application->CreateForm(playerform);
  user.PressKey(f, VK_F6);
  ASSERT_TRUE(playerform->Visible());
  playerform->p_gold[2]->SetText({});
  user.Type(playerform->p_gold[2], "4242");
  user.Choose(playerform->p_ai[2], 0x1a);

  user.CloseWindow(f); // straight from the player window
  ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_CLOSED, 2s));
  TPlugInRecord back = hostRecord();
  EXPECT_EQ(back.StartGold[2], 4242);
  EXPECT_EQ(back.AiPlayers[2], 0x1a);
  EXPECT_EQ(back.StartGold[10], 1010);
}

TEST_F(PlugInTest, TheProgramOpensTheLinkAsAPlugIn) {
  auto child = host.startPlugIn(RANKSMITH_EXE, {}, {{"QT_QPA_PLATFORM", "offscreen"}});
  const auto opened = host.waitForMessage(WM_PLUGIN_OPENED, 20s);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->message, WM_PLUGIN_OPENED);
  EXPECT_FALSE(child.waitExit(200ms).has_value()); // still running, editing
  child.kill();
}

// Filled from a scenario, the host's record passes a run without edits unchanged, the map's
// UseDefaults words included.
TEST_F(PlugInTest, ARecordFromAScenarioComesBackUnchanged) {
  fixtures::PudRecipe recipe;
  recipe.unitUseDefaults = 1;
  recipe.units = showableUnitZero();
  testhost::HostOptions options;
  options.record = testhost::recordFromScenario(fixtures::buildPud(recipe));
  TestHost fromScenario(options);
  const TPlugInRecord given = readPlugInRecord(fromScenario.layout().MapRecord());
  EXPECT_EQ(1, le::u16(given.UnitData, 0));
  EXPECT_EQ(recipe.startGold[0], given.StartGold[0]);
  EXPECT_EQ(recipe.eraX, given.EraX);
  const auto before = fromScenario.snapshot();

  fromScenario.useMappingName();
  Twar2form *f = start({"-TesseraPlugIn"});
  EXPECT_EQ(f->UnitName->Caption(), "footman");
  user.CloseWindow(f);
  ASSERT_TRUE(fromScenario.waitForMessage(WM_PLUGIN_CLOSED, 2s));
  EXPECT_EQ("nothing changed\n",
            testhost::describe(testhost::viewChanges(before, fromScenario.snapshot())));
}

// ---- A host map that uses the game's own unit and upgrade data ----------------------------

constexpr const char *EditsIgnoredUnits = "Your edits to the unit data have no effect in the game "
                                          "while this map uses the game's own unit data.";

class DefaultDataPlugInTest : public RanksmithTest {
protected:
  DefaultDataPlugInTest() : host(options()) { host.useMappingName(); }
  ~DefaultDataPlugInTest() override { ::unsetenv("TESSERA_MAPPING_NAME"); }

  static testhost::HostOptions options() {
    testhost::HostOptions o;
    o.record = testhost::recordFromScenario(fixtures::buildPud(fixtures::defaultDataRecipe()));
    return o;
  }
  // Closes the main window and tells what the hand-back changed in the host's view.
  std::string closeAndDescribe(Twar2form *f, const std::vector<std::uint8_t> &before) {
    user.CloseWindow(f);
    if (!host.waitForMessage(WM_PLUGIN_CLOSED, 2s))
      return "no WM_PLUGIN_CLOSED";
    return testhost::describe(testhost::viewChanges(before, host.snapshot()));
  }
  TPlugInRecord hostRecord() const { return readPlugInRecord(host.layout().MapRecord()); }

  TestHost host;
};

// The take-over shows the host's words in the check marks; cancelled open dialogs of the unit
// file (Ctrl+L), unit part (Ctrl+I) and upgrade part (Ctrl+A), and the unit-file save dialog
// (Ctrl+U) cancelled or confirmed, hand back nothing changed.
TEST_F(DefaultDataPlugInTest, DialogsCancelledOrAUnitFileSavedChangeNothing) {
  const auto before = host.snapshot();
  Twar2form *f = start({"-TesseraPlugIn"});
  EXPECT_TRUE(f->Usedefaultdata->Checked());
  EXPECT_TRUE(f->Defaultupgrade->Checked());
  for (char key : {'L', 'I', 'A', 'U'}) {
    user.AnswerCancel();
    user.PressKey(f, key, ssCtrl);
  }
  user.AnswerFile(path("map.unt"));
  user.PressKey(f, 'U', ssCtrl);
  EXPECT_EQ(5u, user.BoxesOf(RecordKind::OpenDialog).size() +
                    user.BoxesOf(RecordKind::SaveDialog).size());
  EXPECT_TRUE(f->Usedefaultdata->Checked());
  EXPECT_EQ("nothing changed\n", closeAndDescribe(f, before));
  const auto unitFile = bytes(path("map.unt"));
  EXPECT_EQ(1u, le::u16(unitFile, 0));
  EXPECT_EQ(1u, le::u16(unitFile, 5696));
}

// A unit part whose tables hold data, with word 0, replaces the unit data and its word; the
// upgrade word over the host's zero upgrade tables stays.
TEST_F(DefaultDataPlugInTest, AUnitPartTakenInLeavesTheUpgradeWord) {
  fixtures::PudRecipe own;
  own.unitUseDefaults = 0;
  const war2::TPudImage source = war2::readPud(fixtures::buildPud(own), {}).PudImage;
  war2::savePartFile(source, war2::PartKind::UnitPart, path("own.un"));
  const TPlugInRecord given = hostRecord();
  Twar2form *f = start({"-TesseraPlugIn"});
  user.AnswerFile(path("own.un"));
  user.PressKey(f, 'I', ssCtrl);
  EXPECT_FALSE(f->Usedefaultdata->Checked());
  EXPECT_TRUE(f->Defaultupgrade->Checked());
  user.CloseWindow(f);
  ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_CLOSED, 2s));
  const TPlugInRecord back = hostRecord();
  EXPECT_EQ(0u, le::u16(back.UnitData, 0));
  EXPECT_TRUE(back.UpgradeData == given.UpgradeData) << "its word 1 included";
}

// As a user meets it, through Qt's own events: Ctrl+A pressed by habit in an edit box opens
// Qt's "Open Upgrade Part" dialog, and Esc there cancels it; hit points typed; the window closed.
// The hand-back carries the typed value under both of the host's words 1.
TEST_F(DefaultDataPlugInTest, QtEventsOfACancelledDialogAndAnEditKeepTheWords) {
  const TPlugInRecord given = hostRecord();
  Twar2form *f = start({"-TesseraPlugIn"});
  user.UseRealFileDialogs();
  user.AnswerCancel();
  QWidget *hp = f->e_hp->Widget();
  QTest::keyClick(hp, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(user.BoxesOf(RecordKind::OpenDialog).size(), 1u);
  EXPECT_EQ(user.LastBox().shownTitle, "Open Upgrade Part");
  QTest::keyClick(hp, Qt::Key_End);
  for (std::size_t n = f->e_hp->Text().size(); n > 0; --n)
    QTest::keyClick(hp, Qt::Key_Backspace);
  QTest::keyClicks(hp, "60");
  ASSERT_EQ(f->e_hp->Text(), "60");
  user.AnswerOk();
  f->Widget()->close();
  EXPECT_EQ(user.LastBox().text, EditsIgnoredUnits) << "the store at the close is the first";
  ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_CLOSED, 2s));
  const TPlugInRecord back = hostRecord();
  EXPECT_EQ(1u, le::u16(back.UnitData, 0));
  EXPECT_EQ(60u, le::u16(back.UnitData, 1678)) << "hit points of unit type 0";
  EXPECT_TRUE(back.UpgradeData == given.UpgradeData) << "its word 1 included";
}

// The map the first run handed back, word 1 over tables with one edit, taken over by a second
// run: an edit there, stored by a pick (which says once that it has no effect), keeps word 1.
TEST_F(DefaultDataPlugInTest, ASecondRunKeepsTheWordsOfTheMapTheFirstHandedBack) {
  for (const char *hitPoints : {"300", "400"}) {
    SCOPED_TRACE(hitPoints);
    app_.reset();
    app_ = std::make_unique<TApplication>();
    Application->SetDialogHost(&user);
    Application->Activation().FollowWindowSystem(false);
    war2::RanksmithState = {};
    user.ClearBoxes();
    Twar2form *f = start({"-TesseraPlugIn"});
    EXPECT_TRUE(f->Usedefaultdata->Checked());
    pick(hitPoints[0] == '3' ? 2 : 5);
    user.Retype(f->e_hp, hitPoints);
    user.AnswerOk();
    pick(0);
    EXPECT_EQ(user.LastBox().text, EditsIgnoredUnits);
    EXPECT_TRUE(f->Usedefaultdata->Checked());
    user.CloseWindow(f);
    ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_CLOSED, 2s));
    EXPECT_EQ(user.BoxesOf(RecordKind::MessageBox).size(), 1u) << "once per run";
    const TPlugInRecord back = hostRecord();
    EXPECT_EQ(1u, le::u16(back.UnitData, 0));
    EXPECT_EQ(1u, le::u16(back.UpgradeData, 0));
  }
  const TPlugInRecord back = hostRecord();
  EXPECT_EQ(300u, le::u16(back.UnitData, 1678 + 2 * 2));
  EXPECT_EQ(400u, le::u16(back.UnitData, 1678 + 2 * 5));
}

// On a host map with word 1 over full tables, the check marks go off as soon as an edited field
// is stored, by Qt's events: a click on another unit type, Esc in the upgrade window. The
// hand-back carries the words they show.
TEST_F(PlugInTest, TheTicksGoOffWhenAnEditOfFullTablesIsStored) {
  testhost::HostOptions options;
  options.record = testhost::recordFromScenario(fixtures::buildPudWithTables(
      {}, fixtures::gameLikeUnitTables(91, 2861), fixtures::gameLikeUpgradeTables(445)));
  TestHost full(options);
  full.useMappingName();
  Twar2form *f = start({"-TesseraPlugIn"});
  createRanksmithWindows();
  ASSERT_TRUE(f->Usedefaultdata->Checked());
  ASSERT_TRUE(f->Defaultupgrade->Checked());
  user.Retype(f->e_hp, "55");
  user.Select(f->ListBox1, 3);
  EXPECT_FALSE(f->Usedefaultdata->Checked());
  EXPECT_TRUE(f->Defaultupgrade->Checked());
  QTest::keyClick(f->e_hp->Widget(), Qt::Key_F7);
  ASSERT_TRUE(upgradeform->Visible());
  user.Retype(upgradeform->u_cgold, "255");
  QTest::keyClick(upgradeform->u_cgold->Widget(), Qt::Key_Escape);
  EXPECT_FALSE(f->Defaultupgrade->Checked());
  user.CloseWindow(f);
  ASSERT_TRUE(full.waitForMessage(WM_PLUGIN_CLOSED, 2s));
  const TPlugInRecord back = readPlugInRecord(full.layout().MapRecord());
  EXPECT_EQ(0u, le::u16(back.UnitData, 0));
  EXPECT_EQ(0u, le::u16(back.UpgradeData, 0));
  EXPECT_TRUE(user.BoxesOf(RecordKind::MessageBox).empty());
}

} // namespace
