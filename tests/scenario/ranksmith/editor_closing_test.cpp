#include "tests/scenario/ranksmith/windows_fixture.h"

#include <functional>

namespace {

// One editor window: how to reach it, an edit that must reach PudImage, and whether it did.
struct Window {
  const char *name;
  // Looked up when called, so the form global is read after the fixture has created the forms, not
  // when the static table is built.
  std::function<vcl::TForm *()> form;
  // Returns a reference so the test can assign the disabled menu item it creates as the window's
  // owner item.
  std::function<vcl::TMenuItem *&()> ownerItem;
  std::function<void(vcl::testing::ScriptedUser &)> edit;
  // True only when the edit has reached the image.
  std::function<bool(war2::TPudImage &)> stored;
};

const Window Windows[] = {
    {"Info", [] { return infoform; }, []() -> vcl::TMenuItem *& { return infoform->OwnerMenuItem; },
     [](vcl::testing::ScriptedUser &user) { user.Retype(infoform->mapdescription, "Closed"); },
     [](war2::TPudImage &image) { return image.Description() == "Closed"; }},
    {"Player", [] { return playerform; },
     []() -> vcl::TMenuItem *& { return playerform->OwnerMenuItem; },
     [](vcl::testing::ScriptedUser &user) { user.Retype(playerform->p_gold[1], "4242"); },
     [](war2::TPudImage &image) { return image.StartGold(1) == 4242; }},
    {"Upgrade", [] { return upgradeform; },
     []() -> vcl::TMenuItem *& { return upgradeform->OwnerMenuItem; },
     [](vcl::testing::ScriptedUser &user) { user.Retype(upgradeform->u_icon, "4242"); },
     [](war2::TPudImage &image) {
       // The Icon field of upgrade 0.
       return image.UpgradeData().get(war2::UpgradeField::Icon, 0) == 4242;
     }},
};

// The order must match the triggers array in caseName, which indexes it by the enumerator's value.
enum class Trigger { ActivateMain, Esc, ShiftEsc, F4, CtrlF4, Hide };

struct CloseCase {
  const Window *window;
  Trigger trigger;
};

std::string caseName(const ::testing::TestParamInfo<CloseCase> &info) {
  // For example, the Player window with CtrlF4 gives "Player_CtrlF4".
  const char *triggers[] = {"ActivateMain", "Esc", "ShiftEsc", "F4", "CtrlF4", "Hide"};
  return std::string(info.param.window->name) + "_" +
         triggers[static_cast<int>(info.param.trigger)];
}

// Three windows times six triggers gives 18 cases, grouped by window.
std::vector<CloseCase> allCases() {
  std::vector<CloseCase> out;
  for (const Window &w : Windows)
    for (Trigger t : {Trigger::ActivateMain, Trigger::Esc, Trigger::ShiftEsc, Trigger::F4,
                      Trigger::CtrlF4, Trigger::Hide})
      out.push_back({&w, t});
  return out;
}

class EditorWindowClose : public RanksmithWindowsTest,
                          public ::testing::WithParamInterface<CloseCase> {
protected:
  void Fire(vcl::TForm *form) {
    switch (GetParam().trigger) {
    case Trigger::ActivateMain:
      user.Activate(mainStandIn);
      break;
    case Trigger::Esc:
      user.PressKey(form, vcl::VK_ESCAPE);
      break;
    case Trigger::ShiftEsc:
      user.PressKey(form, vcl::VK_ESCAPE, vcl::ssShift);
      break;
    case Trigger::F4:
      user.PressKey(form, vcl::VK_F4);
      break;
    case Trigger::CtrlF4:
      user.PressKey(form, vcl::VK_F4, vcl::ssCtrl);
      break;
    case Trigger::Hide:
      // Hides from code, with no user input involved.
      form->Hide();
      break;
    }
  }
};

TEST_P(EditorWindowClose, ClosesStoresAndStoresTheSameAgain) {
  const Window &w = *GetParam().window;
  Load(fixtures::PudRecipe{});
  auto *menu = new vcl::TMainMenu(mainStandIn, "MainMenu1");
  auto *item = new vcl::TMenuItem(&menu->Items(), "Item1", "Item");
  // Starts disabled so that the check after the close shows it was the close that enabled it.
  item->SetEnabled(false);
  w.ownerItem() = item;

  vcl::TForm *form = w.form();
  form->Show();
  w.edit(user);
  // The edit alone must not reach the image.
  EXPECT_FALSE(w.stored(Image())) << "stored before closing";
  Fire(form);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(w.stored(Image()));
  EXPECT_TRUE(item->Enabled());
  EXPECT_EQ(vcl::Application->ActiveForm(), mainStandIn);

  // Copies the image after the first close. An equal image after the reshow and second close means
  // the second store wrote the same values.
  war2::TPudImage first = Image();
  form->Show();
  Fire(form);
  EXPECT_TRUE(Image() == first) << "a second close stored something else";
}

INSTANTIATE_TEST_SUITE_P(Windows, EditorWindowClose, ::testing::ValuesIn(allCases()), caseName);

using EditorWindowSwitch = RanksmithWindowsTest;

TEST_F(EditorWindowSwitch, AnotherApplicationClosesNothing) {
  Load(fixtures::PudRecipe{});
  for (const Window &w : Windows) {
    SCOPED_TRACE(w.name);
    vcl::TForm *form = w.form();
    form->Show();
    w.edit(user);
    // A round trip to another application must not count as a close.
    user.SwitchAway();
    user.SwitchBack();
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(w.stored(Image()));
    user.Activate(mainStandIn);
    EXPECT_TRUE(w.stored(Image()));
  }
}

} // namespace
