/*
 * Drives the three allowance windows through a scripted user to check that each way of closing a
 * window stores the pending box edit, makes the main form active and reopens at the first player.
 * Each case opens a window, moves to Player 4 (slot 3), toggles one box and records the allow
 * words the store must then hold. It then closes the window one of six ways, reopens it and checks
 * that slot 0 is shown again. A separate test checks that leaving for another application neither
 * closes the window nor stores the edit.
 */
#include "allow_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace allow_test;
using war2::AllowSet;

enum class Window { Spells, Units, Buildings };
enum class Way { Esc, F4, ShiftF4, CtrlAltEsc, ActivateMain, HideByCode };

struct CloseCase {
  Window window;
  Way way;
};

// Indexes the name arrays by enum value, so their order must match the enums; the result, such as
// Buildings_CtrlAltEsc, becomes the gtest case name.
std::string Name(const CloseCase &c) {
  static const char *windows[] = {"Spells", "Units", "Buildings"};
  static const char *ways[] = {"Esc", "F4", "ShiftF4", "CtrlAltEsc", "ActivateMain", "HideByCode"};
  return std::string(windows[static_cast<int>(c.window)]) + "_" + ways[static_cast<int>(c.way)];
}

void PrintTo(const CloseCase &c, std::ostream *os) {
  *os << Name(c);
}

class ClosingTest : public AllowWindowTest, public ::testing::WithParamInterface<CloseCase> {
protected:
  // Buildings leaves the switch and reaches the final return, so every window value maps to a
  // form.
  vcl::TForm *Form(Window w) {
    switch (w) {
    case Window::Spells:
      return war2::AllowForm;
    case Window::Units:
      return war2::RestForm;
    case Window::Buildings:
      break;
    }
    return war2::Buildform;
  }

  // Opens the window, moves to "Player 4" and changes one box without storing
  // it. Returns the words the store must give and the edited box.
  std::pair<Words, vcl::TCheckBox *> OpenAndEdit(Window w) {
    Words expected = AllowWords();
    Open(Form(w));
    if (w == Window::Spells) {
      user.Choose(war2::AllowForm->PlayerList, "Player 4");
      user.Select(war2::AllowForm->SpellList, 7);
      user.Click(war2::AllowForm->sp_start);
      // Spell 7 on Player 4 flips bit 7 of slot 3's SpellsAtStart word in the expected copy.
      expected[At(AllowSet::SpellsAtStart, 3)] ^= 1u << 7;
      return {expected, war2::AllowForm->sp_start};
    }
    auto *form = static_cast<war2::TAllowanceForm *>(Form(w));
    user.Choose(form->PlayerList, "Player 4");
    user.Click(form->Boxes[5]);
    // Box 5 maps to bit 5 in the units window and to bit 20 in the buildings window, both in slot
    // 3's UnitsAllowed word, because both windows edit that one set.
    expected[At(AllowSet::UnitsAllowed, 3)] ^= 1u << (w == Window::Units ? 5 : 20);
    return {expected, form->Boxes[5]};
  }

  // The window shows its first player and first entry with slot 0's data.
  void ExpectStartState(Window w) {
    const war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
    if (w == Window::Spells) {
      EXPECT_EQ(war2::AllowForm->PlayerList->Text(), "Player 1");
      EXPECT_EQ(war2::AllowForm->SpellList->ItemIndex(), 0);
      EXPECT_EQ(war2::AllowForm->CurrentSpell, 0);
      EXPECT_EQ(war2::war2alow::LastPlayer, 0);
      EXPECT_EQ(war2::AllowForm->sp_start->Checked(), allow.bit(AllowSet::SpellsAtStart, 0, 0));
      EXPECT_EQ(war2::AllowForm->sp_allowed->Checked(), allow.bit(AllowSet::SpellsAllowed, 0, 0));
      return;
    }
    auto *form = static_cast<war2::TAllowanceForm *>(Form(w));
    EXPECT_EQ(form->PlayerList->Text(), "Player 1");
    EXPECT_EQ(form->LastPlayer, 0);
    const unsigned bit = w == Window::Units ? 5 : 20;
    EXPECT_EQ(form->Boxes[5]->Checked(), allow.bit(AllowSet::UnitsAllowed, 0, bit));
  }
};

TEST_P(ClosingTest, StoresTheBoxesAndReopensAtTheFirstPlayer) {
  const CloseCase c = GetParam();
  FillPattern();
  // Slots 0 and 3 get different sides; the grunt caption checked after reopening is the one
  // expected for slot 0.
  war2::RanksmithState.PudImage.SetSides(0, 1);
  war2::RanksmithState.PudImage.SetSides(3, 0);
  // Slot 0 and slot 3 differ in the edited bits, so a reopening on the old
  // player shows.
  war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  allow.setBit(AllowSet::SpellsAtStart, 0, 0, true);
  allow.setBit(AllowSet::SpellsAtStart, 3, 0, false);
  allow.setBit(AllowSet::UnitsAllowed, 0, 5, true);
  allow.setBit(AllowSet::UnitsAllowed, 0, 20, true);

  auto [expected, box] = OpenAndEdit(c.window);
  vcl::TForm *form = Form(c.window);
  bool controlSawKey = false;
  // Any closing key must be taken by the window before the focused box's handler runs.
  box->OnKeyDown = [&](vcl::TObject *, vcl::Word &, vcl::TShiftState) { controlSawKey = true; };

  switch (c.way) {
  case Way::Esc:
    user.PressKey(box, vcl::VK_ESCAPE);
    break;
  case Way::F4:
    user.PressKey(box, vcl::VK_F4);
    break;
  case Way::ShiftF4:
    user.PressKey(box, vcl::VK_F4, vcl::ssShift);
    break;
  case Way::CtrlAltEsc:
    user.PressKey(box, vcl::VK_ESCAPE, vcl::ssCtrl | vcl::ssAlt);
    break;
  case Way::ActivateMain:
    user.Activate(Main);
    break;
  case Way::HideByCode:
    form->OnDeactivate = nullptr; // only the hide itself may store
    form->Hide();
    break;
  }
  EXPECT_FALSE(controlSawKey);
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(vcl::Application->ActiveForm(), Main);
  // The close alone must have stored the edit.
  EXPECT_EQ(AllowWords(), expected);

  // Reopening must start from slot 0 rather than Player 4 and must not write the store again.
  Open(form);
  ExpectStartState(c.window);
  if (c.window == Window::Units) {
    EXPECT_EQ(war2::RestForm->Boxes[0]->Caption(), "grunt"); // slot 0's race again
  }
  EXPECT_EQ(AllowWords(), expected);
}

// Pairs every window with every way, giving 3 x 6 = 18 cases.
std::vector<CloseCase> AllCloseCases() {
  std::vector<CloseCase> cases;
  for (Window w : {Window::Spells, Window::Units, Window::Buildings})
    for (Way way :
         {Way::Esc, Way::F4, Way::ShiftF4, Way::CtrlAltEsc, Way::ActivateMain, Way::HideByCode})
      cases.push_back({w, way});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTest, ::testing::ValuesIn(AllCloseCases()),
                         [](const auto &p) { return Name(p.param); });

class SwitchingAwayTest : public ClosingTest {};

// For each window in turn, leaving and coming back keeps it open with the store unchanged, and
// only the Esc afterwards stores the edit. Each pass reads the words again, so edits stored by
// earlier passes carry over.
TEST_F(SwitchingAwayTest, AnotherApplicationClosesNothing) {
  FillPattern();
  for (Window w : {Window::Spells, Window::Units, Window::Buildings}) {
    const Words before = AllowWords();
    auto [expected, box] = OpenAndEdit(w);
    user.SwitchAway();
    user.SwitchBack();
    EXPECT_TRUE(Form(w)->Visible());
    EXPECT_EQ(AllowWords(), before);
    user.PressKey(box, vcl::VK_ESCAPE);
    EXPECT_EQ(AllowWords(), expected);
  }
}

} // namespace
