/*
 * Drives the unit window (RestForm) and the building window (Buildform) with the scripted user and
 * checks what they store in the UnitsAllowed words of the shared map image. Each test starts from
 * the state the AllowWindowTest fixture resets, seeds the words with SetAllWords or FillPattern,
 * opens a window, clicks boxes or buttons, and compares an AllowWords snapshot with an expected
 * array built by the same indexing. Box edits are checked only after another player is chosen or
 * the main window is activated. The random-fill tests replace RandomFillSeed, and the fixture's
 * destructor puts back the time-of-day source.
 */
#include "allow_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace allow_test;
using war2::AllowSet;

// Neither range holds bit 31. The unit window has no box for bit 13, but the batch buttons still
// change it because they apply the whole range.
constexpr std::uint32_t UnitRange = 0x00007FFFu;     // bits 0 to 14
constexpr std::uint32_t BuildingRange = 0x7FFF8000u; // bits 15 to 30

// Reads the live image rather than a snapshot, so it shows only what the window has already
// stored.
std::uint32_t Units(unsigned slot) {
  return war2::RanksmithState.PudImage.AllowData().get(AllowSet::UnitsAllowed, slot);
}

// Captions come in box order, so an index found in the result also indexes form->Boxes.
std::vector<std::string> Captions(const ranksmith::TAllowanceForm *form) {
  std::vector<std::string> c;
  for (const auto *box : form->Boxes)
    c.push_back(box->Caption());
  return c;
}

class AllowanceWindowTest : public AllowWindowTest {
protected:
  // True picks the unit window and false the building window, both seen as TAllowanceForm so one
  // test body serves either.
  ranksmith::TAllowanceForm *Window(bool units) {
    return units ? static_cast<ranksmith::TAllowanceForm *>(ranksmith::RestForm)
                 : static_cast<ranksmith::TAllowanceForm *>(ranksmith::Buildform);
  }
};

TEST_F(AllowanceWindowTest, BoxesAndCaptionsFollowTheRaceOfTheChosenSlot) {
  auto &image = war2::RanksmithState.PudImage;
  // Slots 0 and 3 get side 0 and the others get 2, 1 and 200. The window first shows Player 1, so
  // it shows the race 0 captions, and every side other than 0 shows the other list.
  image.SetSides(0, 0);
  image.SetSides(1, 2);
  image.SetSides(2, 1);
  image.SetSides(3, 0);
  image.SetSides(4, 200);

  struct Expect {
    ranksmith::TAllowanceForm *form;
    std::size_t boxes;
    std::vector<std::pair<int, std::string>> race0, other; // box number, caption
  };
  const Expect windows[] = {
      {ranksmith::RestForm,
       14,
       {{0, "footman"}, {6, "oil tanker"}, {12, "gryphon rider"}, {13, "demolition squad"}},
       {{0, "grunt"}, {6, "oil tanker"}, {12, "dragon"}, {13, "sapper"}}},
      {ranksmith::Buildform,
       16,
       {{0, "gryphon aviary"}, {5, "mage tower"}, {14, "blacksmith"}, {15, "shipyard"}},
       {{0, "dragon roost"}, {5, "temple of the damned"}, {14, "blacksmith"}, {15, "shipyard"}}},
  };
  for (const Expect &w : windows) {
    Open(w.form);
    // The last box is named "unit" plus its index in both windows, for example "unit13" in the
    // unit window and "unit15" in the building window.
    ASSERT_EQ(w.form->Boxes.size(), w.boxes);
    EXPECT_EQ(w.form->Find<vcl::TCheckBox>("unit" + std::to_string(w.boxes - 1)),
              w.form->Boxes.back());
    const auto race0 = Captions(w.form);
    for (const auto &[n, caption] : w.race0)
      EXPECT_EQ(race0[static_cast<std::size_t>(n)], caption);

    user.Choose(w.form->PlayerList, "Player 2"); // neutral
    const auto other = Captions(w.form);
    for (const auto &[n, caption] : w.other)
      EXPECT_EQ(other[static_cast<std::size_t>(n)], caption);
    user.Choose(w.form->PlayerList, "Player 3"); // orc
    EXPECT_EQ(Captions(w.form), other);
    user.Choose(w.form->PlayerList, "Player 5"); // any other value
    EXPECT_EQ(Captions(w.form), other);
    user.Choose(w.form->PlayerList, "Player 4");
    EXPECT_EQ(Captions(w.form), race0);
    // Hands focus back to the main window before the next window is checked.
    user.Activate(Main);
  }
}

// Ticking the box captioned with a unit or building, for either race, stores
// that unit's bit.
TEST_F(AllowanceWindowTest, EveryCaptionStoresItsOwnBit) {
  struct Row {
    unsigned bit;
    const char *race0, *other;
  };
  // Bit 13 has no row, so the 14 rows match the unit window's 14 boxes. The 16 building rows below
  // cover bits 15 to 30.
  const Row units[] = {
      {0, "footman", "grunt"},         {1, "peasant", "peon"},
      {2, "ballista", "catapult"},     {3, "knight", "ogre"},
      {4, "archer", "axe thrower"},    {5, "mage", "death knight"},
      {6, "oil tanker", "oil tanker"}, {7, "destroyer", "destroyer"},
      {8, "transport", "transport"},   {9, "battleship", "juggernault"},
      {10, "submarine", "turtle"},     {11, "flying machine", "zeppelin"},
      {12, "gryphon rider", "dragon"}, {14, "demolition squad", "sapper"},
  };
  const Row buildings[] = {
      {15, "gryphon aviary", "dragon roost"},
      {16, "farm", "pig farm"},
      {17, "barracks", "barracks"},
      {18, "lumber mill", "lumber mill"},
      {19, "stables", "ogre mound"},
      {20, "mage tower", "temple of the damned"},
      {21, "foundry", "foundry"},
      {22, "oil refinery", "oil refinery"},
      {23, "gnomish inventor", "goblin alchemist"},
      {24, "church", "altar storms"},
      {25, "tower", "tower"},
      {26, "townhall", "greathall"},
      {27, "keep", "stronghold"},
      {28, "castle", "fortress"},
      {29, "blacksmith", "blacksmith"},
      {30, "shipyard", "shipyard"},
  };
  auto &image = war2::RanksmithState.PudImage;
  image.SetSides(0, 0);
  // Slot 0 is race 0 and slot 1 is not, so each row is found once by each caption list.
  image.SetSides(1, 1);
  for (bool isUnits : {true, false}) {
    auto *form = Window(isUnits);
    const auto rows = isUnits ? std::span<const Row>(units) : std::span<const Row>(buildings);
    for (const Row &row : rows) {
      // Every word is cleared for each row, so the stored word must be exactly the one bit of the
      // ticked box.
      SetAllWords(0);
      Open(form);
      ASSERT_EQ(form->Boxes.size(), rows.size());
      // Ticking and then choosing the other player stores the tick under the slot shown before.
      // For the knight row (bit 3), clicking "knight" and choosing Player 2 gives Units(0) == 8;
      // clicking "ogre" and choosing Player 1 gives Units(1) == 8.
      for (const auto &[slot, caption] : {std::pair{0u, row.race0}, std::pair{1u, row.other}}) {
        const auto captions = Captions(form);
        const auto at = std::find(captions.begin(), captions.end(), caption);
        ASSERT_NE(at, captions.end()) << caption;
        user.Click(form->Boxes[static_cast<std::size_t>(at - captions.begin())]);
        user.Choose(form->PlayerList, slot == 0 ? "Player 2" : "Player 1");
        EXPECT_EQ(Units(slot), 1u << row.bit) << caption;
      }
      user.Activate(Main);
    }
  }
}

TEST_F(AllowanceWindowTest, ChoosingAPlayerStoresTheBoxesUnderThePreviousOne) {
  FillPattern();
  war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  // Setting bit 0 of slot 0 makes the footman box start ticked, so the click below unticks it.
  allow.setBit(AllowSet::UnitsAllowed, 0, 0, true);
  war2::RanksmithState.PudImage.SetSides(1, 1);
  Open(ranksmith::RestForm);
  ASSERT_EQ(ranksmith::RestForm->Boxes[0]->Caption(), "footman");
  ASSERT_TRUE(ranksmith::RestForm->Boxes[0]->Checked());
  user.Click(ranksmith::RestForm->Boxes[0]);
  // The snapshot is taken before the choice stores anything, so the expected words differ from it
  // only in bit 0 of slot 0.
  Words expected = AllowWords();
  expected[At(AllowSet::UnitsAllowed, 0)] &= ~1u;

  user.Choose(ranksmith::RestForm->PlayerList, "Player 2");
  EXPECT_EQ(AllowWords(), expected);
  EXPECT_EQ(ranksmith::RestForm->LastPlayer, 1);
  EXPECT_EQ(ranksmith::RestForm->Boxes[0]->Caption(), "grunt");
  for (std::size_t i = 0; i < ranksmith::RestForm->Boxes.size(); ++i) {
    // Boxes 0 to 12 map to bits 0 to 12, and box 13 maps to bit 14 because bit 13 has no box.
    const unsigned bit = i < 13 ? static_cast<unsigned>(i) : 14u;
    EXPECT_EQ(ranksmith::RestForm->Boxes[i]->Checked(), allow.bit(AllowSet::UnitsAllowed, 1, bit))
        << "box " << i;
  }
}

// Ticking and unticking every box of every slot reaches exactly the boxes'
// bits: never bit 13 or 31, never the other window's range.
TEST_F(AllowanceWindowTest, BoxesStoreOnlyTheirOwnBits) {
  for (bool units : {true, false}) {
    for (std::uint32_t start : {0u, 0xFFFFFFFFu}) {
      SetAllWords(start);
      auto *form = Open(Window(units));
      // Each box of slots 0 to 7 is clicked once, so each stored word is flipped in exactly the
      // window's box bits. For units from 0, that gives 0x7FFF & ~0x2000 = 0x5FFF, while slots 8
      // to 15 and the other sets keep their start value.
      for (int player = 0; player < 8; ++player) {
        user.Choose(form->PlayerList, player);
        for (auto *box : form->Boxes)
          user.Click(box);
      }
      user.Activate(Main);
      const std::uint32_t boxBits = units ? (UnitRange & ~(1u << 13)) : BuildingRange;
      Words expected{};
      expected.fill(start);
      for (unsigned p = 0; p < 8; ++p)
        expected[At(AllowSet::UnitsAllowed, p)] = start ^ boxBits;
      EXPECT_EQ(AllowWords(), expected) << (units ? "units" : "buildings") << " from " << start;
    }
  }
}

// units picks the window, global says whether all slots 0 to 7 or only the chosen slot change, and
// on says whether the range is set or cleared.
struct BatchCase {
  bool units;
  const char *button;
  bool global;
  bool on;
};

// Google Test uses this to print the parameter in failure messages.
void PrintTo(const BatchCase &c, std::ostream *os) {
  *os << (c.units ? "units " : "buildings ") << c.button;
}

class AllowanceBatchTest : public AllowanceWindowTest,
                           public ::testing::WithParamInterface<BatchCase> {};

TEST_P(AllowanceBatchTest, ChangesTheWindowsRangeOfItsSlotsOnly) {
  const BatchCase c = GetParam();
  const std::uint32_t range = c.units ? UnitRange : BuildingRange;
  for (std::uint32_t seed : {7u, 8u}) {
    FillPattern(seed);
    const Words before = AllowWords();
    auto *form = Open(Window(c.units));
    // Player 6 is slot 5, the only slot a local button may change. A global button changes slots 0
    // to 7, and both leave bits outside the window's range as the pattern left them.
    user.Choose(form->PlayerList, "Player 6");
    user.Click(form->Find<vcl::TButton>(c.button));
    Words expected = before;
    for (unsigned p = 0; p < 8; ++p) {
      if (!c.global && p != 5)
        continue;
      std::uint32_t &w = expected[At(AllowSet::UnitsAllowed, p)];
      w = c.on ? (w | range) : (w & ~range);
    }
    EXPECT_EQ(AllowWords(), expected) << c.button << " seed " << seed;
    const std::uint32_t shown = expected[At(AllowSet::UnitsAllowed, 5)];
    // Boxes are reread from the stored word of slot 5, where the whole range was just set or
    // cleared, so the first and last boxes follow c.on.
    EXPECT_EQ(form->Boxes[0]->Checked(), c.on);
    EXPECT_EQ(form->Boxes.back()->Checked(), (shown & (c.units ? 1u << 14 : 1u << 30)) != 0);
    user.Activate(Main);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, AllowanceBatchTest,
                         ::testing::Values(BatchCase{true, "b_all2g", true, true},
                                           BatchCase{true, "b_none2g", true, false},
                                           BatchCase{true, "b_all2l", false, true},
                                           BatchCase{true, "b_none2l", false, false},
                                           BatchCase{false, "b_all2g", true, true},
                                           BatchCase{false, "b_none2g", true, false},
                                           BatchCase{false, "b_all2l", false, true},
                                           BatchCase{false, "b_none2l", false, false}),
                         [](const auto &p) {
                           return std::string(p.param.units ? "units_" : "buildings_") +
                                  p.param.button;
                         });

TEST_F(AllowanceWindowTest, BatchButtonSupersedesAnUnstoredEdit) {
  SetAllWords(0);
  Open(ranksmith::RestForm);
  // Box 3 is the knight, ticked here from an all-clear word. The local clear below must untick it,
  // and after activating Main the stored word must still be 0.
  user.Click(ranksmith::RestForm->Boxes[3]);
  user.Click(ranksmith::RestForm->b_none2l);
  EXPECT_FALSE(ranksmith::RestForm->Boxes[3]->Checked());
  user.Activate(Main);
  EXPECT_EQ(Units(0), 0u);
}

class RandomFillTest : public AllowanceWindowTest {
protected:
  // Every click takes the next seed.
  void SeedFrom(std::uint32_t first) {
    // With 20 clicks starting at 100, the fill sees seeds 100 to 119 in turn.
    ranksmith::RandomFillSeed = [next = first]() mutable { return next++; };
  }
};

TEST_F(RandomFillTest, StaysInsideTheRangeAndTheSlotsItReaches) {
  for (bool units : {true, false}) {
    const std::uint32_t range = units ? UnitRange : BuildingRange;
    for (const char *button : {"b_rnd1", "b_rnd2"}) {
      FillPattern();
      const Words before = AllowWords();
      SeedFrom(100);
      auto *form = Open(Window(units));
      // Player 3 is slot 2, the only slot b_rnd2 may change. b_rnd1 reaches slots 0 to 7.
      user.Choose(form->PlayerList, "Player 3");
      bool changed = false;
      for (int click = 0; click < 20; ++click)
        user.Click(form->Find<vcl::TButton>(button));
      const Words after = AllowWords();
      for (std::size_t i = 0; i < after.size(); ++i) {
        // The test takes indices 0 to 7 as the UnitsAllowed words of slots 0 to 7. In reached
        // words only bits outside the range must stay the same; every other word must match in
        // full.
        const bool reached = i < 8 && (std::string(button) == "b_rnd1" || i == 2);
        const std::uint32_t mask = reached ? ~range : 0xFFFFFFFFu;
        EXPECT_EQ(after[i] & mask, before[i] & mask) << button << " word " << i;
        changed = changed || after[i] != before[i];
      }
      EXPECT_TRUE(changed) << button;
      const std::uint32_t shown = after[At(AllowSet::UnitsAllowed, 2)];
      // Box 0 shows bit 0 or bit 15 of slot 2's stored word, depending on the window.
      EXPECT_EQ(form->Boxes[0]->Checked(), (shown & (units ? 1u : 1u << 15)) != 0);
      user.Activate(Main);
    }
  }
}

TEST_F(RandomFillTest, SeedsAfreshAtEveryClick) {
  // The seed is the same at both clicks, so equal results from all-clear and all-set words mean
  // each click reseeds and sets every bit in range without regard to the old word.
  ranksmith::RandomFillSeed = [] { return 12345u; };
  Open(ranksmith::Buildform);
  SetAllWords(0);
  user.Click(ranksmith::Buildform->b_rnd1);
  const Words fromZero = AllowWords();
  SetAllWords(0xFFFFFFFFu);
  user.Click(ranksmith::Buildform->b_rnd1);
  const Words fromOnes = AllowWords();
  for (unsigned p = 0; p < 8; ++p)
    EXPECT_EQ(fromZero[p] & BuildingRange, fromOnes[p] & BuildingRange) << "slot " << p;
}

// Over many seeded fills each bit comes out set two times in three, from words
// that were clear and from words that were set alike.
TEST_F(RandomFillTest, SetsBitsTwoTimesInThree) {
  for (bool units : {true, false}) {
    // The unit span includes bit 13, so the fill is expected to reach it even though no box shows
    // it.
    const unsigned first = units ? 0 : 15, last = units ? 14 : 30;
    constexpr int Fills = 150;
    std::vector<int> perBit(32, 0);
    int fromClear = 0, fromSet = 0;
    SeedFrom(1);
    auto *form = Open(Window(units));
    for (int fill = 0; fill < Fills; ++fill) {
      const bool startSet = fill % 2 == 1;
      // Fills alternate between all clear and all set, 75 of each, with seeds 1 to 150.
      SetAllWords(startSet ? 0xFFFFFFFFu : 0u);
      user.Click(form->b_rnd1);
      for (unsigned p = 0; p < 8; ++p)
        for (unsigned bit = first; bit <= last; ++bit) {
          const int set = static_cast<int>((Units(p) >> bit) & 1u);
          perBit[bit] += set;
          (startSet ? fromSet : fromClear) += set;
        }
    }
    const double bits = last - first + 1;
    for (unsigned bit = first; bit <= last; ++bit)
      EXPECT_NEAR(perBit[bit] / (8.0 * Fills), 2.0 / 3.0, 0.08) << "bit " << bit;
    // Half the fills times 8 slots times the span gives 4 * Fills * bits samples. For units, 4 *
    // 150 * 15 = 9000, checked within 0.03.
    EXPECT_NEAR(fromClear / (4.0 * Fills * bits), 2.0 / 3.0, 0.03);
    EXPECT_NEAR(fromSet / (4.0 * Fills * bits), 2.0 / 3.0, 0.03);
    user.Activate(Main);
  }
}

} // namespace
