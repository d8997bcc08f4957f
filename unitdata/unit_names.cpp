/*
 * Supplies the unit list's names, either from a built-in table indexed by unit type or from the
 * game's string archive. The archive reader checks the header, the offset table and each name's
 * start against the archive's size. It returns nothing at the first one that falls outside.
 */
#include "unitdata/unit_names.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace statwright {

namespace {
// Positions 0 to 109 are unit types. Orc Wall sits at 104, just past the 104 names the archive
// supplies, and the last five entries are "-----".
constexpr std::array<const char *, 110> DesignedNames{
    "Footman",
    "Grunt",
    "Peasant",
    "Peon",
    "Ballista",
    "Catapult",
    "Knight",
    "Ogre",
    "Archer",
    "Axethrower",
    "Mage",
    "Death knight",
    "Paladin",
    "Ogre-mage",
    "Dwarves",
    "Goblin sapper",
    "Attack peasant",
    "Attack peon",
    "Ranger",
    "Berserker",
    "Alleria",
    "Teron Gorefiend",
    "Kurdan and Sky'ree",
    "Dentarg",
    "Khadgar",
    "Grom Hellscream",
    "human tanker",
    "orc tanker",
    "human transport",
    "orc transport",
    "elven destroyer",
    "troll destroyer",
    "battleship",
    "Juggernaught",
    "-----",
    "Deathwing",
    "-----",
    "-----",
    "Gnomish submarine",
    "Giant turtle",
    "Gnomish flying machine",
    "Goblin zepplin",
    "Gryphon rider",
    "Dragon",
    "Turalyon",
    "Eye of Kilrogg",
    "Danath",
    "Khorgath bladefist",
    "-----",
    "Cho'gall",
    "Lothar",
    "Gul'dan",
    "Uther Lightbringer",
    "Zuljin",
    "-----",
    "Skeleton",
    "Daemon",
    "Critter",
    "Farm",
    "Pig farm",
    "Human barracks",
    "Orc barracks",
    "Church",
    "Altar of storms",
    "Human scout tower",
    "Orc scout tower",
    "Stables",
    "Ogre mound",
    "Gnomish inventor",
    "Goblin alchemist",
    "Gryphon aviary",
    "Dragon roost",
    "Human shipyard",
    "Orc shipyard",
    "Town hall",
    "Great hall",
    "Human Lumber Mill",
    "Troll Lumber Mill",
    "Human Foundry",
    "Orc Foundry",
    "Mage tower",
    "Temple of the damned",
    "Human blacksmith",
    "Orc blacksmith",
    "Human refinery",
    "Orc refinery",
    "Human oil well",
    "Orc oil well",
    "Keep",
    "Stronghold",
    "Castle",
    "Fortress",
    "Gold Mine",
    "Oil Patch",
    "Human Start",
    "Orc Start",
    "Human Guard Tower",
    "Orc Guard Tower",
    "Human Cannon Tower",
    "Orc Cannon Tower",
    "Circle of Power",
    "Dark Portal",
    "Runestone",
    "Human Wall",
    "Orc Wall",
    "-----",
    "-----",
    "-----",
    "-----",
    "-----",
};
} // namespace

std::span<const char *const> designedUnitNames() {
  return DesignedNames;
}

std::optional<std::vector<std::string>> readArchiveUnitNames(le::ConstBytes archive) {
  if (archive.size() < 16)
    return std::nullopt;
  // Widened to 64 bits so that a u32 offset near its maximum, plus 4 and the sums below, cannot
  // wrap and slip past the bounds checks.
  const std::uint64_t data = std::uint64_t{le::u32(archive, 12)} + 4;
  // The offset table ends with name 104's u16, which occupies D + 210 and D + 211. With D = 20,
  // for example, the archive needs at least 232 bytes.
  if (data + 2 + 2 * ArchiveUnitNameCount + 2 > archive.size())
    return std::nullopt;
  std::vector<std::string> names;
  names.reserve(ArchiveUnitNameCount);
  for (std::size_t k = 1; k <= ArchiveUnitNameCount; ++k) {
    // With k starting at 1, the slot at D + 2 is never read, and name 1's offset comes from D + 4.
    const std::uint64_t at = data + le::u16(archive, static_cast<std::size_t>(data + 2 + 2 * k));
    if (at >= archive.size())
      return std::nullopt;
    const auto start = static_cast<std::size_t>(at);
    // A name that runs into the archive's end is cut there rather than rejected.
    const std::size_t width = std::min(ArchiveNameWidth, archive.size() - start);
    names.push_back(le::text(archive, start, width));
  }
  return names;
}

} // namespace statwright
