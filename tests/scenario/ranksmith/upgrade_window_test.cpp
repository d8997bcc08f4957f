/*
 * Drives the upgrade window on a loaded empty map whose three allow words are set to fixed
 * patterns for each of 16 player slots. Each test shows the window, chooses a player and an
 * upgrade, ticks boxes or types numbers, and then reads the allow and upgrade data. What the
 * window shows is stored when another upgrade or player is chosen, on Escape, or when the main
 * form is activated. Several tests copy the image first, then restore the words they expect to
 * change and compare, so any other changed byte fails.
 */
#include "tests/scenario/ranksmith/windows_fixture.h"

#include <cstdint>

namespace {

using war2::AllowSet;

class UpgradeWindowTest : public RanksmithWindowsTest {
protected:
  // The patterns mix set and clear bits. In UpgradesAllowed bits 0 and 2 are set and bit 12 is
  // clear; in SpellsAllowed bit 20 is clear.
  UpgradeWindowTest() {
    Load(fixtures::PudRecipe{});
    for (unsigned slot = 0; slot < 16; ++slot) {
      Allow().set(AllowSet::UpgradesAllowed, slot, 0xA5A5A5A5u);
      Allow().set(AllowSet::SpellsAllowed, slot, 0x0F0F0F0Fu);
      Allow().set(AllowSet::SpellsAtStart, slot, 0x00004020u);
    }
  }
  // The ASSERT returns only from this helper, so a missing name fails the test while the caller
  // carries on.
  void ChooseUpgrade(const std::string &name) {
    int index = upgradeform->upgradelist->Items().IndexOf(name);
    ASSERT_GE(index, 0) << name;
    user.Select(upgradeform->upgradelist, index);
  }
};

// Unticking axe 1 for player 2 clears bit 2 of slot 1, which sword 1 then shows: 0xA5A5A5A5 − 4 =
// 0xA5A5A5A1.
TEST_F(UpgradeWindowTest, HumanAndOrcUpgradesShareOneBit) {
  war2::TPudImage before = Image();
  upgradeform->Show();
  user.Choose(upgradeform->PlayerList, "Player 2");
  ChooseUpgrade("axe 1"); // bit 2 of 0xA5A5A5A5 is set
  ASSERT_TRUE(upgradeform->EnabledBox->Checked());
  user.Click(upgradeform->EnabledBox);
  ChooseUpgrade("sword 1");
  EXPECT_FALSE(upgradeform->EnabledBox->Checked());
  EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 1), 0xA5A5A5A1u);

  // Ballista 1 and catapult 1 share bit 12, which is clear in the pattern; ticking it and pressing
  // Escape stores 0xA5A5A5A1 plus bit 12.
  ChooseUpgrade("ballista 1"); // bit 12, clear
  EXPECT_FALSE(upgradeform->EnabledBox->Checked());
  user.Click(upgradeform->EnabledBox);
  ChooseUpgrade("catapult 1");
  EXPECT_TRUE(upgradeform->EnabledBox->Checked());
  user.PressKey(upgradeform, vcl::VK_ESCAPE);
  EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 1), 0xA5A5A5A1u | (1u << 12));
  // Restoring the word lets the whole image be compared with the copy.
  Allow().set(AllowSet::UpgradesAllowed, 1, 0xA5A5A5A5u);
  EXPECT_TRUE(Image() == before) << "more than the two bits changed";
}

// Each upgrade with a box, ticked from an empty word, sets its own bit and no other.
TEST_F(UpgradeWindowTest, EveryUpgradeTicksItsOwnBit) {
  struct Case {
    const char *name;
    unsigned bit;
  };
  const Case cases[] = {
      {"sword 1", 2},
      {"sword 2", 3},
      {"axe 1", 2},
      {"axe 2", 3},
      {"arrow 1", 0},
      {"arrow 2", 1},
      {"throwing axe 1", 0},
      {"throwing axe 2", 1},
      {"human shield 1", 4},
      {"human shield 2", 5},
      {"orc shield 1", 4},
      {"orc shield 2", 5},
      {"human ship cannon 1", 6},
      {"human ship cannon 2", 7},
      {"orc ship cannon 1", 6},
      {"orc ship cannon 2", 7},
      {"human ship armor 1", 8},
      {"human ship armor 2", 9},
      {"orc ship armor 1", 8},
      {"orc ship armor 2", 9},
      {"catapult 1", 12},
      {"catapult 2", 13},
      {"ballista 1", 12},
      {"ballista 2", 13},
      {"train rangers", 16},
      {"longbow", 17},
      {"ranger scouting", 18},
      {"ranger marksmanship", 19},
      {"train berserkers", 16},
      {"lighter axes", 17},
      {"berserker scouting", 18},
      {"berserker regeneration", 19},
  };
  const war2::TPudImage before = Image();
  upgradeform->Show();
  user.Choose(upgradeform->PlayerList, "Player 8");
  // Holy vision shows no box. Choosing it after each tick stores the box, and each case then loads
  // a freshly cleared word.
  ChooseUpgrade("holy vision");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Player 8's word is cleared before each case, so the box starts unticked and the result holds
    // just that one bit; longbow, for example, gives 1 << 17.
    Allow().set(AllowSet::UpgradesAllowed, 7, 0);
    ChooseUpgrade(c.name);
    EXPECT_EQ(upgradeform->upg_name->Caption(), c.name);
    ASSERT_FALSE(upgradeform->EnabledBox->Checked());
    user.Click(upgradeform->EnabledBox);
    ChooseUpgrade("holy vision"); // stores the ticked box
    EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 7), 1u << c.bit);
  }
  user.PressKey(upgradeform, vcl::VK_ESCAPE);
  Allow().set(AllowSet::UpgradesAllowed, 7, 0xA5A5A5A5u);
  EXPECT_TRUE(Image() == before) << "a word other than player 8's changed";
}

// Train ogre-mages and train paladins use bit 20 of both spell words, and the start box appears
// only for them. Ticking both under ogre-mages turns 0x0F0F0F0F into 0x0F1F0F0F and 0x00004020
// into 0x00104020, seen under paladins.
TEST_F(UpgradeWindowTest, OgreMagesAndPaladinsShareBit20OfTheSpellSets) {
  upgradeform->Show();
  user.Choose(upgradeform->PlayerList, "Player 3");
  EXPECT_FALSE(upgradeform->up_start->Visible());
  ChooseUpgrade("train ogre-mages");
  EXPECT_TRUE(upgradeform->up_start->Visible());
  EXPECT_TRUE(upgradeform->EnabledBox->Visible());
  EXPECT_FALSE(upgradeform->EnabledBox->Checked()); // bit 20 of 0x0F0F0F0F
  EXPECT_FALSE(upgradeform->up_start->Checked());
  user.Click(upgradeform->EnabledBox);
  user.Click(upgradeform->up_start);

  ChooseUpgrade("train paladins");
  EXPECT_TRUE(upgradeform->EnabledBox->Checked());
  EXPECT_TRUE(upgradeform->up_start->Checked());
  EXPECT_EQ(Allow().get(AllowSet::SpellsAllowed, 2), 0x0F1F0F0Fu);
  EXPECT_EQ(Allow().get(AllowSet::SpellsAtStart, 2), 0x00104020u);

  user.Click(upgradeform->EnabledBox); // clearing it for paladins clears it for ogre-mages
  ChooseUpgrade("train ogre-mages");
  EXPECT_FALSE(upgradeform->EnabledBox->Checked());
  // Choosing ogre-mages stored the cleared bit, returning SpellsAllowed to the pattern, while
  // UpgradesAllowed was left alone.
  EXPECT_EQ(Allow().get(AllowSet::SpellsAllowed, 2), 0x0F0F0F0Fu);
  EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 2), 0xA5A5A5A5u);

  ChooseUpgrade("longbow");
  EXPECT_FALSE(upgradeform->up_start->Visible());
}

// Spell upgrades hide both boxes, yet their gold is stored. The 321 typed under holy vision is
// stored when death and decay is chosen, and after Escape it reads back from entry 34.
TEST_F(UpgradeWindowTest, SpellUpgradesHaveNoBoxButKeepTheirNumbers) {
  war2::TPudImage before = Image();
  upgradeform->Show();
  ChooseUpgrade("holy vision");
  EXPECT_FALSE(upgradeform->EnabledBox->Visible());
  EXPECT_FALSE(upgradeform->up_start->Visible());
  user.Retype(upgradeform->u_cgold, "321");
  ChooseUpgrade("death and decay");
  EXPECT_FALSE(upgradeform->EnabledBox->Visible());
  EXPECT_FALSE(upgradeform->EnabledBox->Enabled());
  user.PressKey(upgradeform, vcl::VK_ESCAPE);
  EXPECT_EQ(Upgrades().get(war2::UpgradeField::GoldCost, 34), 321);
  // Putting back the old gold lets the image be compared whole.
  Upgrades().set(war2::UpgradeField::GoldCost, 34,
                 before.UpgradeData().get(war2::UpgradeField::GoldCost, 34));
  EXPECT_TRUE(Image() == before) << "a spell upgrade changed more than its gold";
}

// The lumber cost typed for an upgrade lands in its own entry of the lumber table.
TEST_F(UpgradeWindowTest, LumberCostIsStoredAtItsOffset) {
  upgradeform->Show();
  ChooseUpgrade("longbow");
  // The list index is the entry number, and the lumber entry lies at 158 + 2 × index, so index 25
  // would be read at 208.
  const int index = upgradeform->upgradelist->ItemIndex();
  user.Retype(upgradeform->u_cwood, "4321");
  user.PressKey(upgradeform, vcl::VK_ESCAPE);
  EXPECT_EQ(4321, le::u16(Image().sectionData(war2::PudSection::UGRD),
                          158 + 2 * static_cast<std::size_t>(index)));
}

// Each case types into a box of arrow 2, stores by activating the main form, shows the window
// again and reads the box back; a refused entry shows the old text. The last accepted value of
// each box stays in entry 5, for example $10 read as 16 for the icon.
TEST_F(UpgradeWindowTest, NumbersOutsideTheirRangeKeepTheStoredValue) {
  struct Case {
    vcl::TEdit *Tupgradeform::*box;
    const char *typed;
    const char *stored; // nullptr: the old value stays
  };
  const Case cases[] = {
      {&Tupgradeform::u_ctime, "255", "255"},     {&Tupgradeform::u_ctime, "256", nullptr},
      {&Tupgradeform::u_cgold, "32000", "32000"}, {&Tupgradeform::u_cgold, "32001", nullptr},
      {&Tupgradeform::u_cwood, "-1", nullptr},    {&Tupgradeform::u_coil, "x", nullptr},
      {&Tupgradeform::u_group, "32000", "32000"}, {&Tupgradeform::u_icon, "", nullptr},
      {&Tupgradeform::u_icon, "$10", "16"},
  };
  for (const Case &c : cases) {
    upgradeform->Show();
    ChooseUpgrade("arrow 2");
    vcl::TEdit *box = upgradeform->*c.box;
    SCOPED_TRACE(box->Name() + " " + c.typed);
    const std::string old = box->Text();
    user.Retype(box, c.typed);
    // Activating the main form stores what the window shows.
    user.Activate(mainStandIn);
    upgradeform->Show();
    ChooseUpgrade("arrow 2");
    EXPECT_EQ(box->Text(), c.stored ? c.stored : old);
    user.Activate(mainStandIn);
  }
  EXPECT_EQ(Upgrades().get(war2::UpgradeField::UpgradeTime, 5), 255);
  EXPECT_EQ(Upgrades().get(war2::UpgradeField::GoldCost, 5), 32000);
  EXPECT_EQ(Upgrades().get(war2::UpgradeField::Group, 5), 32000);
  EXPECT_EQ(Upgrades().get(war2::UpgradeField::Icon, 5), 16);
}

// Choosing player 4 stores the unticked arrow 1 and the oil cost under player 1, so slot 0 loses
// bit 0. Slot 3 keeps the pattern, and the same upgrade stays chosen.
TEST_F(UpgradeWindowTest, ChangingThePlayerStoresUnderThePreviousOne) {
  upgradeform->Show();
  ChooseUpgrade("arrow 1"); // bit 0, set for every player
  user.Retype(upgradeform->u_coil, "77");
  user.Click(upgradeform->EnabledBox);
  user.Choose(upgradeform->PlayerList, "Player 4");
  EXPECT_EQ(upgradeform->upg_name->Caption(), "arrow 1");
  EXPECT_TRUE(upgradeform->EnabledBox->Checked());
  EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 0), 0xA5A5A5A4u);
  EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 3), 0xA5A5A5A5u);
  EXPECT_EQ(Upgrades().get(war2::UpgradeField::OilCost, 4), 77);
}

// F4 leaves the window on player 5 and runes, yet showing it again starts at sword 1 for player 1,
// with sword 1's gold.
TEST_F(UpgradeWindowTest, EveryShowingStartsAtSword1ForPlayer1) {
  upgradeform->Show();
  user.Choose(upgradeform->PlayerList, "Player 5");
  ChooseUpgrade("runes");
  user.PressKey(upgradeform, vcl::VK_F4);
  upgradeform->Show();
  EXPECT_EQ(upgradeform->upg_name->Caption(), "sword 1");
  EXPECT_EQ(upgradeform->upgradelist->ItemIndex(), 0);
  EXPECT_EQ(upgradeform->PlayerList->Text(), "Player 1");
  EXPECT_EQ(upgradeform->u_cgold->Text(),
            std::to_string(Upgrades().get(war2::UpgradeField::GoldCost, 0)));

  // The next change of player stores under player 1, not under the player of the last showing.
  user.Click(upgradeform->EnabledBox);
  // The click cleared sword 1's set bit 2, and the change of player stores it under slot 0 as
  // 0xA5A5A5A1, leaving slot 4 as loaded.
  user.Choose(upgradeform->PlayerList, "Player 2");
  EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 0), 0xA5A5A5A1u);
  EXPECT_EQ(Allow().get(AllowSet::UpgradesAllowed, 4), 0xA5A5A5A5u);
}

} // namespace
