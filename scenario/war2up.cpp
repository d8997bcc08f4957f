/*
 * Builds the upgrade window and moves values between its controls and the upgrade and allowance
 * tables of RanksmithState.PudImage. The list picks the upgrade (CurrentUpgrade, one above the
 * list index) and the combo box picks the player slot. getupgdata fills the number boxes from the
 * NumberBoxes table and sets the check boxes; putupgdata writes them back. A change of upgrade or
 * player, and closing the window, each store the shown values first, so they land on the upgrade
 * and player they were shown for, and only then load the new choice.
 */
#include "scenario/war2up.h"

#include "platform/vcl/control_builders.h"
#include "scenario/ranksmith_state.h"

#include <array>
#include <string>

using namespace vcl;

namespace ranksmith {

Tupgradeform *upgradeform = nullptr;

namespace {

// Largest time a box stores; costs, group and icon take up to MaxValue.
constexpr int MaxTime = 255;
constexpr int MaxValue = 32000;

// Indexed by list position, which is CurrentUpgrade - 1; the order must match the class constants,
// e.g. position 32 is train ogre-mages and 33 is train paladins.
const char *const UpgradeNames[Tupgradeform::UpgradeCount] = {
    "sword 1",
    "sword 2",
    "axe 1",
    "axe 2",
    "arrow 1",
    "arrow 2",
    "throwing axe 1",
    "throwing axe 2",
    "human shield 1",
    "human shield 2",
    "orc shield 1",
    "orc shield 2",
    "human ship cannon 1",
    "human ship cannon 2",
    "orc ship cannon 1",
    "orc ship cannon 2",
    "human ship armor 1",
    "human ship armor 2",
    "orc ship armor 1",
    "orc ship armor 2",
    "catapult 1",
    "catapult 2",
    "ballista 1",
    "ballista 2",
    "train rangers",
    "longbow",
    "ranger scouting",
    "ranger marksmanship",
    "train berserkers",
    "lighter axes",
    "berserker scouting",
    "berserker regeneration",
    "train ogre-mages",
    "train paladins",
    "holy vision",
    "healing",
    "exorcism",
    "flame shield",
    "fireball",
    "slow",
    "invisibility",
    "polymorph",
    "blizzard",
    "eye of kilrogg",
    "bloodlust",
    "raise dead",
    "death coil",
    "whirlwind",
    "haste",
    "unholy armor",
    "runes",
    "death and decay",
};

// A number box with its label ("l_" + name) to its left.
TEdit *makeEdit(TWinControl *parent, const std::string &name, const std::string &caption, int left,
                int top) {
  // The box starts 52 pixels right of the label, e.g. Time at 190 puts its 64 by 21 box at 242.
  return AddLabelledEdit(parent, name, "l_" + name, caption, left, {left + 52, top, 64, 21});
}

// The number boxes, each with the field it shows and the largest number it stores.
struct NumberBox {
  // A member pointer, so one loop in getupgdata and one in putupgdata serve all six boxes.
  TEdit *Tupgradeform::*edit;
  war2::UpgradeField field;
  int max;
};
// A box listed here is loaded and stored by both loops; it must also be created in the
// constructor.
constexpr std::array<NumberBox, 6> NumberBoxes{{
    {&Tupgradeform::u_ctime, war2::UpgradeField::UpgradeTime, MaxTime},
    {&Tupgradeform::u_cgold, war2::UpgradeField::GoldCost, MaxValue},
    {&Tupgradeform::u_cwood, war2::UpgradeField::LumberCost, MaxValue},
    {&Tupgradeform::u_coil, war2::UpgradeField::OilCost, MaxValue},
    {&Tupgradeform::u_group, war2::UpgradeField::Group, MaxValue},
    {&Tupgradeform::u_icon, war2::UpgradeField::Icon, MaxValue},
}};

} // namespace

Tupgradeform::Tupgradeform(TComponent *owner) : TEditorWindow(owner, "upgradeform") {
  SetDialogFrame(*this, "Upgrade properties", 440, 300);

  upgradelist = AddListBox(this, "upgradelist", {8, 8, 170, 284}, UpgradeNames);

  upg_name = AddLabel(this, "upg_name", {}, 190, 8);
  PlayerList = AddComboBox(this, "PlayerList", {190, 30, 120, 21}, {});
  fillPlayerList(*PlayerList);

  u_ctime = makeEdit(this, "u_ctime", "Time", 190, 60);

  auto *costs = AddGroupBox(this, "GroupBox1", "Costs", {190, 88, 240, 96});
  u_cgold = makeEdit(costs, "u_cgold", "Gold", 8, 18);
  u_cwood = makeEdit(costs, "u_cwood", "Lumber", 8, 44);
  u_coil = makeEdit(costs, "u_coil", "Oil", 8, 70);

  auto *others = AddGroupBox(this, "GroupBox2", "Others", {190, 190, 240, 70});
  u_group = makeEdit(others, "u_group", "Group", 8, 18);
  u_icon = makeEdit(others, "u_icon", "Icon", 8, 44);

  EnabledBox = AddCheckBox(this, "Enabled", "Enabled", {190, 270, 80, 17});
  up_start = AddCheckBox(this, "up_start", "Given at startup", {280, 270, 150, 17});
  up_start->SetVisible(false);

  upgradelist->OnClick = [this](TObject *s) { upgradelistClick(s); };
  PlayerList->OnChange = [this](TObject *s) { PlayerListChange(s); };
  OnShow = [this](TObject *s) { FormShow(s); };
  OnActivate = [this](TObject *s) { FormActivate(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
}

// The combo box index is the player slot; with nothing chosen or an out-of-range index, this falls
// back to LastPlayer.
unsigned Tupgradeform::ChosenPlayer() {
  int p = PlayerList->ItemIndex();
  return static_cast<unsigned>(p >= 0 && p < PlayerList->Items().Count() ? p : LastPlayer);
}

void Tupgradeform::getupgdata(unsigned player) {
  war2::TPudImage &image = war2::RanksmithState.PudImage;
  war2::TUpgradeData upgrades = image.UpgradeData();
  war2::TAllowData allow = image.AllowData();
  const auto u = static_cast<unsigned>(CurrentUpgrade - 1);

  for (const auto &box : NumberBoxes)
    (this->*box.edit)->SetText(std::to_string(upgrades.get(box.field, u)));

  EnabledBox->SetEnabled(true);
  EnabledBox->SetVisible(true);
  up_start->SetVisible(false);
  using war2::AllowSet;
  // Upgrades 0 to 31 map through UpgradeAllowBit, where paired upgrades share a bit: sword 1 (0)
  // and axe 1 (2) both use bit 2, so changing one changes the other for that player.
  if (u < BitUpgrades) {
    EnabledBox->SetChecked(allow.bit(AllowSet::UpgradesAllowed, player, UpgradeAllowBit[u]));
  } else if (u == TrainOgreMages || u == TrainPaladins) {
    EnabledBox->SetChecked(allow.bit(AllowSet::SpellsAllowed, player, TrainingSpellBit));
    up_start->SetVisible(true);
    up_start->SetChecked(allow.bit(AllowSet::SpellsAtStart, player, TrainingSpellBit));
  } else {
    EnabledBox->SetChecked(false);
    EnabledBox->SetEnabled(false);
    EnabledBox->SetVisible(false);
  }
}

void Tupgradeform::putupgdata(unsigned player) {
  war2::TPudImage &image = war2::RanksmithState.PudImage;
  war2::TUpgradeData upgrades = image.UpgradeData();
  war2::TAllowData allow = image.AllowData();
  const auto u = static_cast<unsigned>(CurrentUpgrade - 1);

  for (const auto &box : NumberBoxes) {
    const int old = static_cast<int>(upgrades.get(box.field, u));
    upgrades.set(box.field, u,
                 static_cast<std::uint32_t>(enteredNumber(*(this->*box.edit), box.max, old)));
  }

  using war2::AllowSet;
  // Uses the same mapping as getupgdata; for upgrades 34 to 51 no allowance bit is written.
  if (u < BitUpgrades) {
    allow.setBit(AllowSet::UpgradesAllowed, player, UpgradeAllowBit[u], EnabledBox->Checked());
  } else if (u == TrainOgreMages || u == TrainPaladins) {
    allow.setBit(AllowSet::SpellsAllowed, player, TrainingSpellBit, EnabledBox->Checked());
    allow.setBit(AllowSet::SpellsAtStart, player, TrainingSpellBit, up_start->Checked());
  }
  if (OnStored)
    OnStored(this);
}

void Tupgradeform::upgradelistClick(TObject *) {
  // Stores under the old upgrade before CurrentUpgrade changes; a click that leaves nothing chosen
  // only stores and keeps the shown upgrade.
  putupgdata(ChosenPlayer());
  int chosen = upgradelist->ItemIndex();
  if (chosen < 0)
    return;
  CurrentUpgrade = chosen + 1;
  getupgdata(ChosenPlayer());
  upg_name->SetCaption(UpgradeNames[chosen]);
}

void Tupgradeform::PlayerListChange(TObject *) {
  // The combo box already shows the new player, so the values go to LastPlayer, the slot they were
  // loaded for, before LastPlayer follows the choice.
  putupgdata(static_cast<unsigned>(LastPlayer));
  unsigned chosen = ChosenPlayer();
  getupgdata(chosen);
  LastPlayer = static_cast<int>(chosen);
}

void Tupgradeform::FormShow(TObject *) {
  // Resets to player 0 and the first upgrade without storing; FormActivate runs this too, so each
  // activation returns here.
  LastPlayer = 0;
  PlayerList->SetItemIndex(0);
  upgradelist->SetItemIndex(0);
  CurrentUpgrade = 1;
  SetActiveControl(upgradelist);
  getupgdata(0);
  upg_name->SetCaption(UpgradeNames[0]);
}

void Tupgradeform::FormActivate(TObject *Sender) {
  FormShow(Sender);
}

void Tupgradeform::FormClose(TObject *, TCloseAction &) {
  GiveItemBack();
  putupgdata(ChosenPlayer());
}

} // namespace ranksmith
