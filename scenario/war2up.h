// Ranksmith's upgrade window: time, costs, group and icon of the 52 upgrades, and for one player
// at a time whether an upgrade is allowed.
#pragma once

#include "platform/vcl/vcl.h"
#include "scenario/editor_window.h"

#include <array>
#include <cstdint>

namespace ranksmith {

class Tupgradeform : public TEditorWindow {
public:
  static constexpr int UpgradeCount = 52;
  static constexpr int BitUpgrades = 32;    // positions 0..31 have a bit of UpgradesAllowed
  static constexpr int TrainOgreMages = 32; // these two share bit 20 of the spell sets
  static constexpr int TrainPaladins = 33;
  static constexpr unsigned TrainingSpellBit = 20;
  static constexpr std::array<unsigned, BitUpgrades> UpgradeAllowBit = {
      2, 3, 2, 3, 0,  1,  0,  1,  4,  5,  4,  5,  6,  7,  6,  7,
      8, 9, 8, 9, 12, 13, 12, 13, 16, 17, 18, 19, 16, 17, 18, 19};

  explicit Tupgradeform(vcl::TComponent *owner);

  vcl::TLabel *upg_name;
  vcl::TListBox *upgradelist;
  vcl::TComboBox *PlayerList;
  vcl::TEdit *u_ctime;
  vcl::TEdit *u_cgold;
  vcl::TEdit *u_cwood;
  vcl::TEdit *u_coil;
  vcl::TEdit *u_group;
  vcl::TEdit *u_icon;
  vcl::TCheckBox *EnabledBox; // component "Enabled"
  vcl::TCheckBox *up_start;

  int CurrentUpgrade = 1; // shown upgrade + 1
  int LastPlayer = 0;     // slot whose bits are shown

  void getupgdata(unsigned player);
  void putupgdata(unsigned player);
  void upgradelistClick(vcl::TObject *Sender);
  void PlayerListChange(vcl::TObject *Sender);
  void FormShow(vcl::TObject *Sender);
  void FormActivate(vcl::TObject *Sender);
  void FormClose(vcl::TObject *Sender, vcl::TCloseAction &Action);

private:
  unsigned ChosenPlayer();
};

extern Tupgradeform *upgradeform;

} // namespace ranksmith
