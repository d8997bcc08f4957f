/*
 * Edits each player's race, owner, computer AI and starting gold, lumber and oil, one row per
 * slot. getplayerdata copies the image into the controls and runs on showing and activation.
 * putplayerdata reads the controls back and runs on a click on the form and on closing. Owner list
 * positions are offset by FirstOwner from the stored values, while race and AI positions equal the
 * stored values. Copy stores the rows, copies player 1's resources to all other slots and reloads
 * the rows.
 */
#include "scenario/war2pl.h"

#include "platform/vcl/control_builders.h"
#include "scenario/ranksmith_state.h"

#include <cstdint>
#include <iterator>
#include <string>

using namespace vcl;

namespace ranksmith {

Tplayerform *playerform = nullptr;

namespace {

// Upper bound passed when reading the resource edits; it stays under the 16-bit field's 65535.
constexpr int MaxResource = 65000;
constexpr int FirstOwner = 2; // owner list position 0 is the value 2, "neutral"

const char *const RaceNames[] = {"human", "orc", "neutral"};
const char *const OwnerNames[] = {"neutral",          "none",           "computer", "human",
                                  "rescue (passive)", "rescue (active)"};
const char *const AiNames[] = {
    "00=Land Attack",
    "01=Passive",
    "02=Orc 3",
    "03=Human 4",
    "04=Orc 4",
    "05=Human 5",
    "06=Orc 5",
    "07=Human 6",
    "08=Orc 6",
    "09=Human 7",
    "0a=Orc 7",
    "0b=Human 8",
    "0c=Orc 8",
    "0d=Human 9",
    "0e=Orc 9",
    "0f=Human 10",
    "10=Orc 10",
    "11=Human 11",
    "12=Orc 11",
    "13=Human 12",
    "14=Orc 12",
    "15=Human 13",
    "16=Orc 13",
    "17=Human 14 (Orange)",
    "18=Orc 14 (Blue)",
    "19=Sea Attack",
    "1a=Air Attack",
    "1b=Human 14 (Red)",
    "1c=Human 14 (White)",
    "1d=Human 14 (Black)",
    "1e=Orc 14 (Green)",
    "1f=Orc 14 (White)",
    "20=Orc Exp. 4",
    "21=Orc Exp. 5",
    "22=Orc Exp. 7a",
    "23=Orc Exp. 9",
    "24=Orc Exp. 10",
    "25=Orc Exp. 12",
    "26=Orc Exp. 6a",
    "27=Orc Exp. 6b",
    "28=Orc Exp. 11a",
    "29=Orc Exp. 11b",
    "2a=Hum Exp. 2a (Red)",
    "2b=Hum Exp. 2b (Black)",
    "2c=Hum Exp. 2c (Yellow)",
    "2d=Hum Exp. 3a (Orange)",
    "2e=Hum Exp. 3b (Red)",
    "2f=Hum Exp. 3c (Violet)",
    "30=Hum Exp. 4a (Black)",
    "31=Hum Exp. 4b (Red)",
    "32=Hum Exp. 4c (White)",
    "33=Hum Exp. 5a (Green)",
    "34=Hum Exp. 5b (Orange)",
    "35=Hum Exp. 5c (Violet)",
    "36=Hum Exp. 5d (Yellow)",
    "37=Hum Exp. 6a (Green)",
    "38=Hum Exp. 6b (Black)",
    "39=Hum Exp. 6c (Orange)",
    "3a=Hum Exp. 6d (Red)",
    "3b=Hum Exp. 8a (White)",
    "3c=Hum Exp. 8b (Yellow)",
    "3d=Hum Exp. 8c (Violet)",
    "3e=Hum Exp. 9a (Black)",
    "3f=Hum Exp. 9b (Red)",
    "40=Hum Exp. 9c (Green)",
    "41=Hum Exp. 9d (White)",
    "42=Hum Exp.10a (Violet)",
    "43=Hum Exp.10b (Green)",
    "44=Hum Exp.10c (Black)",
    "45=Hum Exp.11a",
    "46=Hum Exp.11b",
    "47=Hum Exp.12a",
    "48=Orc Exp.5b",
    "49=Hum Exp.7a",
    "4a=Hum Exp.7b",
    "4b=Hum Exp.7c",
    "4c=Orc Exp.12a",
    "4d=Orc Exp.12b",
    "4e=Orc Exp.12c",
    "4f=Orc Exp.12d",
    "50=Orc Exp.2",
    "51=Orc Exp.7b",
    "52=Orc Exp.3",
};
// The list position is the AI value, and each caption begins with that value in hex; for example,
// position 26 is "1a=Air Attack".
static_assert(std::size(AiNames) == 83);

// Indexed by slot: row n's label is drawn in PlayerColours[n].
const TColor PlayerColours[Tplayerform::Players] = {clRed,    clBlue,  clLime,  clFuchsia,
                                                    clMaroon, clBlack, clWhite, clYellow};

} // namespace

Tplayerform::Tplayerform(TComponent *owner) : TEditorWindow(owner, "playerform") {
  // The height gives one 24-pixel row per player plus the header row, with 8 pixels of margin.
  SetDialogFrame(*this, "Player Properties", 600, 8 + 24 * (Players + 1));
  SetColor(clGrayText);

  const char *headers[] = {"Race", "Owner", "Computer AI", "Gold", "Lumber", "Oil"};
  const int columns[] = {72, 152, 272, 432, 492, 552};
  // Header labels are named from Label(Players+1) on, after the per-player labels Label1 to
  // LabelPlayers, so no two controls share a name.
  for (int c = 0; c < 6; ++c)
    AddLabel(this, "Label" + std::to_string(Players + 1 + c), headers[c], columns[c], 6);

  for (int n = 0; n < Players; ++n) {
    const std::string p = "p" + std::to_string(n + 1);
    // Rows start below the header at 28 and step by 24: slot 0 at 28, slot 1 at 52.
    const int top = 28 + 24 * n;
    p_label[n] = AddLabel(this, "Label" + std::to_string(n + 1), "Player-" + std::to_string(n + 1),
                          8, top + 3);
    p_label[n]->Font().SetColor(PlayerColours[n]);
    p_race[n] = AddComboBox(this, p + "_race", {columns[0], top, 76, 21}, RaceNames);
    p_own[n] = AddComboBox(this, p + "_own", {columns[1], top, 116, 21}, OwnerNames);
    p_ai[n] = AddComboBox(this, p + "_ai", {columns[2], top, 156, 21}, AiNames);
    p_gold[n] = AddEdit(this, p + "_gold", {columns[3], top, 56, 21});
    p_wood[n] = AddEdit(this, p + "_wood", {columns[4], top, 56, 21});
    p_oil[n] = AddEdit(this, p + "_oil", {columns[5], top, 56, 21});
  }
  b_CopyDefault = AddButton(this, "b_CopyDefault", "Copy", {columns[5] + 58, 28, 44, 21},
                            [this](TObject *s) { b_CopyDefaultClick(s); });
  // The width ends 8 pixels past the Copy button: 552 + 58 + 44 + 8 = 662.
  SetClientWidth(columns[5] + 58 + 44 + 8);

  OnShow = [this](TObject *s) { FormShow(s); };
  OnActivate = [this](TObject *s) { FormActivate(s); };
  OnClick = [this](TObject *s) { FormClick(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
}

void Tplayerform::getplayerdata() {
  const war2::TPudImage &image = war2::RanksmithState.PudImage;
  for (unsigned n = 0; n < Players; ++n) {
    p_race[n]->SetItemIndex(image.Sides(n));
    // Owner value 2 lands on position 0, "neutral"; value 5 lands on position 3, "human".
    p_own[n]->SetItemIndex(image.Owners(n) - FirstOwner);
    p_ai[n]->SetItemIndex(image.AiPlayers(n));
    p_gold[n]->SetText(std::to_string(image.StartGold(n)));
    p_wood[n]->SetText(std::to_string(image.StartLumber(n)));
    p_oil[n]->SetText(std::to_string(image.StartOil(n)));
  }
}

void Tplayerform::putplayerdata() {
  war2::TPudImage &image = war2::RanksmithState.PudImage;
  // The stored value is passed in alongside the limit, and the result is narrowed to the 16-bit
  // field.
  auto resource = [](const TEdit &edit, std::uint16_t old) {
    return static_cast<std::uint16_t>(enteredNumber(edit, MaxResource, old));
  };
  for (unsigned n = 0; n < Players; ++n)
    image.SetStartGold(n, resource(*p_gold[n], image.StartGold(n)));
  for (unsigned n = 0; n < Players; ++n)
    image.SetStartLumber(n, resource(*p_wood[n], image.StartLumber(n)));
  for (unsigned n = 0; n < Players; ++n)
    image.SetStartOil(n, resource(*p_oil[n], image.StartOil(n)));
  for (unsigned n = 0; n < Players; ++n) {
    image.SetAiPlayers(n, static_cast<std::uint8_t>(listValue(*p_ai[n], 0, image.AiPlayers(n))));
    image.SetSides(n, static_cast<std::uint8_t>(listValue(*p_race[n], 0, image.Sides(n))));
    // Base FirstOwner undoes the subtraction in getplayerdata, so position 3 is stored back as 5.
    image.SetOwners(n,
                    static_cast<std::uint8_t>(listValue(*p_own[n], FirstOwner, image.Owners(n))));
  }
}

void Tplayerform::b_CopyDefaultClick(TObject *) {
  // Stores the rows first so player 1's typed resources reach the image before they are copied;
  // the final reload then shows the copies in every row.
  putplayerdata();
  war2::TPudImage &image = war2::RanksmithState.PudImage;
  // Starts at slot 1, because slot 0 is the source.
  for (unsigned n = 1; n < Players; ++n) {
    image.SetStartGold(n, image.StartGold(0));
    image.SetStartLumber(n, image.StartLumber(0));
    image.SetStartOil(n, image.StartOil(0));
  }
  getplayerdata();
}

void Tplayerform::FormShow(TObject *) {
  getplayerdata();
}

void Tplayerform::FormActivate(TObject *) {
  getplayerdata();
}

void Tplayerform::FormClick(TObject *) {
  putplayerdata();
}

void Tplayerform::FormClose(TObject *, TCloseAction &) {
  GiveItemBack();
  putplayerdata();
}

// No control acts on a key press; typed characters still reach the focused control.
void Tplayerform::FormKeyDown(TObject *, Word &Key, TShiftState) {
  // Tested before Key is cleared, since clearing it loses the key code.
  const bool close = isCloseKey(Key);
  Key = 0;
  if (close)
    CloseOnce();
}

} // namespace ranksmith
