#include "scenario/war2up.h"

#include "scenario/ranksmith_state.h"

#include <array>
#include <string>

using namespace vcl;

namespace ranksmith {

Tupgradeform *upgradeform = nullptr;

namespace {

constexpr int MaxTime = 255;
constexpr int MaxValue = 32000;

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

TEdit *makeEdit(TWinControl *parent, const std::string &name, const std::string &caption, int left,
                int top) {
  auto *label = new TLabel(parent, "l_" + name);
  label->SetBounds(left, top + 3, 50, 16);
  label->SetCaption(caption);
  auto *edit = new TEdit(parent, name);
  edit->SetBounds(left + 52, top, 64, 21);
  return edit;
}

// The number boxes, each with the field it shows and the largest number it stores.
struct NumberBox {
  TEdit *Tupgradeform::*edit;
  war2::UpgradeField field;
  int max;
};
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
  SetCaption("Upgrade properties");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetClientWidth(440);
  SetClientHeight(300);

  upgradelist = new TListBox(this, "upgradelist");
  upgradelist->SetBounds(8, 8, 170, 284);
  for (const char *name : UpgradeNames)
    upgradelist->Items().Add(name);

  upg_name = new TLabel(this, "upg_name");
  upg_name->SetBounds(190, 8, 240, 16);
  PlayerList = new TComboBox(this, "PlayerList");
  PlayerList->SetBounds(190, 30, 120, 21);
  fillPlayerList(*PlayerList);

  u_ctime = makeEdit(this, "u_ctime", "Time", 190, 60);

  auto *costs = new TGroupBox(this, "GroupBox1");
  costs->SetBounds(190, 88, 240, 96);
  costs->SetCaption("Costs");
  u_cgold = makeEdit(costs, "u_cgold", "Gold", 8, 18);
  u_cwood = makeEdit(costs, "u_cwood", "Lumber", 8, 44);
  u_coil = makeEdit(costs, "u_coil", "Oil", 8, 70);

  auto *others = new TGroupBox(this, "GroupBox2");
  others->SetBounds(190, 190, 240, 70);
  others->SetCaption("Others");
  u_group = makeEdit(others, "u_group", "Group", 8, 18);
  u_icon = makeEdit(others, "u_icon", "Icon", 8, 44);

  EnabledBox = new TCheckBox(this, "Enabled");
  EnabledBox->SetBounds(190, 270, 80, 17);
  EnabledBox->SetCaption("Enabled");
  up_start = new TCheckBox(this, "up_start");
  up_start->SetBounds(280, 270, 150, 17);
  up_start->SetCaption("Given at startup");
  up_start->SetVisible(false);

  upgradelist->OnClick = [this](TObject *s) { upgradelistClick(s); };
  PlayerList->OnChange = [this](TObject *s) { PlayerListChange(s); };
  OnShow = [this](TObject *s) { FormShow(s); };
  OnActivate = [this](TObject *s) { FormActivate(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
}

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
  putupgdata(ChosenPlayer());
  int chosen = upgradelist->ItemIndex();
  if (chosen < 0)
    return;
  CurrentUpgrade = chosen + 1;
  getupgdata(ChosenPlayer());
  upg_name->SetCaption(UpgradeNames[chosen]);
}

void Tupgradeform::PlayerListChange(TObject *) {
  putupgdata(static_cast<unsigned>(LastPlayer));
  unsigned chosen = ChosenPlayer();
  getupgdata(chosen);
  LastPlayer = static_cast<int>(chosen);
}

void Tupgradeform::FormShow(TObject *) {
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
  if (OwnerMenuItem)
    OwnerMenuItem->SetEnabled(true);
  putupgdata(ChosenPlayer());
}

} // namespace ranksmith
