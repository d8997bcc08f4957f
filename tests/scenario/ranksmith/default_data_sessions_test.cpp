// A default-data map edited in one program run after another, by Ranksmith and by Statwright in
// every order: each run is a fresh application with fresh windows, driven through Qt's events,
// and the map keeps using the game's own data however often it is edited.
#include "tests/unitdata/statwright_fixture.h"

#include "common/le_bytes.h"
#include "scenario/ranksmith.h"
#include "scenario/ranksmith_windows.h"
#include "scenario/war2up.h"

#include <QTest>

#include <memory>

using namespace vcl;
using fixtures::PudLayout;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char *Ranksmith = "Ranksmith", *Statwright = "Statwright";
constexpr std::size_t HitPoints = 1678; // in the unit data, unit type 0; 2 bytes per type
constexpr std::size_t UpgradeGold = 54; // in the upgrade data, upgrade 0; 2 bytes per upgrade

class DefaultDataSessionsTest : public StatwrightTest {
protected:
  DefaultDataSessionsTest() { storeSetting("War2Dir", gameFolder("game")); }
  ~DefaultDataSessionsTest() override { app_.reset(); }

  // A new run of a program: a fresh application, no windows yet, and a user of its own, so that
  // the answers one run leaves unused fail the test without answering the next run's boxes.
  vcl::testing::ScriptedUser &newRun() {
    run_.reset();
    app_.reset();
    app_ = std::make_unique<TApplication>();
    run_ = std::make_unique<vcl::testing::ScriptedUser>();
    war2::RanksmithState = {};
    ranksmith::UnitClip = {};
    ranksmith::ClipValid = false;
    return *run_;
  }
  // The texts of the boxes the run's user saw.
  std::vector<std::string> runBoxTexts() const {
    std::vector<std::string> texts;
    using vcl::testing::RecordKind;
    for (const auto &b : run_->Boxes())
      if (b.kind == RecordKind::MessageBox || b.kind == RecordKind::MessageDlg ||
          b.kind == RecordKind::ShowMessage)
        texts.push_back(b.text);
    return texts;
  }

  // Statwright: Ctrl+A selects the text, then the text is typed over it (an empty edit would
  // be refused as no number).
  static void selectAndType(TEdit *edit, const char *text) {
    QTest::sendKeyEvent(QTest::KeyAction::Click, edit->Widget(), Qt::Key_A, QString(QChar(1)),
                        Qt::ControlModifier);
    QTest::keyClicks(edit->Widget(), text);
  }

  // One Ranksmith run on the map: hit points typed for unit types and gold for upgrades, each
  // stored by a click on another entry, then Ctrl+S over the map itself.
  void ranksmithRun(const std::string &map, const std::vector<std::pair<int, const char *>> &units,
                    const std::vector<std::pair<int, const char *>> &upgrades) {
    vcl::testing::ScriptedUser &runUser = newRun();
    Application->SetCommandLine({"Ranksmith", map});
    Application->SetTitle("Ranksmith-Win");
    Application->CreateForm(ranksmith::war2form);
    ranksmith::Twar2form *f = ranksmith::war2form;
    f->Show();
    ranksmith::createRanksmithWindows();
    for (const auto &[unit, hitPoints] : units) {
      runUser.Select(f->ListBox1, unit);
      runUser.Retype(f->e_hp, hitPoints);
      runUser.Select(f->ListBox1, unit + 1);
    }
    if (!upgrades.empty()) {
      QTest::keyClick(f->e_hp->Widget(), Qt::Key_F7);
      ASSERT_TRUE(ranksmith::upgradeform->Visible());
      for (const auto &[upgrade, gold] : upgrades) {
        runUser.Select(ranksmith::upgradeform->upgradelist, upgrade);
        runUser.Retype(ranksmith::upgradeform->u_cgold, gold);
      }
      QTest::keyClick(ranksmith::upgradeform->u_cgold->Widget(), Qt::Key_Escape);
    }
    EXPECT_TRUE(f->Usedefaultdata->Checked());
    EXPECT_TRUE(f->Defaultupgrade->Checked());
    runUser.AnswerOfferedFile().AnswerOk().AnswerOk(); // the map itself, overwritten; the note
    QTest::keyClick(f->e_hp->Widget(), Qt::Key_S, Qt::ControlModifier);
    const auto texts = runBoxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.back().rfind("Your edits to the ", 0), 0u) << texts.back();
  }

  // One Statwright run on the map: hit points typed for unit types, then File > Save.
  void statwrightRun(const std::string &map,
                     const std::vector<std::pair<int, const char *>> &units) {
    vcl::testing::ScriptedUser &runUser = newRun();
    Start();
    runUser.AnswerFile(map);
    ClickMenuWithMouse(frmMain->Open1);
    for (const auto &[unit, hitPoints] : units) {
      ClickEntry(unit);
      selectAndType(frmMain->HP, hitPoints);
    }
    runUser.AnswerOk().AnswerOk();
    ClickMenuWithMouse(frmMain->Save2);
    const auto texts = runBoxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "Updated PUD UDTA succesfully saved!");
    EXPECT_EQ(texts.back().rfind("This map uses the game's own unit data", 0), 0u) << texts.back();
  }

  std::unique_ptr<vcl::testing::ScriptedUser> run_;

  void run(const char *program, const std::string &map, int unit, const char *hitPoints) {
    if (program == Ranksmith)
      ranksmithRun(map, {{unit, hitPoints}}, {});
    else
      statwrightRun(map, {{unit, hitPoints}});
  }
};

// Two runs, each editing the hit points of one unit type: the second keeps word 1, in every
// order of the two programs and at both table offsets.
TEST_F(DefaultDataSessionsTest, TheUnitWordStaysOneThroughTwoRunsInEveryOrder) {
  const std::pair<const char *, const char *> orders[] = {{Ranksmith, Ranksmith},
                                                          {Statwright, Ranksmith},
                                                          {Statwright, Statwright},
                                                          {Ranksmith, Statwright}};
  for (PudLayout layout : {PudLayout::EraOnly, PudLayout::EraThenErax})
    for (const auto &[first, second] : orders) {
      const std::size_t unitData = fixtures::udtaHeaderOffset(layout) + 8;
      SCOPED_TRACE(::testing::Message()
                   << first << " then " << second << ", tables at " << unitData + 2);
      const std::string map =
          put("map.pud", fixtures::buildPud(fixtures::defaultDataRecipe(layout, 5950)));
      run(first, map, 2, "300");
      EXPECT_EQ(le::u16(bytes(map), unitData), 1u) << "after the first run";
      run(second, map, 5, "400");
      const Bytes after = bytes(map);
      EXPECT_EQ(le::u16(after, unitData), 1u);
      EXPECT_EQ(le::u16(after, unitData + HitPoints + 2 * 2), 300u);
      EXPECT_EQ(le::u16(after, unitData + HitPoints + 2 * 5), 400u);
      EXPECT_EQ(le::u16(after, unitData + HitPoints + 2 * 3), 0u);
    }
}

// Upgrade gold edited in two Ranksmith runs keeps the upgrade word; so it does with a
// Statwright run of a unit edit between them.
TEST_F(DefaultDataSessionsTest, TheUpgradeWordStaysOneThroughRunsOfEitherProgram) {
  const fixtures::PudRecipe recipe = fixtures::defaultDataRecipe();
  const std::size_t unitData = fixtures::udtaHeaderOffset(recipe.layout) + 8;
  const std::size_t upgradeData = unitData + recipe.udtaLength + 8;
  for (bool statwrightBetween : {false, true}) {
    SCOPED_TRACE(statwrightBetween ? "Statwright between" : "Ranksmith twice");
    const std::string map = put("map.pud", fixtures::buildPud(recipe));
    ranksmithRun(map, {}, {{1, "250"}});
    if (statwrightBetween)
      statwrightRun(map, {{4, "500"}});
    ranksmithRun(map, {}, {{3, "350"}});
    const Bytes after = bytes(map);
    EXPECT_EQ(le::u16(after, upgradeData), 1u);
    EXPECT_EQ(le::u16(after, upgradeData + UpgradeGold + 2 * 1), 250u);
    EXPECT_EQ(le::u16(after, upgradeData + UpgradeGold + 2 * 3), 350u);
    EXPECT_EQ(le::u16(after, unitData), 1u);
  }
}

} // namespace
