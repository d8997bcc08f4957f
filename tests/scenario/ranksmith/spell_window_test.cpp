/*
 * Tests the spell page of the allow window: the list order, when a tick is written into the
 * scenario, and what the All, None and Default buttons write. Each test fills the allow words
 * through the support helpers, keeps a copy from AllowWords(), drives the window with the scripted
 * user or with Qt's own mouse and key events, and compares the words again. At(set, slot) picks
 * one word of that copy, where a slot is the player index from 0, so "Player 3" is slot 2. A tick
 * changes nothing until another spell or player is chosen, which stores the boxes under the spell
 * shown before.
 */
#include "allow_test_support.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace allow_test;
using ranksmith::AllowForm;
using war2::AllowSet;

// List rows follow bit order, so these are both the row of the spell and its bit: row 5 is
// "fireball" and row 6 is "slow" in the list checked below.
constexpr std::uint8_t Fireball = 5, Slow = 6;

class SpellWindowTest : public AllowWindowTest {};

TEST_F(SpellWindowTest, TickedSpellIsStoredWhenAnotherSpellIsChosenAndShownAgain) {
  FillPattern();
  war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  // Clears Fireball's at-start bit for slot 2, so the box starts unticked and the later store has
  // a bit to set.
  allow.setBit(AllowSet::SpellsAtStart, 2, Fireball, false);
  const Words before = AllowWords();

  Open(AllowForm);
  user.Choose(AllowForm->PlayerList, "Player 3");
  user.Select(AllowForm->SpellList, Fireball);
  EXPECT_FALSE(AllowForm->sp_start->Checked());
  user.Click(AllowForm->sp_start);
  EXPECT_EQ(AllowWords(), before) << "a tick alone stores nothing";

  user.Select(AllowForm->SpellList, Slow);
  Words expected = before;
  // Storing Fireball sets bit 5, that is 0x20, in slot 2's at-start word, and changes nothing
  // else.
  expected[At(AllowSet::SpellsAtStart, 2)] |= 1u << Fireball;
  EXPECT_EQ(AllowWords(), expected);
  EXPECT_EQ(AllowForm->sp_start->Checked(), allow.bit(AllowSet::SpellsAtStart, 2, Slow));
  EXPECT_EQ(AllowForm->sp_allowed->Checked(), allow.bit(AllowSet::SpellsAllowed, 2, Slow));

  user.Select(AllowForm->SpellList, Fireball);
  EXPECT_TRUE(AllowForm->sp_start->Checked());
  EXPECT_EQ(AllowWords(), expected);
}

// The same with Qt's mouse and key events: a press dragged from one spell to
// the next shows and edits the spell where it ends; Ctrl+click keeps it.
TEST_F(SpellWindowTest, TheSpellWhereAMouseDragEndsIsTheOneEdited) {
  FillPattern();
  war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  allow.setBit(AllowSet::SpellsAtStart, 0, Slow, false);
  const Words before = AllowWords();
  Open(AllowForm);
  auto *list = static_cast<QListWidget *>(AllowForm->SpellList->Widget());
  // Centre of a row in viewport coordinates, so each press, move and release lands on that entry.
  const auto at = [list](int row) { return list->visualItemRect(list->item(row)).center(); };
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at(Fireball));
  QTest::mouseMove(list->viewport(), at(Slow));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at(Slow));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at(Slow));
  EXPECT_EQ(AllowForm->SpellList->ItemIndex(), Slow);
  // A click inside the check box's own widget toggles it. The assert confirms that the click took
  // effect.
  QTest::mouseClick(AllowForm->sp_start->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
  ASSERT_TRUE(AllowForm->sp_start->Checked());
  QTest::keyClick(list, Qt::Key_Down); // stores the tick
  Words expected = before;
  // Slow is bit 6, so the expected change is 0x40 in slot 0's at-start word.
  expected[At(AllowSet::SpellsAtStart, 0)] |= 1u << Slow;
  EXPECT_EQ(AllowWords(), expected);
}

// No Open call is needed, because the list entries already exist once the window is created.
TEST_F(SpellWindowTest, ListsTheSpellsInBitOrderAndTheEightPlayers) {
  const char *spells[] = {
      "holy vision",   "healing",   "<< NONE >>",   "exorcism",   "flame shield",
      "fireball",      "slow",      "invisbility",  "polymorph",  "blizzard",
      "eye of kilrog", "bloodlust", "<< NONE >>",   "raise dead", "death coil",
      "whirlwind",     "haste",     "unholy armor", "runes",      "death and decay",
  };
  vcl::TStrings &items = AllowForm->SpellList->Items();
  ASSERT_EQ(items.Count(), 20);
  // Row index equals bit number. Rows 2 and 12 are placeholders that still own a bit.
  for (int bit = 0; bit < 20; ++bit)
    EXPECT_EQ(items[bit], spells[bit]) << "bit " << bit;
  vcl::TStrings &players = AllowForm->PlayerList->Items();
  ASSERT_EQ(players.Count(), 8);
  EXPECT_EQ(players[0], "Player 1");
  EXPECT_EQ(players[7], "Player 8");
}

// With no fill, both placeholder boxes start unticked. Choosing spell 0 after each tick stores it.
TEST_F(SpellWindowTest, NoneEntriesStoreTheirOwnBits) {
  Open(AllowForm);
  for (int spell : {2, 12}) {
    user.Select(AllowForm->SpellList, spell);
    ASSERT_FALSE(AllowForm->sp_allowed->Checked());
    user.Click(AllowForm->sp_allowed);
    user.Select(AllowForm->SpellList, 0);
  }
  // Equality with 0x1004 also requires every other bit of slot 0 to be clear at the start.
  EXPECT_EQ(war2::RanksmithState.PudImage.AllowData().get(AllowSet::SpellsAllowed, 0),
            (1u << 2) | (1u << 12));

  // Unticking row 12 and then choosing row 2 stores the clear bit, which leaves only 0x4.
  user.Select(AllowForm->SpellList, 12);
  user.Click(AllowForm->sp_allowed);
  user.Select(AllowForm->SpellList, 2);
  EXPECT_EQ(war2::RanksmithState.PudImage.AllowData().get(AllowSet::SpellsAllowed, 0), 1u << 2);
}

TEST_F(SpellWindowTest, ChoosingAnotherPlayerStoresUnderThePreviousOneAndReturnsToHolyVision) {
  FillPattern();
  Open(AllowForm);
  user.Choose(AllowForm->PlayerList, "Player 2");
  user.Select(AllowForm->SpellList, 9);
  const bool wasAllowed = AllowForm->sp_allowed->Checked();
  user.Click(AllowForm->sp_allowed);
  Words expected = AllowWords();
  // The XOR flips bit 9 of slot 1 whichever way it started. wasAllowed lets the check below
  // confirm the flip.
  expected[At(AllowSet::SpellsAllowed, 1)] ^= 1u << 9;

  // Choosing Player 5 first stores under slot 1, then shows slot 4 with spell 0 chosen. LastPlayer
  // counts from 0, so it reads 4.
  user.Choose(AllowForm->PlayerList, "Player 5");
  EXPECT_EQ(AllowWords(), expected);
  EXPECT_NE(war2::RanksmithState.PudImage.AllowData().bit(AllowSet::SpellsAllowed, 1, 9),
            wasAllowed);
  EXPECT_EQ(AllowForm->SpellList->ItemIndex(), 0);
  EXPECT_EQ(AllowForm->CurrentSpell, 0);
  EXPECT_EQ(ranksmith::war2alow::LastPlayer, 4);
  const war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  EXPECT_EQ(AllowForm->sp_start->Checked(), allow.bit(AllowSet::SpellsAtStart, 4, 0));
  EXPECT_EQ(AllowForm->sp_allowed->Checked(), allow.bit(AllowSet::SpellsAllowed, 4, 0));

  // An edit of "holy vision" goes to the player now chosen, not the old one.
  user.Click(AllowForm->sp_start);
  user.Select(AllowForm->SpellList, 1);
  // 1u is bit 0, holy vision, in the word of the newly chosen slot 4.
  expected[At(AllowSet::SpellsAtStart, 4)] ^= 1u;
  EXPECT_EQ(AllowWords(), expected);
}

// One batch button, found by its name, together with the word it writes and whether it sets or
// clears bits.
struct BatchCase {
  const char *button;
  AllowSet set;
  bool on;
};

// Makes test output name each case by its button.
void PrintTo(const BatchCase &c, std::ostream *os) {
  *os << c.button;
}

class SpellBatchTest : public SpellWindowTest, public ::testing::WithParamInterface<BatchCase> {};

// Bits 0 to 19 of one word of the chosen slot, nothing else.
TEST_P(SpellBatchTest, ChangesTheSpellBitsOfTheChosenSlotOnly) {
  const BatchCase c = GetParam();
  // Two seeds give two different fill patterns, so a button that copies a pattern cannot pass by
  // chance.
  for (std::uint32_t seed : {7u, 8u}) {
    FillPattern(seed);
    const Words before = AllowWords();
    Open(AllowForm);
    user.Choose(AllowForm->PlayerList, "Player 4");
    user.Click(AllowForm->Find<vcl::TButton>(c.button));
    Words expected = before;
    std::uint32_t &word = expected[At(c.set, 3)];
    // The 20 spell bits are 0x000FFFFF. For example, a word of 0x12345678 becomes 0x123FFFFF after
    // All and 0x12300000 after None.
    word = c.on ? (word | 0x000FFFFFu) : (word & 0xFFF00000u);
    EXPECT_EQ(AllowWords(), expected) << c.button << " seed " << seed;
    // After a batch write the boxes show spell 0, which is bit 0 of each of the slot's two words.
    EXPECT_EQ(AllowForm->sp_start->Checked(), (expected[At(AllowSet::SpellsAtStart, 3)] & 1) != 0);
    EXPECT_EQ(AllowForm->sp_allowed->Checked(),
              (expected[At(AllowSet::SpellsAllowed, 3)] & 1) != 0);
    user.Activate(Main);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SpellBatchTest,
                         ::testing::Values(BatchCase{"b_all1", AllowSet::SpellsAllowed, true},
                                           BatchCase{"b_none1", AllowSet::SpellsAllowed, false},
                                           BatchCase{"b_all2", AllowSet::SpellsAtStart, true},
                                           BatchCase{"b_none2", AllowSet::SpellsAtStart, false}),
                         [](const auto &p) { return std::string(p.param.button); });

// Starting from all zeros and from all ones shows that All and None never touch bits 20 to 31.
TEST_F(SpellWindowTest, AllAndNoneKeepBits20To31OfWordsAtTheExtremes) {
  SetAllWords(0);
  Open(AllowForm);
  user.Click(AllowForm->b_all1);
  EXPECT_EQ(war2::RanksmithState.PudImage.AllowData().get(AllowSet::SpellsAllowed, 0), 0x000FFFFFu);
  SetAllWords(0xFFFFFFFFu);
  user.Click(AllowForm->b_none1);
  EXPECT_EQ(war2::RanksmithState.PudImage.AllowData().get(AllowSet::SpellsAllowed, 0), 0xFFF00000u);
}

TEST_F(SpellWindowTest, DefaultWritesBothWholeWordsOfTheChosenSlot) {
  FillPattern();
  const Words before = AllowWords();
  Open(AllowForm);
  user.Choose(AllowForm->PlayerList, "Player 8");
  user.Click(AllowForm->b_def);
  Words expected = before;
  // Bits 5 and 14 are fireball and death coil in the list above. Bit 0 is clear, so the at-start
  // box is unticked.
  expected[At(AllowSet::SpellsAtStart, 7)] = 0x00004020u;
  expected[At(AllowSet::SpellsAllowed, 7)] = 0xFFFFFFFFu;
  EXPECT_EQ(AllowWords(), expected);
  EXPECT_FALSE(AllowForm->sp_start->Checked()); // "holy vision" is not given at start
  EXPECT_TRUE(AllowForm->sp_allowed->Checked());
}

// An untick that has not been stored is dropped: after the batch button the box shows the stored
// bit again, and that bit is still set.
TEST_F(SpellWindowTest, BatchButtonShowsTheStoredValueInPlaceOfAnUnstoredEdit) {
  FillPattern();
  war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  allow.setBit(AllowSet::SpellsAtStart, 0, 3, true);
  Open(AllowForm);
  user.Select(AllowForm->SpellList, 3);
  ASSERT_TRUE(AllowForm->sp_start->Checked());
  user.Click(AllowForm->sp_start);
  user.Click(AllowForm->b_all1);
  EXPECT_TRUE(AllowForm->sp_start->Checked());
  EXPECT_TRUE(allow.bit(AllowSet::SpellsAtStart, 0, 3));
  EXPECT_TRUE(AllowForm->sp_allowed->Checked());
}

} // namespace
