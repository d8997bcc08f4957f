/*
 * Holds the fixed words that name unit-data values: words for each CanTarget and Flags bit,
 * missile and right-button action names in two wordings, domain names, and unit type names. Each
 * accessor returns a span over a constant table, so callers index it by the stored value and the
 * strings stay valid for the whole run. A table's length is its span's size(), which callers can
 * check before indexing.
 */
#include "scenario/unit_words.h"

#include <array>

namespace war2 {

namespace {

// Row n holds three strings for CanTarget bit n; only bits 0 to 2 have rows, although the view's
// target helpers accept bits 0 to 7.
constexpr std::array<TargetBitWords, 3> Targets{{
    {"TargetLand", "Target land", "Land"},
    {"TargetSea", "Target sea", "Sea"},
    {"TargetAir", "Target air", "Air"},
}};

// Row n holds four strings for Flags bit n, so the table keeps 32 rows in bit order. A column may
// be null, as for Critter (bit 4), bit 13, Hero (bit 23) and bits 28 to 31, so a caller printing
// these has to handle null.
constexpr std::array<FlagBitWords, 32> Flags{{
    {"LandUnit", "Walk on land", "Land Unit", "Land Unit"},
    {"FlyingUnit", "Flying unit", "Flying Unit", "Flying Unit"},
    {"ExplodingDeath", "Explosing death", "Exploding Death", "Exploding Death"},
    {"WaterUnit", "Unit in water", "Water Unit", "Water Unit"},
    {"Critter", "NPC units", nullptr, "Is Critter"},
    {"Building", "Is a building", "Building Unit", "Building Unit"},
    {"Submarine", "is submarine", "Submarine Unit", "Submarine Unit"},
    {"CanSeeSubmarines", "Can see sub", "Can See Submarines", "Can See Submarines"},
    {"PeonBehavior", "Coward - Peon", "Peon Behavior", "Peon Behavior"},
    {"OilTransport", "Can transport oil", "Oil Transporting Unit", "Oil Transporting Unit"},
    {"TransportUnit", "Can carry units", "Transport Unit", "Transport Unit"},
    {"ContainsOil", "Contain oil", "Contains Oil", "Contains Oil"},
    {"GoldDepot", "Is a gold depot", "Can Recieve Gold", "Can Recieve Gold"},
    {"Reserved13", "UNUSED", nullptr, "Unused (13)"},
    {"GroundAttack", "Around attack", "Can Ground Attack", "Can Ground Attack"},
    {"Undead", "Undead", "Undead", "Undead"},
    {"ShoreBuilding", "Shore building", "Shore Building", "Shore Building"},
    {"SpellCaster", "Can cast spell", "Spell Casting Unit", "Spell Casting Unit"},
    {"LumberDepot", "Is a wood depot", "Can Recieve Lumber", "Can Recieve Lumber"},
    {"CanAttack", "Can attack", "Can Attack", "Can Attack"},
    {"OffensiveTower", "Attacking tower", "Offensive Tower", "Offensive Tower"},
    {"OilPatch", "Is an oil patch", "Oil Patch", "Oil Patch"},
    {"GoldMine", "Contain gold", "Gold Mine", "Gold Mine"},
    {"Hero", "Is an hero", nullptr, "Hero Unit"},
    {"OilDepot", "Is an oil depot", "Can Recieve Oil", "Can Recieve Oil"},
    {"Volatile", "Is volatile", "Volatile Unit", "Volatile Unit"},
    {"MageBehavior", "Coward - Mage", "Mage Behavior", "Mage Behavior"},
    {"Organic", "Is organic", "Organic Unit", "Organic Unit"},
    {"Reserved28", "UNUSED", nullptr, nullptr},
    {"Reserved29", "UNUSED", nullptr, nullptr},
    {"Reserved30", "UNUSED", nullptr, nullptr},
    {"Reserved31", "UNUSED", nullptr, nullptr},
}};

// Indexed by the stored Missile value 0 to 29, with the names in lower case; the same name appears
// at 8 and at 22.
constexpr std::array<const char *, 30> MissilesRanksmith{"lightning",
                                                         "griffon hammer",
                                                         "dragon breath",
                                                         "flame shield",
                                                         "*flame shield",
                                                         "*blizzard",
                                                         "*death and decay",
                                                         "big cannon",
                                                         "*black powder",
                                                         "*heal effect",
                                                         "touch of death",
                                                         "*rune",
                                                         "*tornado",
                                                         "catapult rock",
                                                         "ballista bolt",
                                                         "arrow",
                                                         "axe",
                                                         "submarine missile",
                                                         "turtle missile",
                                                         "*dark flame",
                                                         "*bright flame",
                                                         "*catapult bolt",
                                                         "*black powder",
                                                         "*explosion",
                                                         "small cannon",
                                                         "*metal spark",
                                                         "*mini-explosion",
                                                         "demon fire",
                                                         "*green cross",
                                                         "none"};

// Same indexes as MissilesRanksmith in the capitalised wording; the words differ at some indexes,
// e.g. 21 and 22, so the two lists cannot be matched by text.
constexpr std::array<const char *, 30> MissilesStatwright{"Lightning",
                                                          "Griffon hammer",
                                                          "Dragon breath",
                                                          "Flame shield",
                                                          "Flame shield (self)",
                                                          "Blizzard",
                                                          "Death and decay",
                                                          "Big cannon",
                                                          "Black powder",
                                                          "Heal effect",
                                                          "Touch of death",
                                                          "Rune",
                                                          "Tornado",
                                                          "Catapult rock",
                                                          "Ballista bolt",
                                                          "Arrow",
                                                          "Axe",
                                                          "Submarine missile",
                                                          "Turtle missile",
                                                          "Dark flame",
                                                          "Bright flame",
                                                          "Blood",
                                                          "More black powder",
                                                          "Explosion",
                                                          "Small cannon",
                                                          "Metal spark",
                                                          "Mini-explosion",
                                                          "Demon fire",
                                                          "Green cross",
                                                          "None"};

// The order here is Land, Air, Sea, unlike the target bits' Land, Sea, Air, so the two tables
// cannot share an index.
constexpr std::array<const char *, 3> Domains{"Land", "Air", "Sea"};

// Names for the RightButtonAction byte, which only unit types 0 to 57 have.
constexpr std::array<const char *, 6> ActionsRanksmith{"attack",   "move",     "harvest",
                                                       "haul oil", "demolish", "sail"};
// The same six actions in the same order, in the other wording.
constexpr std::array<const char *, 6> ActionsStatwright{"Attack",      "Move",    "Harvest",
                                                        "Harvest Oil", "Blowup!", "Sail"};

// Indexed by unit type 0 to 109, matching UnitTypeCount; <<NONE>> marks type numbers with no named
// unit. Types 0 to 57 end with critter and have a right-button action; from 58 on, starting with
// farm, they have none.
constexpr std::array<const char *, 110> UnitNames{
    "footman",
    "grunt",
    "peasant",
    "peon",
    "ballista",
    "catapult",
    "knight",
    "ogre",
    "archer",
    "axethrower",
    "mage",
    "death knight",
    "paladin",
    "ogre-mage",
    "dwarves",
    "goblin sapper",
    "attack peasant",
    "attack peon",
    "ranger",
    "berserker",
    "alleria",
    "teron gorefiend",
    "kurdan and sky'ree",
    "dentarg",
    "khadgar",
    "grom hellscream",
    "human tanker",
    "orc tanker",
    "human transport",
    "orc transport",
    "elven destroyer",
    "troll destroyer",
    "battleship",
    "juggernaught",
    "<<NONE>>",
    "deathwing",
    "<<NONE>>",
    "<<NONE>>",
    "gnomish submarine",
    "giant turtle",
    "gnomish flying machine",
    "goblin zepplin",
    "gryphon rider",
    "dragon",
    "turalyon",
    "eye of kilrogg",
    "danath",
    "khorgath bladefist",
    "<<NONE>>",
    "cho'gall",
    "lothar",
    "gul'dan",
    "uther lightbringer",
    "zuljin",
    "<<NONE>>",
    "skeleton",
    "demon",
    "critter",
    "farm",
    "pig farm",
    "human barracks",
    "orc barracks",
    "church",
    "altar of storms",
    "human scout tower",
    "orc scout tower",
    "stables",
    "ogre mound",
    "gnomish inventor",
    "goblin alchemist",
    "gryphon aviary",
    "dragon roost",
    "human shipyard",
    "orc shipyard",
    "town hall",
    "great hall",
    "elven lumber mill",
    "troll lumber mill",
    "human foundry",
    "orc foundry",
    "mage tower",
    "temple of the damned",
    "human blacksmith",
    "orc blacksmith",
    "human refinery",
    "orc refinery",
    "human oil platform",
    "orc oil platform",
    "keep",
    "stronghold",
    "castle",
    "fortress",
    "gold mine",
    "oil patch",
    "human start",
    "orc start",
    "human guard tower",
    "orc guard tower",
    "human cannon tower",
    "orc cannon tower",
    "circle of power",
    "dark portal",
    "runestone",
    "human wall",
    "orc wall",
    "<<NONE>>",
    "<<NONE>>",
    "<<NONE>>",
    "<<NONE>>",
    "<<NONE>>",
};

} // namespace

// Three rows, for CanTarget bits 0 to 2; a bit from 3 to 7 has no row, so check it against size()
// before indexing.
std::span<const TargetBitWords> canTargetBits() {
  return Targets;
}
// 32 rows, one per Flags bit, so every bit that UnitRecordView::flag accepts has a row here.
std::span<const FlagBitWords> unitFlagBits() {
  return Flags;
}
// 30 names for stored Missile values 0 to 29 in the lower-case wording; a leading * is part of the
// text.
std::span<const char *const> missileNamesRanksmith() {
  return MissilesRanksmith;
}
// The same 30 indexes in the capitalised wording; a missile keeps its index in both lists.
std::span<const char *const> missileNamesStatwright() {
  return MissilesStatwright;
}
// Three domain names: Land at 0, Air at 1, Sea at 2.
std::span<const char *const> domainNames() {
  return Domains;
}
// Six names for RightButtonAction values 0 to 5 in the lower-case wording.
std::span<const char *const> rightButtonActionsRanksmith() {
  return ActionsRanksmith;
}
// The same six values in the capitalised wording, e.g. value 4 is demolish in one list and Blowup!
// in the other.
std::span<const char *const> rightButtonActionsStatwright() {
  return ActionsStatwright;
}
// 110 names, one per unit type, so every t below UnitTypeCount has an entry.
std::span<const char *const> unitTypeNamesRanksmith() {
  return UnitNames;
}

} // namespace war2
