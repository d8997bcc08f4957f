/*
 * Moves the host's map record into the scenario image when plug-in mode starts, and back when it
 * ends. takeOverHostRecord copies each part across, including map size and bytes 8 to 15 of the
 * type data. It then lets TKeptUseDefaults::fromLoaded record the unit and upgrade words and clear
 * them in the image. handBackHostRecord copies the same parts out of a copy of the image with the
 * kept words applied, leaving out map size and type data, so the host gets what a scenario save
 * would write.
 */
#include "scenario/host_record_exchange.h"

namespace war2 {

namespace {

// A whole record part into the section data of the same size, and back.
void copyInto(le::ConstBytes from, le::Bytes to) {
  le::copy(from, 0, to, 0, from.size());
}
void copyFrom(le::ConstBytes from, le::Bytes to) {
  le::copy(from, 0, to, 0, to.size());
}

} // namespace

void takeOverHostRecord(const TPlugInRecord &r, TPudImage &img, TKeptUseDefaults &kept) {
  copyInto(r.UnitData, img.sectionData(PudSection::UDTA));
  copyInto(r.UpgradeData, img.sectionData(PudSection::UGRD));
  copyInto(r.AllowData, img.sectionData(PudSection::ALOW));
  // Only bytes 8 to 15 are copied; bytes 0 to 7 of the image's type data stay as they were.
  le::copy(r.TypeData, 8, img.TypeData(), 8, 8);
  for (unsigned slot = 0; slot < r.Sides.size(); ++slot)
    img.SetSides(slot, r.Sides[slot]);
  for (unsigned slot = 0; slot < HostSlots; ++slot) {
    img.SetStartGold(slot, r.StartGold[slot]);
    img.SetStartOil(slot, r.StartOil[slot]);
    img.SetStartLumber(slot, r.StartLumber[slot]);
  }
  img.SetEra(r.Era);
  img.SetEraX(r.EraX);
  img.SetMapWidth(r.MapWidth);
  img.SetMapHeight(r.MapHeight);
  img.SetVersion(r.Version);
  copyInto(r.Description, img.sectionData(PudSection::DESC));
  for (unsigned slot = 0; slot < r.Owners.size(); ++slot)
    img.SetOwners(slot, r.Owners[slot]);
  for (unsigned slot = 0; slot < HostSlots; ++slot)
    img.SetAiPlayers(slot, r.AiPlayers[slot]);
  // This must come last, because it reads the UseDefaults words just copied from the record and
  // clears them in the image.
  kept = TKeptUseDefaults::fromLoaded(img);
}

void handBackHostRecord(const TPudImage &image, const TKeptUseDefaults &kept, TPlugInRecord &r) {
  const TPudImage img = kept.applied(image);
  copyFrom(img.sectionData(PudSection::UDTA), r.UnitData);
  copyFrom(img.sectionData(PudSection::UGRD), r.UpgradeData);
  copyFrom(img.sectionData(PudSection::ALOW), r.AllowData);
  for (unsigned slot = 0; slot < r.Sides.size(); ++slot)
    r.Sides[slot] = img.Sides(slot);
  for (unsigned slot = 0; slot < HostSlots; ++slot) {
    r.StartGold[slot] = img.StartGold(slot);
    r.StartOil[slot] = img.StartOil(slot);
    r.StartLumber[slot] = img.StartLumber(slot);
  }
  r.Era = img.Era();
  r.EraX = img.EraX();
  r.Version = img.Version();
  copyFrom(img.sectionData(PudSection::DESC), r.Description);
  for (unsigned slot = 0; slot < r.Owners.size(); ++slot)
    r.Owners[slot] = img.Owners(slot);
  for (unsigned slot = 0; slot < HostSlots; ++slot)
    r.AiPlayers[slot] = img.AiPlayers(slot);
}

} // namespace war2
