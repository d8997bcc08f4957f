/*
 * Edits two allowance bit sets, spells allowed and spells given at start, for one spell of one
 * player slot at a time. The two check boxes show the bits of spell ShownSpell() for slot
 * LastPlayer. Each handler that moves to another spell or slot, or closes the window, first writes
 * the boxes back with GetData for the pair they were showing. Then it loads the new pair with
 * Putdata, and only after that updates CurrentSpell or LastPlayer. The all and none buttons write
 * every spell bit of the shown slot at once.
 */
#include "scenario/war2alow.h"

#include "platform/vcl/control_builders.h"
#include "scenario/ranksmith_state.h"

namespace ranksmith {

using namespace war2;

using namespace vcl;
using war2alow::LastPlayer;

namespace {

// A spell's list position is its bit in both words.
constexpr const char *SpellNames[] = {
    "holy vision",   "healing",   "<< NONE >>",   "exorcism",   "flame shield",
    "fireball",      "slow",      "invisbility",  "polymorph",  "blizzard",
    "eye of kilrog", "bloodlust", "<< NONE >>",   "raise dead", "death coil",
    "whirlwind",     "haste",     "unholy armor", "runes",      "death and decay",
};
// All and none set bits 0 to 19, matching the 20 list entries, including the two "<< NONE >>"
// positions 2 and 12.
constexpr std::uint8_t SpellBitCount = 20;

} // namespace

TAllowForm *AllowForm = nullptr;

TAllowForm::TAllowForm(TComponent *owner) : TEditorWindow(owner, "AllowForm") {
  setUpAllowanceWindow(this, "Spells properties", 400, 258, 320, 191);

  Label1 = AddFixedLabel(this, "Label1", "Spells", {16, 8, 51, 24});
  Label1->Font().SetHeight(19);

  b_def =
      AddButton(this, "b_def", "default", {104, 16, 65, 17}, [this](TObject *s) { b_defClick(s); });

  PlayerList = AddComboBox(this, "PlayerList", {184, 16, 105, 21}, {});
  fillPlayerList(*PlayerList);
  PlayerList->OnChange = [this](TObject *s) { PlayerListChange(s); };

  // The list is filled from SpellNames, so an item index is the spell's bit number.
  SpellList = AddListBox(this, "SpellList", {16, 48, 137, 129}, SpellNames);
  SpellList->OnClick = [this](TObject *s) { SpellListClick(s); };

  sp_allowed = AddCheckBox(this, "sp_allowed", "Spell is allowed", {176, 56, 97, 17});
  b_all1 = batchButton(this, "b_all1", "all", 200, 80, [this](TObject *s) { b_all1Click(s); });
  b_none1 = batchButton(this, "b_none1", "none", 248, 80, [this](TObject *s) { b_none1Click(s); });

  sp_start = AddCheckBox(this, "sp_start", "Spell given on startup", {176, 120, 137, 17});
  b_all2 = batchButton(this, "b_all2", "all", 200, 144, [this](TObject *s) { b_all2Click(s); });
  b_none2 = batchButton(this, "b_none2", "none", 248, 144, [this](TObject *s) { b_none2Click(s); });

  OnCreate = [this](TObject *s) { FormCreate(s); };
  OnShow = [this](TObject *s) { FormShow(s); };
  OnActivate = [this](TObject *s) { FormActivate(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
}

void TAllowForm::Putdata(std::uint8_t Spell, std::uint8_t Player) {
  sp_start->SetChecked(allowBit(AllowSet::SpellsAtStart, Player, Spell));
  sp_allowed->SetChecked(allowBit(AllowSet::SpellsAllowed, Player, Spell));
}

void TAllowForm::GetData(std::uint8_t Spell, std::uint8_t Player) {
  storeAllowBit(AllowSet::SpellsAtStart, Player, Spell, sp_start->Checked());
  storeAllowBit(AllowSet::SpellsAllowed, Player, Spell, sp_allowed->Checked());
}

void TAllowForm::FormCreate(TObject *) {
  SpellList->SetItemIndex(0);
  PlayerList->SetItemIndex(0);
}

void TAllowForm::FormShow(TObject *) {
  CurrentSpell = 0;
  LastPlayer = 0;
  Putdata(0, 0);
  SpellList->SetItemIndex(0);
  PlayerList->SetItemIndex(0);
}

void TAllowForm::FormActivate(TObject *) {
  SpellList->SetItemIndex(0);
  PlayerList->SetItemIndex(0);
  LastPlayer = 0;
}

void TAllowForm::FormClose(TObject *, TCloseAction &Action) {
  // Stores the boxes before hiding; caHide keeps the window and its controls for the next showing.
  GetData(ShownSpell(), LastPlayer);
  Action = TCloseAction::caHide;
}

void TAllowForm::SpellListClick(TObject *) {
  // Writes the boxes to the spell they showed; CurrentSpell still names it here, so updating it
  // before this call would put the old boxes onto the newly clicked spell.
  GetData(ShownSpell(), LastPlayer);
  const int spell = SpellList->ItemIndex();
  Putdata(static_cast<std::uint8_t>(spell & 0xFF), LastPlayer);
  CurrentSpell = spell;
}

void TAllowForm::PlayerListChange(TObject *) {
  // Saves to the old slot, then shows spell 0 of the new slot; LastPlayer is set last for the same
  // reason CurrentSpell is in SpellListClick.
  GetData(ShownSpell(), LastPlayer);
  SpellList->SetItemIndex(0);
  CurrentSpell = 0;
  const auto slot = static_cast<std::uint8_t>(PlayerList->ItemIndex());
  Putdata(0, slot);
  LastPlayer = slot;
}

void TAllowForm::SetSpellBits(AllowSet set, bool on) {
  // Each bit of the shown slot goes to the store directly. The boxes are then reloaded, since they
  // still held the shown spell's old values and the next GetData would write those back.
  for (std::uint8_t bit = 0; bit < SpellBitCount; ++bit)
    storeAllowBit(set, LastPlayer, bit, on);
  Putdata(ShownSpell(), LastPlayer);
}

void TAllowForm::b_all1Click(TObject *) {
  SetSpellBits(AllowSet::SpellsAllowed, true);
}

void TAllowForm::b_none1Click(TObject *) {
  SetSpellBits(AllowSet::SpellsAllowed, false);
}

void TAllowForm::b_all2Click(TObject *) {
  SetSpellBits(AllowSet::SpellsAtStart, true);
}

void TAllowForm::b_none2Click(TObject *) {
  SetSpellBits(AllowSet::SpellsAtStart, false);
}

void TAllowForm::b_defClick(TObject *) {
  TAllowData allow = RanksmithState.PudImage.AllowData();
  allow.set(AllowSet::SpellsAtStart, LastPlayer,
            TAllowData::Defaults[static_cast<unsigned>(AllowSet::SpellsAtStart)]);
  allow.set(AllowSet::SpellsAllowed, LastPlayer,
            TAllowData::Defaults[static_cast<unsigned>(AllowSet::SpellsAllowed)]);
  Putdata(ShownSpell(), LastPlayer);
}

} // namespace ranksmith
