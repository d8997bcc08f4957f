/*
 * Builds and runs the allowance windows, which edit the UnitsAllowed word of each player slot in
 * RanksmithState.PudImage. A TAllowanceLayout supplies the caption, geometry, box-to-bit table and
 * batch bit range, so one form class serves several windows. Putdata copies a slot's word into the
 * check boxes and Getdata copies the boxes back. LastPlayer names the slot the boxes show, so a
 * change of slot or a close first writes the boxes back to that slot. The batch buttons set, clear
 * or randomly fill bits firstBit to lastBit for one slot or all shown slots, then reload the
 * boxes.
 */
#include "scenario/allowance_form.h"

#include "platform/vcl/control_builders.h"
#include "scenario/ranksmith_state.h"

#include <chrono>
#include <ctime>
#include <random>

namespace ranksmith {

using namespace war2;

using namespace vcl;

namespace {

TAllowData Allow() {
  // Fetched from the image at each use; the form holds no copy of its own.
  return RanksmithState.PudImage.AllowData();
}

} // namespace

TButton *batchButton(TWinControl *parent, const char *name, const char *caption, int left, int top,
                     TNotifyEvent onClick) {
  return AddButton(parent, name, caption, {left, top, 33, 25}, std::move(onClick));
}

void setUpAllowanceWindow(TForm *form, const char *caption, int left, int top, int clientWidth,
                          int clientHeight) {
  SetDialogFrame(*form, caption, clientWidth, clientHeight);
  form->SetLeft(left);
  form->SetTop(top);
  form->Font().SetName("MS Sans Serif");
  form->Font().SetSize(8);
}

bool allowBit(AllowSet set, unsigned slot, std::uint8_t N) {
  return Allow().bit(set, slot, N);
}

void storeAllowBit(AllowSet set, unsigned slot, std::uint8_t N, bool on) {
  Allow().setBit(set, slot, N, on);
}

std::uint32_t timeOfDayMilliseconds() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The millisecond part comes from the epoch count and the rest from local time. For 13:05:07.250
  // this gives (13*60+5)*60+7 = 47107 seconds, so 47107250; the largest value, 86399999, fits in
  // 32 bits.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const auto seconds = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
  return static_cast<std::uint32_t>(seconds) * 1000u + static_cast<std::uint32_t>(ms);
}

TAllowanceForm::TAllowanceForm(TComponent *owner, const std::string &name,
                               const TAllowanceLayout &layout)
    : TEditorWindow(owner, name), layout_(layout) {
  setUpAllowanceWindow(this, layout.caption, layout.left, layout.top, layout.clientWidth,
                       layout.clientHeight);

  const int count = static_cast<int>(layout.boxes.size());
  for (int n = 0; n < count; ++n) {
    // Only the last box may have a different width; with three boxes, box 2 gets lastBoxWidth.
    const int width = n == count - 1 ? layout.lastBoxWidth : layout.boxWidth;
    // Boxes stack 16 pixels apart from y = 16 and are named unit0, unit1 and so on. Their
    // placeholder captions are replaced by SetString.
    Boxes.push_back(AddCheckBox(this, "unit" + std::to_string(n), "__________",
                                {layout.boxLeft, 16 + 16 * n, width, 17}));
  }

  PlayerList = AddComboBox(this, "PlayerList", {256, 32, 113, 21}, {});
  fillPlayerList(*PlayerList);
  PlayerList->OnChange = [this](TObject *s) { PlayerListChange(s); };

  Label6 = AddFixedLabel(this, "Label6", "Batch options", {144, 120, 105, 21});
  Label6->Font().SetName("MS Serif");
  Label6->Font().SetHeight(19);
  Label6->Font().SetColor(clBlack);

  Panel1 = AddPanel(this, "Panel1", {256, 64, 113, 153}, TBevelCut::bvLowered);

  Label1 = AddLabel(Panel1, "Label1", "random", 16, 8);
  b_rnd1 = batchButton(Panel1, "b_rnd1", "all", 16, 24, [this](TObject *s) { b_rnd1Click(s); });
  b_rnd2 = batchButton(Panel1, "b_rnd2", "this", 64, 24, [this](TObject *s) { b_rnd2Click(s); });
  Label2 = AddLabel(Panel1, "Label2", "global", 16, 56);
  b_all2g = batchButton(Panel1, "b_all2g", "all", 16, 72, [this](TObject *s) { b_all2gClick(s); });
  b_none2g =
      batchButton(Panel1, "b_none2g", "none", 64, 72, [this](TObject *s) { b_none2gClick(s); });
  Label3 = AddLabel(Panel1, "Label3", "local", 16, 104);
  b_all2l = batchButton(Panel1, "b_all2l", "all", 16, 120, [this](TObject *s) { b_all2lClick(s); });
  b_none2l =
      batchButton(Panel1, "b_none2l", "none", 64, 120, [this](TObject *s) { b_none2lClick(s); });

  // Showing and activating both return the window to slot 0 and reload the boxes from the data,
  // without calling Getdata first.
  OnShow = [this](TObject *s) { FormShow(s); };
  OnActivate = [this](TObject *s) { FormActivate(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
}

// Box i shows bit boxes[i].bit of the slot's word. With bit 5 and word 0x24 the box is checked,
// since 0x24 & Bitno(5) = 0x24 & 0x20 = 0x20.
void TAllowanceForm::Putdata(std::uint8_t Player) {
  const std::uint32_t word = Allow().get(AllowSet::UnitsAllowed, Player);
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    Boxes[i]->SetChecked((word & Bitno(layout_.boxes[i].bit)) != 0);
}

// Only the bits named by the boxes are rewritten; all other bits of the word keep their value
// before the word is stored back.
void TAllowanceForm::Getdata(std::uint8_t Player) {
  TAllowData allow = Allow();
  std::uint32_t word = allow.get(AllowSet::UnitsAllowed, Player);
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    if (Boxes[i]->Checked())
      SetBit32(word, layout_.boxes[i].bit);
    else
      UNSetBit32(word, layout_.boxes[i].bit);
  }
  allow.set(AllowSet::UnitsAllowed, Player, word);
}

// A negative ItemIndex, meaning nothing is chosen, is read as slot 0. The slot's Sides byte picks
// the captions: 0 takes race0 and any other value takes otherRace.
void TAllowanceForm::SetString() {
  const int index = PlayerList->ItemIndex();
  const unsigned slot = index < 0 ? 0u : static_cast<unsigned>(index);
  const bool race0 = RanksmithState.PudImage.Sides(slot) == 0;
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    Boxes[i]->SetCaption(race0 ? layout_.boxes[i].race0 : layout_.boxes[i].otherRace);
}

// LastPlayer is reset along with the list, so the next Getdata writes to slot 0, the slot the
// boxes then show.
void TAllowanceForm::StartAtFirstPlayer() {
  LastPlayer = 0;
  PlayerList->SetItemIndex(0);
  SetString();
  Putdata(0);
}

void TAllowanceForm::FormShow(TObject *) {
  StartAtFirstPlayer();
}

void TAllowanceForm::FormActivate(TObject *) {
  StartAtFirstPlayer();
}

// The boxes are saved to the slot they show before the form hides. caHide keeps the form for the
// next opening instead of freeing it.
void TAllowanceForm::FormClose(TObject *, TCloseAction &Action) {
  Getdata(LastPlayer);
  Action = TCloseAction::caHide;
}

// The order matters. The boxes are saved under the old LastPlayer before it moves to the new
// index; doing it the other way round would write them into the newly chosen slot. Captions change
// before the new slot is loaded.
void TAllowanceForm::PlayerListChange(TObject *) {
  Getdata(LastPlayer);
  SetString();
  const auto slot = static_cast<std::uint8_t>(PlayerList->ItemIndex());
  Putdata(slot);
  LastPlayer = slot;
}

// Both ranges are inclusive. With firstBit 0 and lastBit 3 on slot 2, only bits 0 to 3 of word 2
// change. The boxes are then reloaded for LastPlayer from the data.
void TAllowanceForm::SetRange(unsigned firstSlot, unsigned lastSlot, bool on) {
  TAllowData allow = Allow();
  for (unsigned slot = firstSlot; slot <= lastSlot; ++slot) {
    std::uint32_t word = allow.get(AllowSet::UnitsAllowed, slot);
    for (unsigned bit = layout_.firstBit; bit <= layout_.lastBit; ++bit) {
      if (on)
        SetBit32(word, bit);
      else
        UNSetBit32(word, bit);
    }
    allow.set(AllowSet::UnitsAllowed, slot, word);
  }
  Putdata(LastPlayer);
}

// A fresh generator is seeded from RandomFillSeed at each call, so a test that fixes the seed gets
// the same fill every time. Each draw is 0, 1 or 2 with equal chance and only 0 clears a bit, so a
// bit ends up set about two times in three. The bit loop is outermost, which fixes which draw
// lands on which slot and bit for a given seed.
void TAllowanceForm::RandomFill(unsigned firstSlot, unsigned lastSlot) {
  std::mt19937 generator(RandomFillSeed());
  std::uniform_int_distribution<int> draw(0, 2);
  TAllowData allow = Allow();
  for (unsigned bit = layout_.firstBit; bit <= layout_.lastBit; ++bit) {
    for (unsigned slot = firstSlot; slot <= lastSlot; ++slot) {
      std::uint32_t word = allow.get(AllowSet::UnitsAllowed, slot);
      if (draw(generator) == 0)
        UNSetBit32(word, bit);
      else
        SetBit32(word, bit);
      allow.set(AllowSet::UnitsAllowed, slot, word);
    }
  }
  Putdata(LastPlayer);
}

void TAllowanceForm::b_rnd1Click(TObject *) {
  // Covers every slot from 0 to ShownPlayers - 1 inclusive.
  RandomFill(0, ShownPlayers - 1);
}

void TAllowanceForm::b_rnd2Click(TObject *) {
  // Covers only the slot the boxes show.
  RandomFill(LastPlayer, LastPlayer);
}

void TAllowanceForm::b_all2gClick(TObject *) {
  SetRange(0, ShownPlayers - 1, true);
}

void TAllowanceForm::b_none2gClick(TObject *) {
  SetRange(0, ShownPlayers - 1, false);
}

void TAllowanceForm::b_all2lClick(TObject *) {
  SetRange(LastPlayer, LastPlayer, true);
}

void TAllowanceForm::b_none2lClick(TObject *) {
  SetRange(LastPlayer, LastPlayer, false);
}

} // namespace ranksmith
