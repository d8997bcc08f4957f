/*
 * Checks the player window against the scenario image. Each test loads a recipe through Load,
 * shows playerform, drives its edits and lists through the scripted user, and reads the stored
 * values back with Image(). The tests store values through Escape, Shift+F4, a click on the
 * window's surface, the copy button, or activating mainStandIn. Entries that do not parse leave
 * the stored value in place, values that no list can show stay unless a new one is chosen, and
 * bytes outside players 1 to 8 stay untouched.
 */
#include "tests/scenario/ranksmith/windows_fixture.h"

#include <cstdint>

namespace {

using PlayerWindowTest = RanksmithWindowsTest;

// Gives each of the 16 players distinct values (gold 100+n, lumber 200+n, oil 300+n, AI n), so a
// value stored to the wrong player shows up.
fixtures::PudRecipe playersRecipe() {
  fixtures::PudRecipe recipe;
  for (unsigned n = 0; n < 16; ++n) {
    recipe.startGold[n] = static_cast<std::uint16_t>(100 + n);
    recipe.startLumber[n] = static_cast<std::uint16_t>(200 + n);
    recipe.startOil[n] = static_cast<std::uint16_t>(300 + n);
    recipe.aiPlayers[n] = static_cast<std::uint8_t>(n);
  }
  return recipe;
}

TEST_F(PlayerWindowTest, GoldEntryAcceptsZeroTo65000Only) {
  struct Case {
    const char *typed;
    std::uint16_t stored;
  };
  // Entries above 65000, negative, non-numeric or empty leave the third player's stored gold at
  // its recipe value 102; reopening the window shows the stored value.
  for (const Case &c : {Case{"65000", 65000}, Case{"0", 0}, Case{"65001", 102}, Case{"-5", 102},
                        Case{"12a", 102}, Case{"", 102}}) {
    SCOPED_TRACE(c.typed);
    Load(playersRecipe());
    playerform->Show();
    user.Retype(playerform->p_gold[2], c.typed);
    user.PressKey(playerform, vcl::VK_ESCAPE);
    EXPECT_EQ(Image().StartGold(2), c.stored);
    playerform->Show();
    EXPECT_EQ(playerform->p_gold[2]->Text(), std::to_string(c.stored));
    user.PressKey(playerform, vcl::VK_ESCAPE);
  }
}

TEST_F(PlayerWindowTest, LumberAndOilBoxesStoreTheirOwnPlayer) {
  Load(playersRecipe());
  playerform->Show();
  user.Retype(playerform->p_wood[7], "4321");
  user.Retype(playerform->p_oil[4], "1234");
  // After Shift+F4, checking the crossed players shows that lumber for 7 and oil for 4 did not
  // spill onto each other's player.
  user.PressKey(playerform, vcl::VK_F4, vcl::ssShift);
  EXPECT_EQ(Image().StartLumber(7), 4321);
  EXPECT_EQ(Image().StartOil(4), 1234);
  EXPECT_EQ(Image().StartLumber(4), 204);
  EXPECT_EQ(Image().StartOil(7), 307);
}

TEST_F(PlayerWindowTest, CopyGivesPlayer1sResourcesToPlayers2To8Only) {
  Load(playersRecipe());
  war2::TPudImage before = Image();
  playerform->Show();
  user.Retype(playerform->p_gold[0], "777");
  user.Retype(playerform->p_wood[0], "12a"); // rejected: player 1's stored lumber is copied
  user.Retype(playerform->p_oil[0], "9");
  user.Click(playerform->b_CopyDefault);

  // Indexes 0 to 7 get gold 777, lumber 200 and oil 9. Sides, owners and AI stay unchanged for all
  // 16 players, and players 8 to 15 keep their resources.
  for (unsigned n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Image().StartGold(n), 777);
    EXPECT_EQ(Image().StartLumber(n), 200);
    EXPECT_EQ(Image().StartOil(n), 9);
    EXPECT_EQ(playerform->p_gold[n]->Text(), "777");
    EXPECT_EQ(playerform->p_wood[n]->Text(), "200");
  }
  for (unsigned n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Image().Sides(n), before.Sides(n));
    EXPECT_EQ(Image().Owners(n), before.Owners(n));
    EXPECT_EQ(Image().AiPlayers(n), before.AiPlayers(n));
  }
  for (unsigned n = 8; n < 16; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Image().StartGold(n), before.StartGold(n));
    EXPECT_EQ(Image().StartLumber(n), before.StartLumber(n));
    EXPECT_EQ(Image().StartOil(n), before.StartOil(n));
  }
}

TEST_F(PlayerWindowTest, ListsShowAndStoreTheirValues) {
  fixtures::PudRecipe recipe = playersRecipe();
  // Owner 5 shows as "human" and side 1 as "orc"; AI values show as hex-prefixed names such as
  // 0x1a as "1a=Air Attack".
  recipe.owners[0] = 5;
  recipe.sides[0] = 1;
  recipe.aiPlayers[0] = 0x1a;
  recipe.aiPlayers[1] = 0x52;
  Load(recipe);
  playerform->Show();
  EXPECT_EQ(playerform->p_own[0]->Text(), "human");
  EXPECT_EQ(playerform->p_race[0]->Text(), "orc");
  EXPECT_EQ(playerform->p_ai[0]->Text(), "1a=Air Attack");
  EXPECT_EQ(playerform->p_ai[1]->Text(), "52=Orc Exp.3");

  user.Choose(playerform->p_own[0], "rescue (active)");
  user.Choose(playerform->p_own[1], "neutral");
  user.Choose(playerform->p_race[2], "neutral");
  user.Choose(playerform->p_ai[3], "19=Sea Attack");
  // Activating mainStandIn stores the choices: "rescue (active)" as 7, neutral owner as 2, neutral
  // side as 2, and AI as 0x19.
  user.Activate(mainStandIn);
  EXPECT_EQ(Image().Owners(0), 7);
  EXPECT_EQ(Image().Owners(1), 2);
  EXPECT_EQ(Image().Sides(2), 2);
  EXPECT_EQ(Image().AiPlayers(3), 0x19);
}

TEST_F(PlayerWindowTest, ValuesNoListCanShowAreKeptUnlessChosen) {
  fixtures::PudRecipe recipe = playersRecipe();
  // Side 5, owners 0 and 9 and AI 90 match no list entry. The lists show empty text, and closing
  // the window keeps the stored values.
  recipe.sides[0] = 5;
  recipe.owners[1] = 0;
  recipe.owners[2] = 9;
  recipe.aiPlayers[3] = 90;
  Load(recipe);
  playerform->Show();
  EXPECT_EQ(playerform->p_race[0]->Text(), "");
  EXPECT_EQ(playerform->p_own[1]->Text(), "");
  user.PressKey(playerform, vcl::VK_ESCAPE);
  EXPECT_EQ(Image().Sides(0), 5);
  EXPECT_EQ(Image().Owners(1), 0);
  EXPECT_EQ(Image().Owners(2), 9);
  EXPECT_EQ(Image().AiPlayers(3), 90);

  playerform->Show();
  // Choosing "computer" stores 4 for owner 2 only; player 1's side 5 stays.
  user.Choose(playerform->p_own[2], "computer");
  user.PressKey(playerform, vcl::VK_ESCAPE);
  EXPECT_EQ(Image().Owners(2), 4);
  EXPECT_EQ(Image().Sides(0), 5);
}

TEST_F(PlayerWindowTest, KeysDoNothingInItsControlsButTypingWorks) {
  Load(playersRecipe()); // player 1's owner: 5, "human"
  playerform->Show();
  // Down arrow changes neither list: the owner still reads "human" and the AI index stays 0.
  user.PressKey(playerform->p_own[0], vcl::VK_DOWN);
  user.PressKey(playerform->p_ai[0], vcl::VK_DOWN);
  EXPECT_EQ(playerform->p_own[0]->Text(), "human");
  EXPECT_EQ(playerform->p_ai[0]->ItemIndex(), 0);

  // The expected "129" traces Backspace removing the 3 from "123" and the 9 landing at the end,
  // after Home.
  user.Retype(playerform->p_gold[0], "123");
  user.PressKey(playerform->p_gold[0], vcl::VK_BACK);
  user.PressKey(playerform->p_gold[0], vcl::VK_HOME);
  user.Type(playerform->p_gold[0], "9");
  EXPECT_EQ(playerform->p_gold[0]->Text(), "129");
  user.PressKey(playerform, vcl::VK_ESCAPE);
  EXPECT_EQ(Image().Owners(0), 5);
  EXPECT_EQ(Image().StartGold(0), 129);
}

TEST_F(PlayerWindowTest, SurfaceClickStoresWithoutShowingAgain) {
  Load(playersRecipe());
  playerform->Show();
  user.Retype(playerform->p_gold[0], "12a");
  user.Retype(playerform->p_oil[1], "55");
  // The click stores the valid oil 55, keeps the rejected "12a" in the box and the stored gold at
  // 100, and leaves the window open.
  user.Click(playerform);
  EXPECT_TRUE(playerform->Visible());
  EXPECT_EQ(Image().StartGold(0), 100);
  EXPECT_EQ(Image().StartOil(1), 55);
  EXPECT_EQ(playerform->p_gold[0]->Text(), "12a");
}

TEST_F(PlayerWindowTest, ChangesNothingButPlayers1To8) {
  Load(playersRecipe());
  war2::TPudImage expected = Image();
  playerform->Show();
  for (unsigned n = 0; n < 8; ++n) {
    user.Retype(playerform->p_gold[n], "1");
    user.Choose(playerform->p_race[n], "neutral");
    user.Choose(playerform->p_own[n], "none");
    // Choose with 5 picks the item at index 5, which is expected to store the AI value 5.
    user.Choose(playerform->p_ai[n], 5);
  }
  // The copy then gives players 1 to 8 player 1's lumber 200 and oil 300.
  user.Click(playerform->b_CopyDefault);
  user.Activate(mainStandIn);
  for (unsigned n = 0; n < 8; ++n) {
    EXPECT_EQ(Image().StartGold(n), 1);
    EXPECT_EQ(Image().Sides(n), 2);
    EXPECT_EQ(Image().Owners(n), 3);
    EXPECT_EQ(Image().AiPlayers(n), 5);
    expected.SetStartGold(n, 1);
    expected.SetStartLumber(n, 200); // copied from player 1
    expected.SetStartOil(n, 300);
    expected.SetSides(n, 2);
    expected.SetOwners(n, 3);
    expected.SetAiPlayers(n, 5);
  }
  // Comparing whole images proves that the only bytes changed are those set in expected.
  EXPECT_TRUE(Image() == expected) << "a byte outside players 1 to 8 changed";
}

} // namespace
