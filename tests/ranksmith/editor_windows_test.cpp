// The main window with its editor windows: opening them, and commands run while one is open.
#include "tests/ranksmith/ranksmith_fixture.h"

#include "scenario/part_files.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"

using namespace vcl;

namespace {

// The fixture adds nothing; startProgram, user, path and bytes come from RanksmithTest.
class EditorWindowsTest : public RanksmithTest {};

TEST_F(EditorWindowsTest, WindowCommandsOpenTheirWindowAndItsCloseEnablesTheItemAgain) {
  Twar2form *f = startProgram();
  // Each case is the key pressed on the main form, the form it must show, and the menu item that
  // must stay disabled while that form is open; nullptr means no item is checked.
  struct Case {
    Word key;
    TForm *form;
    TMenuItem *item;
  } cases[] = {{VK_F5, infoform, f->Mapinfo1},        {VK_F6, playerform, f->EditPlayer1},
               {VK_F7, upgradeform, f->EditUpgrade1}, {VK_F8, war2::AllowForm, nullptr},
               {VK_F9, war2::RestForm, nullptr},      {VK_F10, war2::Buildform, nullptr}};
  for (const auto &c : cases) {
    user.PressKey(f, c.key);
    EXPECT_TRUE(c.form->Visible()) << c.form->Name();
    if (c.item) {
      EXPECT_FALSE(c.item->Enabled()) << c.form->Name();
    }
    // Escape goes to the opened form itself, which must hide it and enable its item again.
    user.PressKey(c.form, VK_ESCAPE);
    EXPECT_FALSE(c.form->Visible()) << c.form->Name();
    if (c.item) {
      EXPECT_TRUE(c.item->Enabled()) << c.form->Name();
    }
  }
}

TEST_F(EditorWindowsTest, ACommandRunFromAnOpenWindowStoresItsEditFirst) {
  Twar2form *f = startProgram();
  user.Click(f->Button2);
  ASSERT_TRUE(playerform->Visible());
  // The field is emptied first, so typing leaves exactly "4321" rather than appending to the old
  // value.
  playerform->p_gold[2]->SetText({});
  user.Type(playerform->p_gold[2], "4321");

  const std::string target = path("saved.pud");
  // The path answers the next file dialog; Ctrl+S pressed on the player window must store the
  // edited gold before writing and close that window.
  user.AnswerFile(target);
  user.PressKey(playerform, 'S', ssCtrl);
  EXPECT_FALSE(playerform->Visible());
  auto saved = war2::readPud(bytes(target), {}).PudImage;
  EXPECT_EQ(saved.StartGold(2), 4321);
  EXPECT_TRUE(f->EditPlayer1->Enabled());
}

TEST_F(EditorWindowsTest, AWindowDoesNotWriteStaleValuesOverWhatACommandLoaded) {
  Twar2form *f = startProgram();
  // A player part with gold 1111 for slot 2 is built from the current state, so loading it changes
  // only that value.
  war2::TPudImage part = war2::RanksmithState.PudImage;
  part.SetStartGold(2, 1111);
  const std::string file = path("players.pl");
  war2::savePartFile(part, war2::PartKind::PlayerPart, file);

  user.PressKey(f, VK_F6);
  playerform->p_gold[2]->SetText({});
  user.Type(playerform->p_gold[2], "4321");
  user.AnswerFile(file);
  // The window still shows the unstored 4321 here; the load must win, and neither closing it now
  // nor pressing Escape later may write 4321 back.
  user.PressKey(playerform, 'Y', ssCtrl); // open a player part
  EXPECT_FALSE(playerform->Visible());
  EXPECT_EQ(war2::RanksmithState.PudImage.StartGold(2), 1111);
  user.Activate(f);
  user.PressKey(f, VK_F6);
  EXPECT_EQ(playerform->p_gold[2]->Text(), "1111");
  user.PressKey(playerform, VK_ESCAPE);
  EXPECT_EQ(war2::RanksmithState.PudImage.StartGold(2), 1111);
}

} // namespace
