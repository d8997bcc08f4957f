/*
 * Shows facts about the open scenario and edits its description and terrain. FormShow reads
 * everything from the shared RanksmithState image into labels, boxes and lists each time the
 * window appears. FormClose writes the terrain lists and description back before handing the item
 * back. The three version boxes are disabled, so they only indicate the kind of map found.
 */
#include "scenario/war2inf.h"

#include "platform/vcl/control_builders.h"
#include "scenario/ranksmith_state.h"

using namespace vcl;

namespace ranksmith {

Tinfoform *infoform = nullptr;

namespace {

constexpr const char *HexDigits = "0123456789ABCDEF";
// Edited descriptions are cut to this many characters when stored.
constexpr std::size_t DescriptionKept = 31;

const char *const TerrainNames[] = {"forest", "winter", "wasteland", "orc swamp"};

} // namespace

std::string whex(std::uint16_t Value) {
  std::string digits;
  // Builds digits from the lowest up, inserting each at the front; the do-while yields one digit
  // for 0, which is then padded to "00". Example: 0x1A3 gives "3", "A3", "1A3", with no padding
  // since it already has three digits.
  do {
    digits.insert(digits.begin(), HexDigits[Value % 16]);
    Value = static_cast<std::uint16_t>(Value / 16);
  } while (Value != 0);
  if (digits.size() < 2)
    digits.insert(digits.begin(), '0');
  return digits;
}

std::string bhex(std::uint8_t Value) {
  // Example: 0xAB gives 'A' from 171 / 16 = 10 and 'B' from 171 % 16 = 11.
  return {HexDigits[Value / 16], HexDigits[Value % 16]};
}

Tinfoform::Tinfoform(TComponent *owner) : TEditorWindow(owner, "infoform") {
  SetDialogFrame(*this, "Map info", 440, 221);
  Font().SetName("Times New Roman");
  Font().SetStyle(fsBold);

  maptype = AddLabel(this, "maptype", {}, 8, 8);
  l_crc = AddLabel(this, "l_crc", {}, 8, 28);
  mapversion = AddLabel(this, "mapversion", {}, 8, 48);
  CheckBox1 = AddCheckBox(this, "CheckBox1", "v1.0<>1.3", {128, 48, 94, 17});
  CheckBox2 = AddCheckBox(this, "CheckBox2", "v1.33", {224, 48, 62, 17});
  CheckBox3 = AddCheckBox(this, "CheckBox3", "v1.3 (maindat.war)", {288, 48, 150, 17});
  war2_ver = AddLabel(this, "war2_ver", {}, 8, 70);
  mapfilename = AddLabel(this, "mapfilename", {}, 8, 90);
  mapfilename->SetWidth(424);
  MapSize = AddLabel(this, "MapSize", {}, 8, 110);
  Label1 = AddLabel(this, "Label1", "Description", 8, 132);
  mapdescription = AddEdit(this, "mapdescription", {8, 150, 424, 21});
  Label2 = AddLabel(this, "Label2", "Map Terrain", 8, 174);
  TerrainList = AddComboBox(this, "TerrainList", {8, 190, 140, 21}, TerrainNames);
  TerrainXlist = AddComboBox(this, "TerrainXlist", {160, 190, 140, 21}, TerrainNames);
  // Starts disabled; FormShow enables it only for a map that is not standard and has no lone ERAX
  // section.
  TerrainXlist->SetEnabled(false);

  OnShow = [this](TObject *s) { FormShow(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
}

bool Tinfoform::IsStandardMap() const {
  const auto &state = war2::RanksmithState;
  // Standard means no ERAX section and a UDTA section of exactly the short unit data size.
  return !war2::hasEraxSection(state) &&
         state.PudImage.header(war2::PudSection::UDTA).Length == war2::UnitDataShortSize;
}

void Tinfoform::FormShow(TObject *) {
  const auto &state = war2::RanksmithState;
  const war2::TPudImage &image = state.PudImage;

  // All three boxes are reset and disabled so a previous showing's mark does not remain; one of
  // the first two is then checked, and CheckBox3 never is here.
  for (TCheckBox *box : {CheckBox1, CheckBox2, CheckBox3}) {
    box->SetChecked(false);
    box->SetEnabled(false);
  }
  if (IsStandardMap()) {
    maptype->SetCaption("Normal Map");
    war2_ver->SetCaption("Warcraft version: 1.0");
    CheckBox1->SetChecked(true);
    TerrainXlist->SetEnabled(false);
  } else {
    maptype->SetCaption("v1.33 Map");
    CheckBox2->SetChecked(true);
    war2_ver->SetCaption("Warcraft version: 1.33");
    // A lone ERAX section stands in ERA's place: its one value is edited in TerrainList.
    const bool lone = war2::eraxInEraPlace(image);
    TerrainXlist->SetItemIndex(lone ? image.Era() : image.EraX());
    TerrainXlist->SetEnabled(!lone);
  }
  mapversion->SetCaption("Map Version: " + whex(image.Version()));
  MapSize->SetCaption("Map Size " + std::to_string(image.MapWidth()) + "x" +
                      std::to_string(image.MapHeight()));
  mapdescription->SetText(image.Description());
  mapfilename->SetCaption("Map Filename: " + state.CurrentFileName);
  TerrainList->SetItemIndex(image.Era());

  std::string crc = "Map CRC:     ";
  le::ConstBytes type = image.TypeData();
  // The line shows bytes 8 to 15 of the type data as 16 hex digits.
  for (std::size_t i = 8; i < 16; ++i)
    crc += bhex(type[i]);
  l_crc->SetCaption(crc);
}

void Tinfoform::FormClose(TObject *, TCloseAction &) {
  war2::TPudImage &image = war2::RanksmithState.PudImage;
  image.SetEra(static_cast<std::uint16_t>(listValue(*TerrainList, 0, image.Era())));
  // A standard map keeps its EraX: the list is neither filled nor shown for it.
  if (TerrainXlist->Enabled())
    image.SetEraX(static_cast<std::uint16_t>(listValue(*TerrainXlist, 0, image.EraX())));
  image.SetDescription(mapdescription->Text().substr(0, DescriptionKept));
  GiveItemBack();
}

} // namespace ranksmith
