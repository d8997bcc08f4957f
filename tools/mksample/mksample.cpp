// Writes a synthetic sample scenario (ERA followed by ERAX, long unit data, the default
// restrictions and so no ALOW section, 8 players, a tail of a few KB) to the path given as the only
// argument.
#include "scenario/pud_file.h"
#include "scenario/unit_words.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace war2;

namespace {

// Gives every section listed by pudSections() the header that ownHeader() returns for it.
void setHeaders(TPudImage &image) {
  for (const PudSectionInfo &s : pudSections())
    image.setHeader(s.section, ownHeader(s.section));
}

// Fills every field of each of the UnitTypeCount types from its index alone: indices 58 and up get
// building values, the rest unit values, and k = t % 10 varies the numbers. For t = 23 (k = 3),
// HitPoints is 100 and SightRange 7. For t = 60, HitPoints is 400 + (60 % 8) * 200 = 1200.
void fillUnits(TUnitData u) {
  using F = UnitField;
  for (unsigned t = 0; t < UnitTypeCount; ++t) {
    const bool building = t >= 58;
    const unsigned k = t % 10;
    u.set(F::OverlapFrame, t, building ? 5 : 0);
    u.set(F::SightRange, t, building ? 3 + t % 3 : 4 + k % 6);
    u.set(F::HitPoints, t, building ? 400 + (t % 8) * 200 : 40 + k * 20);
    u.set(F::HasMagic, t, (t == 10 || t == 11 || t == 12 || t == 13) ? 1 : 0);
    u.set(F::BuildTime, t, building ? 150 + k * 10 : 40 + k * 5);
    u.set(F::GoldCost, t, building ? 50 + k * 10 : 40 + k * 5);
    u.set(F::LumberCost, t, building ? 20 + k * 5 : k * 2);
    u.set(F::OilCost, t, (t >= 26 && t <= 39) ? 50 : 0);
    // Buildings are square, 2 to 4 tiles a side, and units take one tile. The box is one pixel
    // short of the tile span, so 2 tiles give 63.
    const unsigned tiles = building ? 2 + t % 3 : 1;
    u.set(F::TileSizeWidth, t, tiles);
    u.set(F::TileSizeHeight, t, tiles);
    u.set(F::BoxSizeWidth, t, tiles * 32 - 1);
    u.set(F::BoxSizeHeight, t, tiles * 32 - 1);
    u.set(F::AttackRange, t, building ? 0 : 1 + k % 4);
    u.set(F::ComputerReactRange, t, building ? 0 : 6);
    u.set(F::HumanReactRange, t, building ? 0 : 4);
    u.set(F::Armor, t, building ? 20 : 2 + k % 4);
    u.set(F::Selectable, t, building ? 0 : 1);
    u.set(F::Priority, t, building ? 35 : 50 + k * 5);
    u.set(F::BasicDamage, t, building ? 0 : 4 + k);
    u.set(F::PiercingDamage, t, building ? 0 : 2 + k % 5);
    u.set(F::WeaponsUpgradable, t, building ? 0 : 1);
    u.set(F::ArmorUpgradable, t, building ? 0 : 1);
    u.set(F::Missile, t, building ? 29 : (k % 3 == 0 ? 15 : 29));
    u.set(F::UnitType, t, (t >= 26 && t <= 39) ? 2 : (t >= 40 && t <= 43) ? 1 : 0);
    u.set(F::DecayRate, t, t == 56 ? 30 : 0);
    u.set(F::AnnoyFactor, t, building ? 20 : 45);
    u.set(F::ScoreValue, t, building ? 100 + k * 20 : 50 + k * 10);
    u.set(F::CanTarget, t, building ? 0 : (1u << TargetLand));
    // Buildings carry only the Building flag. Units get LandUnit and CanAttack, and Organic for
    // every unit except 4 and 5.
    std::uint32_t flags = building ? (1u << Building) : (1u << LandUnit) | (1u << CanAttack);
    if (!building && t != 4 && t != 5)
      flags |= 1u << Organic;
    u.set(F::Flags, t, flags);
    // RightButtonAction is written only for indices below RightButtonUnitCount.
    if (t < RightButtonUnitCount)
      u.set(F::RightButtonAction, t, (t == 2 || t == 3) ? 3 : 1);
  }
}

// Derives each upgrade's fields from its index. For i = 7: time 207, gold 500 + 1 * 250 = 750,
// lumber 300, oil 0, icon 107, group 3. The casts match the width each field takes.
void fillUpgrades(TUpgradeData up) {
  for (unsigned i = 0; i < TUpgradeData::Count; ++i) {
    up.set(war2::UpgradeField::UpgradeTime, i, static_cast<std::uint8_t>(200 + i % 50));
    up.set(war2::UpgradeField::GoldCost, i, static_cast<std::uint16_t>(500 + (i % 6) * 250));
    up.set(war2::UpgradeField::LumberCost, i, static_cast<std::uint16_t>((i % 4) * 100));
    up.set(war2::UpgradeField::OilCost, i, static_cast<std::uint16_t>((i % 5 == 0) ? 300 : 0));
    up.set(war2::UpgradeField::Icon, i, static_cast<std::uint16_t>(100 + i));
    up.set(war2::UpgradeField::Group, i, static_cast<std::uint16_t>(i / 2));
    up.set(war2::UpgradeField::Flags, i, 0);
  }
}

TScenarioState sample() {
  TScenarioState s;
  TPudImage &img = s.PudImage;
  setHeaders(img);
  const char type[] = "WAR2 MAP";
  // Copies only the eight visible characters of "WAR2 MAP" and leaves out the terminating zero.
  for (std::size_t i = 0; i < 8; ++i)
    img.TypeData()[i] = static_cast<std::uint8_t>(type[i]);
  img.TypeData()[10] = 0x0A;
  img.TypeData()[11] = 0xFF;
  img.SetVersion(0x13);
  img.SetDescription("Sample map: eight players");
  img.SetEra(2);
  img.SetEraX(2);
  img.SetMapWidth(32);
  img.SetMapHeight(32);
  fillUnits(img.UnitData());
  fillUpgrades(img.UpgradeData());
  SetDefaultRest(img);
  // Slots below 8 are players: slot 0 gets owner 5, the others 4, and sides alternate 0 and 1.
  // Slot 3, for example, starts with 3500 gold and 1750 lumber. Other slots get side 2 and no
  // resources, with owner 2 for slot 15 and 3 for the rest.
  for (unsigned slot = 0; slot < PlayerSlotCount; ++slot) {
    const bool player = slot < 8;
    img.SetOwners(slot, slot == 0 ? 5 : player ? 4 : slot == 15 ? 2 : 3);
    img.SetSides(slot, player ? static_cast<std::uint8_t>(slot % 2) : 2);
    img.SetStartGold(slot, player ? static_cast<std::uint16_t>(2000 + slot * 500) : 0);
    img.SetStartLumber(slot, player ? static_cast<std::uint16_t>(1000 + slot * 250) : 0);
    img.SetStartOil(slot, player ? static_cast<std::uint16_t>(1000) : 0);
    img.SetAiPlayers(slot, player ? static_cast<std::uint8_t>(slot) : 0);
  }
  // The rest of the map (tiles) stays opaque to the editor.
  const std::string tag = "MTXM";
  // Two bytes per cell of the 32 x 32 map, so 2048 bytes.
  const std::size_t tiles = 32 * 32 * 2;
  std::vector<std::uint8_t> tail(tag.begin(), tag.end());
  // Leaves four bytes after the tag, which setU32 then fills with the byte count at offset 4.
  tail.resize(tag.size() + 4);
  le::setU32(tail, tag.size(), static_cast<std::uint32_t>(tiles));
  // Even bytes step from 0x50 every 64 bytes and wrap after 16 steps, and odd bytes are zero. For
  // example, i = 130 gives 0x52.
  for (std::size_t i = 0; i < tiles; ++i)
    tail.push_back(static_cast<std::uint8_t>(i % 2 ? 0x00 : 0x50 + (i / 64) % 16));
  s.Tail = war2::ScenarioTail(tail);
  // Set to match the ERAX value given above.
  s.HasErax = true;
  s.NoFile = false;
  return s;
}

} // namespace

// Returns 2 on wrong usage, 1 when building or saving throws, and 0 on success.
int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mksample <output.pud>\n");
    return 2;
  }
  try {
    TScenarioState s = sample();
    saveScenario(s, argv[1]);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "mksample: %s\n", e.what());
    return 1;
  }
  return 0;
}
