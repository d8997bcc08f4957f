/*
 * Turns a scenario file's bytes into the map record a test host hands to a plug-in. readPud parses
 * the file, its Kept sections are applied to the image, and each record field is then copied from
 * that image. Byte-array fields go through copyData, the scalar fields through the image's
 * getters, and the per-slot arrays are filled by index over every player slot.
 */
#include "tools/testhost/scenario_record.h"

#include "scenario/pud_file.h"

#include <algorithm>

namespace testhost {

namespace {

// Copies the first N bytes of the section's data, N being the size of the record field it fills.
template <std::size_t N>
void copyData(const war2::TPudImage &image, war2::PudSection s, std::array<std::uint8_t, N> &to) {
  le::ConstBytes data = image.sectionData(s);
  std::copy_n(data.begin(), N, to.begin());
}

} // namespace

TPlugInRecord recordFromScenario(le::ConstBytes file) {
  using war2::PudSection;
  const war2::PudContents read = war2::readPud(file, war2::TPudImage{});
  const war2::TPudImage image = read.Kept.applied(read.PudImage);
  TPlugInRecord r;
  copyData(image, PudSection::TYPE, r.TypeData);
  r.Version = image.Version();
  copyData(image, PudSection::DESC, r.Description);
  r.Era = image.Era();
  // A file without an ERAX section makes EraX repeat Era.
  r.EraX = read.HasErax ? image.EraX() : image.Era();
  r.MapWidth = image.MapWidth();
  r.MapHeight = image.MapHeight();
  copyData(image, PudSection::UDTA, r.UnitData);
  copyData(image, PudSection::UGRD, r.UpgradeData);
  copyData(image, PudSection::ALOW, r.AllowData);
  // Each of the six per-slot arrays takes the image's value for the same slot index.
  for (unsigned slot = 0; slot < war2::PlayerSlotCount; ++slot) {
    r.Owners[slot] = image.Owners(slot);
    r.Sides[slot] = image.Sides(slot);
    r.StartGold[slot] = image.StartGold(slot);
    r.StartLumber[slot] = image.StartLumber(slot);
    r.StartOil[slot] = image.StartOil(slot);
    r.AiPlayers[slot] = image.AiPlayers(slot);
  }
  return r;
}

} // namespace testhost
