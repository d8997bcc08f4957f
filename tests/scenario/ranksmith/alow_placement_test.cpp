// Maps whose ALOW section stands where other map tools put it (between UDTA and UGRD), and maps
// without ALOW, through Ranksmith's windows and under the test host.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include "common/le_bytes.h"
#include "tools/testhost/scenario_record.h"
#include "tools/testhost/test_host.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <QTest>

using namespace vcl;
using namespace std::chrono_literals;
using war2::AllowSet;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Player 3 (slot 2, human) of the map below: every restriction differs from the defaults.
constexpr std::uint32_t UnitsAllowed = ~((1u << 3) | (1u << 16)); // no knight, no farm
constexpr std::uint32_t SpellsAtStart = (1u << 0) | (1u << 20);   // holy vision, bit 20
constexpr std::uint32_t SpellsAllowed = ~(1u << 1);               // no healing
constexpr std::uint32_t UpgradesAllowed = ~(1u << 2);             // no sword 1

class AlowPlacementTest : public RanksmithTest {
protected:
  ~AlowPlacementTest() override { ::unsetenv("TESSERA_MAPPING_NAME"); }

  static fixtures::PudRecipe alowBeforeUgrd() {
    fixtures::PudRecipe recipe;
    recipe.alowBeforeUgrd = true;
    recipe.units = showableUnitZero();
    recipe.allow = {{AllowSet::UnitsAllowed, 2, UnitsAllowed},
                    {AllowSet::SpellsAtStart, 2, SpellsAtStart},
                    {AllowSet::SpellsAllowed, 2, SpellsAllowed},
                    {AllowSet::UpgradesAllowed, 2, UpgradesAllowed}};
    return recipe;
  }

  // The box of an allowance window that carries the caption.
  static TCheckBox *box(TAllowanceForm *form, const std::string &caption) {
    const auto at =
        std::ranges::find_if(form->Boxes, [&](TCheckBox *b) { return b->Caption() == caption; });
    return at == form->Boxes.end() ? nullptr : *at;
  }

  // Opens each window with its key, chooses Player 3 and reads the boxes that show its
  // restrictions, as "caption: ticked" lines.
  std::vector<std::string> shownForPlayer3(Twar2form *f) {
    std::vector<std::string> shown;
    auto note = [&shown](const std::string &what, TCheckBox *b) {
      shown.push_back(what + ": " + (b ? (b->Checked() ? "yes" : "no") : "missing"));
    };
    struct Window {
      Word key;
      TAllowanceForm *form;
      std::vector<const char *> captions;
    };
    for (const Window &w : {Window{VK_F9, RestForm, {"footman", "knight"}},
                            Window{VK_F10, Buildform, {"farm", "barracks"}}}) {
      user.PressKey(f, w.key);
      user.Choose(w.form->PlayerList, "Player 3");
      for (const char *caption : w.captions)
        note(caption, box(w.form, caption));
      user.PressKey(w.form, VK_ESCAPE);
    }
    user.PressKey(f, VK_F8);
    user.Choose(AllowForm->PlayerList, "Player 3");
    for (const auto &[spell, name] :
         {std::pair{0, "holy vision"}, std::pair{1, "healing"}, std::pair{5, "fireball"}}) {
      user.Select(AllowForm->SpellList, spell);
      note(std::string(name) + " allowed", AllowForm->sp_allowed);
      note(std::string(name) + " at start", AllowForm->sp_start);
    }
    user.PressKey(AllowForm, VK_ESCAPE);
    user.PressKey(f, VK_F7);
    user.Choose(upgradeform->PlayerList, "Player 3");
    for (const auto &[upgrade, name] : {std::pair{0, "sword 1"}, std::pair{4, "arrow 1"}}) {
      user.Select(upgradeform->upgradelist, upgrade);
      note(name, upgradeform->EnabledBox);
    }
    user.Select(upgradeform->upgradelist, 33);
    note("train paladins", upgradeform->EnabledBox);
    note("train paladins at start", upgradeform->up_start);
    user.PressKey(upgradeform, VK_ESCAPE);
    return shown;
  }

  const std::vector<std::string> Player3 = {
      "footman: yes",
      "knight: no",
      "farm: no",
      "barracks: yes",
      "holy vision allowed: yes",
      "holy vision at start: yes",
      "healing allowed: no",
      "healing at start: no",
      "fireball allowed: yes",
      "fireball at start: no",
      "sword 1: no",
      "arrow 1: yes",
      "train paladins: yes",
      "train paladins at start: yes",
  };
};

TEST_F(AlowPlacementTest, RestrictionsOfAMapWithAlowBeforeUgrdShowInEveryWindow) {
  start({writePud("other-tool.pud", alowBeforeUgrd())});
  createRanksmithWindows();
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(war2::RanksmithState.AlowPlace, war2::AlowPlacement::BeforeUgrd);
  EXPECT_EQ(shownForPlayer3(war2form), Player3);
}

// The test host takes the map into its record; the plug-in shows the same restrictions and,
// after only looking, hands back nothing changed.
TEST_F(AlowPlacementTest, UnderTheTestHostTheSameRestrictionsShow) {
  testhost::HostOptions options;
  options.record = testhost::recordFromScenario(fixtures::buildPud(alowBeforeUgrd()));
  testhost::TestHost host(options);
  host.useMappingName();
  const auto before = host.snapshot();
  Twar2form *f = start({"-TesseraPlugIn"});
  createRanksmithWindows();
  EXPECT_EQ(shownForPlayer3(f), Player3);
  user.CloseWindow(f);
  ASSERT_TRUE(host.waitForMessage(WM_PLUGIN_CLOSED, 2s));
  EXPECT_EQ("nothing changed\n",
            testhost::describe(testhost::viewChanges(before, host.snapshot())));
}

// Through Qt's own events: a map without ALOW saved over itself with Ctrl+S and Enter in Qt's
// dialog is the same file; a box unticked in the unit window brings an ALOW section between
// UDTA and UGRD; "Restore default restrictions" (Shift+F8) takes it out again.
TEST_F(AlowPlacementTest, AMapWithoutAlowGainsItOnlyWithRestrictions) {
  fixtures::PudRecipe recipe;
  recipe.layout = fixtures::PudLayout::EraOnly;
  recipe.withAlow = false;
  recipe.units = showableUnitZero();
  recipe.unitUseDefaults = 1;
  recipe.upgradeUseDefaults = 0;
  recipe.tailLength = 500;
  const std::string file = writePud("map.pud", recipe);
  const Bytes input = bytes(file);
  Twar2form *f = start({file});
  createRanksmithWindows();
  QWidget *mainWidget = f->ListBox1->Widget();
  auto saveOver = [&] {
    user.UseRealFileDialogs();
    user.AnswerOfferedFile().AnswerOk();
    QTest::keyClick(mainWidget, Qt::Key_S, Qt::ControlModifier);
    return bytes(file);
  };
  EXPECT_EQ(saveOver(), input);

  user.PressKey(f, VK_F9);
  TCheckBox *knight = box(RestForm, "knight");
  ASSERT_NE(knight, nullptr);
  QTest::mouseClick(knight->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::keyClick(knight->Widget(), Qt::Key_Escape);
  ASSERT_FALSE(RestForm->Visible());
  Bytes alow = fixtures::defaultAlowSection();
  alow[8] = 0xF7; // Player 1's units: bit 3, the knight, cleared
  Bytes expected = input;
  const std::size_t ugrd = fixtures::udtaHeaderOffset(recipe.layout) + 8 + recipe.udtaLength;
  expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(ugrd), alow.begin(), alow.end());
  EXPECT_EQ(saveOver(), expected);

  QTest::keyClick(mainWidget, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(saveOver(), input);
}

// A map of the size limit without ALOW, given restrictions, is not saved: a save would make
// a file that no program opens. The box says why, and the file stays.
TEST_F(AlowPlacementTest, AMapAtTheSizeLimitIsNotSavedLarger) {
  fixtures::PudRecipe recipe;
  recipe.withAlow = false;
  recipe.tailLength = war2::ScenarioSizeLimit - fixtures::buildPud(recipe).size();
  const std::string file = writePud("large.pud", recipe);
  const Bytes input = bytes(file);
  ASSERT_EQ(input.size(), war2::ScenarioSizeLimit);
  Twar2form *f = start({file});
  createRanksmithWindows();
  user.PressKey(f, VK_F9);
  user.Click(box(RestForm, "footman"));
  user.PressKey(RestForm, VK_ESCAPE);
  user.AnswerOfferedFile().AnswerOk().AnswerOk();
  user.PressKey(f, 'S', ssCtrl);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Error);
  EXPECT_EQ(user.LastBox().text, "Cannot save the scenario to " + file +
                                     ": it would be larger than 8388608 bytes, and could not be "
                                     "opened again.");
  EXPECT_EQ(bytes(file), input);
}

} // namespace
