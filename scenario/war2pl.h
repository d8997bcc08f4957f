// Ranksmith's player window: race, owner, computer AI and starting resources of players 1 to 8.
#pragma once

#include "platform/vcl/vcl.h"
#include "scenario/editor_window.h"

#include <array>

namespace ranksmith {

class Tplayerform : public TEditorWindow {
public:
  static constexpr int Players = ShownPlayers;

  explicit Tplayerform(vcl::TComponent *owner);

  // Index n holds the control of player n + 1 (p1_race ... p8_race and so on).
  std::array<vcl::TLabel *, Players> p_label;
  std::array<vcl::TComboBox *, Players> p_race;
  std::array<vcl::TComboBox *, Players> p_own;
  std::array<vcl::TComboBox *, Players> p_ai;
  std::array<vcl::TEdit *, Players> p_gold;
  std::array<vcl::TEdit *, Players> p_wood;
  std::array<vcl::TEdit *, Players> p_oil;
  vcl::TButton *b_CopyDefault;

  void getplayerdata();
  void putplayerdata();
  void b_CopyDefaultClick(vcl::TObject *Sender);
  void FormShow(vcl::TObject *Sender);
  void FormActivate(vcl::TObject *Sender);
  void FormClick(vcl::TObject *Sender);
  void FormClose(vcl::TObject *Sender, vcl::TCloseAction &Action);
  void FormKeyDown(vcl::TObject *Sender, vcl::Word &Key, vcl::TShiftState Shift) override;

private:
};

extern Tplayerform *playerform;

} // namespace ranksmith
