// Every editor window closes, and stores its controls once, on each of the ways that close it;
// switching to another application closes none.
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2rest.h"
#include "tests/scenario/ranksmith/allow_test_support.h"
#include "tests/scenario/ranksmith/windows_fixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using allow_test::AllowWords;
using allow_test::At;
using allow_test::Words;
using war2::AllowSet;

// The ALOW words an allowance window's edit must store.
Words ExpectedWords;

// Slot 0 and slot 3 differ in the bits the allowance windows edit, so that reopening on the old
// player shows.
void prepareAllowance() {
  allow_test::FillPattern();
  war2::TPudImage &image = war2::RanksmithState.PudImage;
  image.SetSides(0, 1);
  image.SetSides(3, 0);
  war2::TAllowData allow = image.AllowData();
  allow.setBit(AllowSet::SpellsAtStart, 0, 0, true);
  allow.setBit(AllowSet::SpellsAtStart, 3, 0, false);
  allow.setBit(AllowSet::UnitsAllowed, 0, 5, true);
  allow.setBit(AllowSet::UnitsAllowed, 0, 20, true);
}

// Moves the unit or building window to "Player 4" and changes one box.
vcl::TWinControl *editAllowance(vcl::testing::ScriptedUser &user, ranksmith::TAllowanceForm *form,
                                unsigned bit) {
  ExpectedWords = AllowWords();
  user.Choose(form->PlayerList, "Player 4");
  user.Click(form->Boxes[5]);
  ExpectedWords[At(AllowSet::UnitsAllowed, 3)] ^= 1u << bit;
  return form->Boxes[5];
}

// The unit or building window shows its first player with slot 0's data.
void expectAllowanceStart(ranksmith::TAllowanceForm *form, unsigned bit) {
  const war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  EXPECT_EQ(form->PlayerList->Text(), "Player 1");
  EXPECT_EQ(form->LastPlayer, 0);
  EXPECT_EQ(form->Boxes[5]->Checked(), allow.bit(AllowSet::UnitsAllowed, 0, bit));
}

// One editor window: how to reach it, an edit that must reach PudImage, whether it did, and
// what the window shows when it opens again.
struct Window {
  const char *name;
  std::function<vcl::TForm *()> form;
  std::function<vcl::TMenuItem **()> ownerItem; // empty: the window enables no menu item
  std::function<void()> prepare;                // empty: the loaded scenario as it is
  // Changes one control of the shown window without storing it; returns that control.
  std::function<vcl::TWinControl *(vcl::testing::ScriptedUser &)> edit;
  std::function<bool(war2::TPudImage &)> stored;
  std::function<void()> expectStartState; // empty: nothing particular
};

const Window Windows[] = {
    {"Info",
     [] { return infoform; },
     [] { return &infoform->OwnerMenuItem; },
     {},
     [](vcl::testing::ScriptedUser &user) {
       user.Retype(infoform->mapdescription, "Closed");
       return infoform->mapdescription;
     },
     [](war2::TPudImage &image) { return image.Description() == "Closed"; },
     {}},
    {"Player",
     [] { return playerform; },
     [] { return &playerform->OwnerMenuItem; },
     {},
     [](vcl::testing::ScriptedUser &user) {
       user.Retype(playerform->p_gold[1], "4242");
       return playerform->p_gold[1];
     },
     [](war2::TPudImage &image) { return image.StartGold(1) == 4242; },
     {}},
    {"Upgrade",
     [] { return upgradeform; },
     [] { return &upgradeform->OwnerMenuItem; },
     {},
     [](vcl::testing::ScriptedUser &user) {
       user.Retype(upgradeform->u_icon, "4242");
       return upgradeform->u_icon;
     },
     [](war2::TPudImage &image) {
       return image.UpgradeData().get(war2::UpgradeField::Icon, 0) == 4242;
     },
     {}},
    {"Spells",
     [] { return ranksmith::AllowForm; },
     {},
     prepareAllowance,
     [](vcl::testing::ScriptedUser &user) -> vcl::TWinControl * {
       ExpectedWords = AllowWords();
       user.Choose(ranksmith::AllowForm->PlayerList, "Player 4");
       user.Select(ranksmith::AllowForm->SpellList, 7);
       user.Click(ranksmith::AllowForm->sp_start);
       ExpectedWords[At(AllowSet::SpellsAtStart, 3)] ^= 1u << 7;
       return ranksmith::AllowForm->sp_start;
     },
     [](war2::TPudImage &) { return AllowWords() == ExpectedWords; },
     [] {
       const war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
       EXPECT_EQ(ranksmith::AllowForm->PlayerList->Text(), "Player 1");
       EXPECT_EQ(ranksmith::AllowForm->SpellList->ItemIndex(), 0);
       EXPECT_EQ(ranksmith::AllowForm->CurrentSpell, 0);
       EXPECT_EQ(ranksmith::war2alow::LastPlayer, 0);
       EXPECT_EQ(ranksmith::AllowForm->sp_start->Checked(),
                 allow.bit(AllowSet::SpellsAtStart, 0, 0));
       EXPECT_EQ(ranksmith::AllowForm->sp_allowed->Checked(),
                 allow.bit(AllowSet::SpellsAllowed, 0, 0));
     }},
    {"Units",
     [] { return ranksmith::RestForm; },
     {},
     prepareAllowance,
     [](vcl::testing::ScriptedUser &user) { return editAllowance(user, ranksmith::RestForm, 5); },
     [](war2::TPudImage &) { return AllowWords() == ExpectedWords; },
     [] {
       expectAllowanceStart(ranksmith::RestForm, 5);
       EXPECT_EQ(ranksmith::RestForm->Boxes[0]->Caption(), "grunt"); // slot 0's race again
     }},
    {"Buildings",
     [] { return ranksmith::Buildform; },
     {},
     prepareAllowance,
     [](vcl::testing::ScriptedUser &user) { return editAllowance(user, ranksmith::Buildform, 20); },
     [](war2::TPudImage &) { return AllowWords() == ExpectedWords; },
     [] { expectAllowanceStart(ranksmith::Buildform, 20); }},
};

// A way of closing a window: activating the main window, hiding it from code, or a key with its
// shift keys pressed on the edited control.
enum class Way { ActivateMain, Hide, Key };
struct Trigger {
  const char *name;
  Way way;
  vcl::Word key = 0;
  vcl::TShiftState shift = vcl::ssNone;
};
const Trigger Triggers[] = {
    {"ActivateMain", Way::ActivateMain},
    {"Esc", Way::Key, vcl::VK_ESCAPE},
    {"ShiftEsc", Way::Key, vcl::VK_ESCAPE, vcl::ssShift},
    {"F4", Way::Key, vcl::VK_F4},
    {"ShiftF4", Way::Key, vcl::VK_F4, vcl::ssShift},
    {"CtrlF4", Way::Key, vcl::VK_F4, vcl::ssCtrl},
    {"CtrlAltEsc", Way::Key, vcl::VK_ESCAPE, vcl::ssCtrl | vcl::ssAlt},
    {"Hide", Way::Hide},
};

struct CloseCase {
  const Window *window;
  const Trigger *trigger;
};

void PrintTo(const CloseCase &c, std::ostream *os) {
  *os << c.window->name << " " << c.trigger->name;
}

std::string caseName(const ::testing::TestParamInfo<CloseCase> &p) {
  return std::string(p.param.window->name) + "_" + p.param.trigger->name;
}

std::vector<CloseCase> allCases() {
  std::vector<CloseCase> out;
  for (const Window &w : Windows)
    for (const Trigger &t : Triggers)
      out.push_back({&w, &t});
  return out;
}

// The editor windows in the program's order behind the main window's stand-in.
class EditorWindowsTest : public RanksmithWindowsTest {
protected:
  EditorWindowsTest() {
    vcl::Application->CreateForm(ranksmith::AllowForm);
    vcl::Application->CreateForm(ranksmith::RestForm);
    vcl::Application->CreateForm(ranksmith::Buildform);
  }

  // Loads a scenario, prepares the window's data, shows it and edits it.
  vcl::TWinControl *OpenAndEdit(const Window &w) {
    Load(fixtures::PudRecipe{});
    if (w.prepare)
      w.prepare();
    w.form()->Show();
    return w.edit(user);
  }
};

class EditorWindowClose : public EditorWindowsTest,
                          public ::testing::WithParamInterface<CloseCase> {
protected:
  void Fire(vcl::TForm *form, vcl::TWinControl *control) {
    const Trigger &t = *GetParam().trigger;
    switch (t.way) {
    case Way::ActivateMain:
      user.Activate(mainStandIn);
      break;
    case Way::Hide:
      form->OnDeactivate = nullptr; // only the hide itself may store
      form->Hide();
      break;
    case Way::Key:
      user.PressKey(control, t.key, t.shift);
      break;
    }
  }
};

TEST_P(EditorWindowClose, ClosesStoresAndReopensStoringTheSameAgain) {
  const Window &w = *GetParam().window;
  vcl::TMenuItem *item = nullptr;
  if (w.ownerItem) {
    auto *menu = new vcl::TMainMenu(mainStandIn, "MainMenu1");
    item = new vcl::TMenuItem(&menu->Items(), "Item1", "Item");
    item->SetEnabled(false);
    *w.ownerItem() = item;
  }

  vcl::TWinControl *control = OpenAndEdit(w);
  vcl::TForm *form = w.form();
  bool controlSawKey = false;
  auto ownKeyDown = control->OnKeyDown;
  control->OnKeyDown = [&, ownKeyDown](vcl::TObject *s, vcl::Word &k, vcl::TShiftState sh) {
    controlSawKey = true;
    if (ownKeyDown)
      ownKeyDown(s, k, sh);
  };
  EXPECT_FALSE(w.stored(Image())) << "stored before closing";
  Fire(form, control);
  EXPECT_FALSE(controlSawKey);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(w.stored(Image()));
  if (item) {
    EXPECT_TRUE(item->Enabled());
  }
  EXPECT_EQ(vcl::Application->ActiveForm(), mainStandIn);

  war2::TPudImage first = Image();
  form->Show();
  if (w.expectStartState)
    w.expectStartState();
  EXPECT_TRUE(w.stored(Image()));
  Fire(form, control);
  EXPECT_TRUE(Image() == first) << "a second close stored something else";
}

INSTANTIATE_TEST_SUITE_P(Windows, EditorWindowClose, ::testing::ValuesIn(allCases()), caseName);

using EditorWindowSwitch = EditorWindowsTest;

TEST_F(EditorWindowSwitch, AnotherApplicationClosesNothing) {
  for (const Window &w : Windows) {
    SCOPED_TRACE(w.name);
    OpenAndEdit(w);
    user.SwitchAway();
    user.SwitchBack();
    EXPECT_TRUE(w.form()->Visible());
    EXPECT_FALSE(w.stored(Image()));
    user.Activate(mainStandIn);
    EXPECT_TRUE(w.stored(Image()));
  }
}

} // namespace
