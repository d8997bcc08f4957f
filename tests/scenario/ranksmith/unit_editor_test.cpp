// The unit editor of the main window, driven as the user does.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

using namespace vcl;
using war2::UnitField;

namespace {

// One row of the entry check: the member pointer picks the edit box on the form, before is written
// into unit 0 while another unit is shown, typed replaces the box text, and after is what unit 0
// holds once it is left again.
struct EntryCase {
  TEdit *Twar2form::*edit;
  UnitField field;
  std::uint32_t before;
  std::string typed;
  std::uint32_t after;
};

class UnitEditorTest : public RanksmithTest {};

// The rows set out the entry rules. Leading spaces are accepted but trailing ones are not, $ reads
// hexadecimal so $1F gives 31, and a + sign is allowed. Empty, non-numeric or out-of-range text
// keeps the old value. Ranges differ by field: 0 is refused for SightRange, BuildTime and
// HumanReactRange yet stored for ComputerReactRange. Cost boxes store a tenth: 2559 stores 255, 9
// and -9 store 0, while 2560 and -10 keep 40.
TEST_F(UnitEditorTest, NumberEntryRulesStoreOrKeepTheValue) {
  const std::vector<EntryCase> cases{
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "  12", 12},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "12 ", 100},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "", 100},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "$1F", 31},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "+5", 5},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "abc", 100},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "32000", 32000},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "32001", 100},
      {&Twar2form::e_hp, UnitField::HitPoints, 100, "-1", 100},
      {&Twar2form::e_sight, UnitField::SightRange, 3, "0", 3},
      {&Twar2form::e_sight, UnitField::SightRange, 3, "9", 9},
      {&Twar2form::e_sight, UnitField::SightRange, 3, "10", 3},
      {&Twar2form::e_ctime, UnitField::BuildTime, 60, "0", 60},
      {&Twar2form::e_react, UnitField::HumanReactRange, 6, "0", 6},
      {&Twar2form::e_CPUreact, UnitField::ComputerReactRange, 6, "0", 0},
      {&Twar2form::e_CPUreact, UnitField::ComputerReactRange, 6, "129", 6},
      {&Twar2form::e_sizey, UnitField::TileSizeHeight, 1, "128", 128},
      {&Twar2form::e_boxx, UnitField::BoxSizeWidth, 31, "256", 31},
      {&Twar2form::e_pts, UnitField::ScoreValue, 50, "$7D00", 32000},
      {&Twar2form::e_frame, UnitField::OverlapFrame, 4, "255", 255},
      {&Twar2form::e_cgold, UnitField::GoldCost, 40, "2559", 255},
      {&Twar2form::e_cgold, UnitField::GoldCost, 40, "9", 0},
      {&Twar2form::e_cwood, UnitField::LumberCost, 40, "-9", 0},
      {&Twar2form::e_coil, UnitField::OilCost, 40, "2560", 40},
      {&Twar2form::e_cgold, UnitField::GoldCost, 40, "-10", 40},
      {&Twar2form::e_cgold, UnitField::GoldCost, 40, "gold", 40},
      {&Twar2form::e_cgold, UnitField::GoldCost, 40, "", 40},
  };
  Twar2form *f = startWith({});
  for (const auto &c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\" into " + (f->*c.edit)->Name());
    // Unit 0 is written while unit 1 is shown, so that choosing unit 0 next loads the written
    // value into the box.
    pick(1);
    setStored(c.field, 0, c.before);
    pick(0);
    user.Retype(f->*c.edit, c.typed);
    // Leaving unit 0 is what stores the typed text; the check then reads unit 0's stored field.
    pick(1);
    EXPECT_EQ(stored(c.field, 0), c.after);
  }
}

// 2559 stores 255, and showing unit 0 again after leaving it displays 255 × 10 = 2550, so the last
// digit typed is lost.
TEST_F(UnitEditorTest, CostIsShownTimesTen) {
  Twar2form *f = startWith({});
  user.Retype(f->e_cgold, "2559");
  pick(1);
  pick(0);
  EXPECT_EQ(f->e_cgold->Text(), "2550");
}

// Numbers the boxes would refuse if typed, such as 40000 hit points or a sight range of 0, are
// shown and stored back unchanged, as are the CanTarget and Flags words, while list and box fields
// whose value has no item lose it.
TEST_F(UnitEditorTest, ValuesBeyondTheControlsSurviveShowAndStore) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::HitPoints, 0, 40000},     {UnitField::SightRange, 0, 0},
                  {UnitField::CanTarget, 0, 0xFA},      {UnitField::Flags, 0, 0xA5A5A5A5},
                  {UnitField::Missile, 2, 200},         {UnitField::UnitType, 2, 3},
                  {UnitField::RightButtonAction, 2, 7}, {UnitField::HasMagic, 2, 2},
                  {UnitField::RightButtonAction, 4, 0}};
  Twar2form *f = startWith(recipe);
  EXPECT_EQ(f->e_hp->Text(), "40000");
  EXPECT_EQ(f->e_sight->Text(), "0");
  pick(1);
  EXPECT_EQ(stored(UnitField::HitPoints, 0), 40000u);
  EXPECT_EQ(stored(UnitField::SightRange, 0), 0u);
  EXPECT_EQ(stored(UnitField::CanTarget, 0), 0xFAu);
  EXPECT_EQ(stored(UnitField::Flags, 0), 0xA5A5A5A5u);

  // Missile 200, UnitType 3 and RightButtonAction 7 match no list item here, so each list shows no
  // selection, and HasMagic 2 leaves the box unticked.
  pick(2);
  EXPECT_EQ(f->missilelist->ItemIndex(), -1);
  EXPECT_EQ(f->typelist->ItemIndex(), -1);
  EXPECT_EQ(f->actionlist->ItemIndex(), -1);
  EXPECT_FALSE(f->f1_magic->Checked());
  // Choosing unit 4 has stored unit 2; unit 4's action 0 also shows as no selection.
  pick(4);
  EXPECT_EQ(f->actionlist->ItemIndex(), -1);
  // Choosing unit 0 stores unit 4. Unit 2 now holds what its empty selections stored: 255 for
  // Missile and UnitType, and 0 for RightButtonAction and HasMagic.
  pick(0);
  EXPECT_EQ(stored(UnitField::Missile, 2), 255u);
  EXPECT_EQ(stored(UnitField::UnitType, 2), 255u);
  EXPECT_EQ(stored(UnitField::RightButtonAction, 2), 0u);
  EXPECT_EQ(stored(UnitField::RightButtonAction, 4), 0u);
  EXPECT_EQ(stored(UnitField::HasMagic, 2), 0u);
}

TEST_F(UnitEditorTest, ATickedBoxChangesOnlyItsOwnBit) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::CanTarget, 0, 0xFA}, {UnitField::Flags, 0, 0xA5A5A5A5}};
  Twar2form *f = startWith(recipe);
  // 0xFA has bit 1 set and bits 0 and 2 clear, so only the sea box starts ticked.
  EXPECT_FALSE(f->f1_land->Checked());
  EXPECT_TRUE(f->f1_sea->Checked());
  EXPECT_FALSE(f->f1_air->Checked());
  user.Click(f->f1_land);
  user.Click(f->f1_sea);
  user.Click(f->Find<TCheckBox>("f2_00"));
  user.Click(f->Find<TCheckBox>("f2_30"));
  pick(1);
  // The land and sea clicks flip bits 0 and 1 of 0xFA to give 0xF9. f2_00 clears the set bit 0 of
  // 0xA5A5A5A5 and f2_30 sets its clear bit 30; every other bit stays as loaded.
  EXPECT_EQ(stored(UnitField::CanTarget, 0), 0xF9u);
  EXPECT_EQ(stored(UnitField::Flags, 0), 0xA5A5A5A4u | (1u << 30));
}

TEST_F(UnitEditorTest, FlagBoxesStandInFourColumnsOfEight) {
  Twar2form *f = startWith({});
  // Finds the box named f2_ followed by the bit in two digits, bit 7 giving f2_07.
  auto box = [f](unsigned bit) {
    char name[8];
    std::snprintf(name, sizeof name, "f2_%02u", bit);
    return f->Find<TCheckBox>(name);
  };
  for (unsigned bit = 0; bit < 32; ++bit)
    ASSERT_NE(box(bit), nullptr) << bit;
  // Bit b sits in column b / 8 and row b % 8, so bit 19 shares its Left with bit 16 and its Top
  // with bit 3.
  for (unsigned bit = 0; bit < 32; ++bit) {
    EXPECT_EQ(box(bit)->Left(), box(bit / 8 * 8)->Left()) << bit;
    EXPECT_EQ(box(bit)->Top(), box(bit % 8)->Top()) << bit;
  }
  // Rows run downward and columns rightward, so the columns hold bits 0–7, 8–15, 16–23 and 24–31
  // from left to right.
  for (unsigned i = 1; i < 8; ++i)
    EXPECT_GT(box(i)->Top(), box(i - 1)->Top()) << i;
  for (unsigned c = 1; c < 4; ++c)
    EXPECT_GT(box(c * 8)->Left(), box(c * 8 - 8)->Left()) << c;
  // The captions are checked exactly as the form spells them.
  EXPECT_EQ(box(13)->Caption(), "UNUSED");
  EXPECT_EQ(box(2)->Caption(), "Explosing death");
}

// Unit 57 has an action entry, so the list is enabled and shows the stored action 3 as item 2. For
// 58, 60 and 109 the list is disabled with no selection.
TEST_F(UnitEditorTest, HighUnitTypesHaveNoRightButtonAction) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::ScoreValue, 0, 0x1234}, {UnitField::RightButtonAction, 57, 3}};
  Twar2form *f = startWith(recipe);
  pick(57);
  EXPECT_TRUE(f->actionlist->Enabled());
  EXPECT_EQ(f->actionlist->ItemIndex(), 2);
  for (unsigned unit : {58u, 60u, 109u}) {
    pick(unit);
    EXPECT_FALSE(f->actionlist->Enabled()) << unit;
    EXPECT_EQ(f->actionlist->ItemIndex(), -1) << unit;
  }
  // Leaving unit 58 must store no action, because its entry would be the first byte of unit 0's
  // ScoreValue. 0x1234 surviving shows nothing was written there, and unit 0 enables the list
  // again.
  pick(58);
  pick(0);
  EXPECT_EQ(stored(UnitField::ScoreValue, 0), 0x1234u);
  EXPECT_TRUE(f->actionlist->Enabled());
}

// Scrolling over the lists while the unit list has the focus changes nothing that is stored.
TEST_F(UnitEditorTest, TheWheelOverAListWithoutTheFocusChangesNothing) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::Missile, 3, 5},
                  {UnitField::UnitType, 3, 0},
                  {UnitField::RightButtonAction, 3, 2}};
  Twar2form *f = startWith(recipe);
  pick(3);
  // The unit list keeps the focus, so each wheel turn falls on a list without it; choosing unit 4
  // then stores unit 3, whose three values must be unchanged.
  for (TComboBox *list : {f->missilelist, f->typelist, f->actionlist})
    user.TurnWheel(list, -1);
  pick(4);
  EXPECT_EQ(stored(UnitField::Missile, 3), 5u);
  EXPECT_EQ(stored(UnitField::UnitType, 3), 0u);
  EXPECT_EQ(stored(UnitField::RightButtonAction, 3), 2u);
}

TEST_F(UnitEditorTest, StoreAndPasteCopyTheRightButtonActionOnlyWhereItExists) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::RightButtonAction, 57, 5}, {UnitField::RightButtonAction, 3, 2},
                  {UnitField::HitPoints, 57, 777},       {UnitField::OverlapFrame, 57, 9},
                  {UnitField::OverlapFrame, 3, 1},       {UnitField::HitPoints, 60, 555},
                  {UnitField::ScoreValue, 0, 0x4321}};
  Twar2form *f = startWith(recipe);

  // With nothing stored yet, Shift+Insert leaves unit 3's action and hit points as they were.
  pick(3);
  const auto hpBefore = stored(UnitField::HitPoints, 3);
  user.PressKey(f, VK_INSERT, ssShift); // paste before any store
  EXPECT_EQ(stored(UnitField::RightButtonAction, 3), 2u);
  EXPECT_EQ(stored(UnitField::HitPoints, 3), hpBefore);

  // Ctrl+Insert stores unit 57 and Shift+Insert pastes it onto unit 3. Action 5 and hit points 777
  // are copied and shown at once, while unit 3 keeps its own OverlapFrame 1 rather than 9.
  pick(57);
  user.PressKey(f, VK_INSERT, ssCtrl);
  pick(3);
  user.PressKey(f, VK_INSERT, ssShift);
  EXPECT_EQ(stored(UnitField::RightButtonAction, 3), 5u);
  EXPECT_EQ(stored(UnitField::HitPoints, 3), 777u);
  EXPECT_EQ(f->e_hp->Text(), "777");
  EXPECT_EQ(stored(UnitField::OverlapFrame, 3), 1u);

  // Unit 60 has no action entry, so pasting it onto unit 3 writes action 0 along with its hit
  // points 555.
  pick(60);
  user.PressKey(f, VK_INSERT, ssCtrl);
  pick(3);
  user.PressKey(f, VK_INSERT, ssShift);
  EXPECT_EQ(stored(UnitField::RightButtonAction, 3), 0u);
  EXPECT_EQ(stored(UnitField::HitPoints, 3), 555u);

  // Pasting unit 57 onto unit 58 copies the hit points but writes no action, so unit 0's
  // ScoreValue stays 0x4321.
  pick(57);
  user.PressKey(f, VK_INSERT, ssCtrl);
  pick(58); // its action entry would be the first byte of unit 0's score
  user.PressKey(f, VK_INSERT, ssShift);
  EXPECT_EQ(stored(UnitField::HitPoints, 58), 777u);
  EXPECT_EQ(stored(UnitField::ScoreValue, 0), 0x4321u);
}

// The typed 99 is only in the box, so Ctrl+Insert takes the stored 60. Leaving unit 0 afterwards
// stores 99 there, but the clip already holds 60 and pastes that onto unit 1.
TEST_F(UnitEditorTest, StoreCopiesWhatIsStoredNotWhatIsTyped) {
  fixtures::PudRecipe recipe;
  recipe.units = {{UnitField::HitPoints, 0, 60}};
  Twar2form *f = startWith(recipe);
  user.Retype(f->e_hp, "99");
  user.PressKey(f, VK_INSERT, ssCtrl);
  pick(1);
  user.PressKey(f, VK_INSERT, ssShift);
  EXPECT_EQ(stored(UnitField::HitPoints, 1), 60u);
}

// Each control of the unit editor lands at its own raw offset in the unit data: typed or
// ticked, stored by choosing another unit, read back from the bytes of unit 7.
TEST_F(UnitEditorTest, EveryControlStoresAtItsOwnOffset) {
  // Unit 7's bytes are written directly in the image, and choosing unit 8 around each edit loads
  // and stores unit 7 through the form.
  constexpr unsigned Unit = 7;
  struct Row {
    TEdit *Twar2form::*edit;      // or
    TCheckBox *Twar2form::*check; // ticked from unticked
    const char *typed;
    std::size_t table; // offset of the table in the unit data
    std::size_t entry; // bytes per unit
    std::size_t width; // 1 or 2 bytes
    // The raw value read back: the typed number for edits, 1 for a box ticked from 0.
    unsigned expected;
  };
  const Row rows[] = {
      {&Twar2form::e_bd, nullptr, "21", 3988, 1, 1, 21},
      {&Twar2form::e_pd, nullptr, "22", 4098, 1, 1, 22},
      {&Twar2form::e_armor, nullptr, "23", 3658, 1, 1, 23},
      {&Twar2form::e_range, nullptr, "24", 3328, 1, 1, 24},
      {&Twar2form::e_decay, nullptr, "25", 4648, 1, 1, 25},
      {&Twar2form::e_prio, nullptr, "26", 3878, 1, 1, 26},
      {&Twar2form::e_annoy, nullptr, "27", 4758, 1, 1, 27},
      {&Twar2form::e_sizex, nullptr, "3", 2448, 4, 2, 3},
      {&Twar2form::e_boxy, nullptr, "29", 2888 + 2, 4, 2, 29},
      {nullptr, &Twar2form::f1_weapon, nullptr, 4208, 1, 1, 1},
      {nullptr, &Twar2form::f1_armor, nullptr, 4318, 1, 1, 1},
      {nullptr, &Twar2form::f1_multi, nullptr, 3768, 1, 1, 1},
  };
  Twar2form *f = startWith({});
  auto raw = [](std::size_t offset, std::size_t width) -> unsigned {
    le::ConstBytes data = war2::RanksmithState.PudImage.sectionData(war2::PudSection::UDTA);
    return width == 1 ? le::u8(data, offset) : le::u16(data, offset);
  };
  for (const Row &row : rows) {
    // Position of unit 7's entry: e_bd gives 3988 + 7 × 1 = 3995, and e_boxy gives 2888 + 2 + 7 ×
    // 4 = 2918.
    const std::size_t at = row.table + Unit * row.entry;
    TWinControl *control = row.edit ? static_cast<TWinControl *>(f->*row.edit) : f->*row.check;
    SCOPED_TRACE(control->Name());
    // Unit 8 is shown while unit 7's bytes are zeroed, so choosing unit 7 next loads the zeros
    // into the controls.
    pick(Unit + 1);
    le::Bytes data = war2::RanksmithState.PudImage.sectionData(war2::PudSection::UDTA);
    for (const Row &other : rows) // every control starts from a value none of them types
      for (std::size_t b = 0; b < other.width; ++b)
        data[other.table + Unit * other.entry + b] = 0;
    pick(Unit);
    if (row.edit)
      user.Retype(f->*row.edit, row.typed);
    else
      user.Click(f->*row.check);
    // Leaving unit 7 stores all of its controls, so the other rows' bytes are written back too and
    // must still read 0.
    pick(Unit + 1);
    EXPECT_EQ(row.expected, raw(at, row.width));
    for (const Row &other : rows)
      if (&other != &row) {
        EXPECT_EQ(0u, raw(other.table + Unit * other.entry, other.width)) << "also changed";
      }
  }
}

// The check marks show the words a save writes: the menu's own after a click, and a loaded
// map's own after loading (the image's words are cleared all the same).
TEST_F(UnitEditorTest, UseDefaultItemsSetTheWordsAndShowTheLoadedOnes) {
  // Both use-defaults words start at 0, so both items start unticked; Shift+F9 and Shift+F10 tick
  // them and set each word to 1.
  fixtures::PudRecipe own;
  own.unitUseDefaults = 0;
  own.upgradeUseDefaults = 0;
  Twar2form *f = startWith(own);
  auto units = [] { return war2::RanksmithState.PudImage.UnitData().UseDefaults(); };
  auto upgrades = [] { return war2::RanksmithState.PudImage.UpgradeData().UseDefaults(); };
  EXPECT_FALSE(f->Usedefaultdata->Checked());
  EXPECT_FALSE(f->Defaultupgrade->Checked());
  user.PressKey(f, VK_F9, ssShift);
  user.PressKey(f, VK_F10, ssShift);
  EXPECT_TRUE(f->Usedefaultdata->Checked());
  EXPECT_TRUE(f->Defaultupgrade->Checked());
  EXPECT_EQ(units(), 1);
  EXPECT_EQ(upgrades(), 1);

  fixtures::PudRecipe gameUnits;
  gameUnits.unitUseDefaults = 1;
  gameUnits.upgradeUseDefaults = 0;
  // The loaded map has unit word 1 and upgrade word 0. After loading, the image holds 0 in both
  // words, while the items show the loaded values.
  user.AnswerFile(writePud("other.pud", gameUnits));
  user.PressKey(f, 'O', ssCtrl);
  EXPECT_EQ(units(), 0);
  EXPECT_EQ(upgrades(), 0);
  EXPECT_TRUE(f->Usedefaultdata->Checked());
  EXPECT_FALSE(f->Defaultupgrade->Checked());

  // Unticking is the user's choice: the map is saved with its own unit data.
  user.PressKey(f, VK_F9, ssShift);
  EXPECT_FALSE(f->Usedefaultdata->Checked());
  EXPECT_EQ(units(), 0);
  user.AnswerFile(path("saved.pud"));
  user.PressKey(f, 'S', ssCtrl);
  // The saved unit word, read eight bytes past the UDTA header offset for the recipe's layout,
  // must be 0 because the item was unticked before saving.
  const std::size_t udta = fixtures::udtaHeaderOffset(gameUnits.layout) + 8;
  EXPECT_EQ(le::u16(bytes(path("saved.pud")), udta), 0);
  EXPECT_FALSE(f->Usedefaultdata->Checked());
}

} // namespace
