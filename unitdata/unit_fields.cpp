/*
 * Holds the tables that the two editors share. These are field hints with edit length limits,
 * flag-box hints indexed by bit, and the ordered list of controls filled when a unit is shown.
 * Lookups are a linear search or plain indexing into constexpr arrays. Every returned reference,
 * pointer and span therefore refers to static storage and stays valid while the program runs.
 */
#include "unitdata/unit_fields.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace unitfields {

namespace {

using war2::UnitField;

// Shared by the two upgrade check boxes, just as DamageHint serves both damage fields and TileHint
// both tile sizes.
constexpr const char *UpgradeHint =
    "Enable these two settings to control what parts of the unit are upgraded";
constexpr const char *DamageHint = "How much damage does this unit do?";
constexpr const char *TileHint = "In Terrain Squares, how many squares does this building take up?";

// describeField searches by field, so the order here does not matter, but a field missing from the
// list makes it throw and a duplicate would only ever return its first entry. The limits are
// counts of typed characters: HitPoints' 4 allows up to 9999, and SightRange's 1 allows a single
// digit.
constexpr std::array<FieldDescription, 27> Fields{{
    {UnitField::SightRange, "How far the unit can see into the fog and map covering", 1},
    {UnitField::HitPoints, "Unit Hit points", 4},
    {UnitField::Armor, "Unit Armor", 0},
    {UnitField::HumanReactRange,
     "The distance an enemy unit is away, before your unit will break formation and attack.", 0},
    {UnitField::UnitType, "Unit Domain.  What type of unit it is.", 0},
    {UnitField::WeaponsUpgradable, UpgradeHint, 0},
    {UnitField::ArmorUpgradable, UpgradeHint, 0},
    {UnitField::AttackRange,
     "How far away from this unit the target has to be before this unit can attack it.", 0},
    {UnitField::BasicDamage, DamageHint, 0},
    {UnitField::PiercingDamage, DamageHint, 0},
    {UnitField::Missile,
     "What missile this unit attacks with.  WARNING:  Certain Missiles don't work!", 0},
    {UnitField::Priority, "What the priority of this unit is, in the eyes of the computer.", 0},
    {UnitField::ComputerReactRange,
     "How far away an enemy unit is from this unit, before it will react.", 3},
    {UnitField::AnnoyFactor, nullptr, 3},
    {UnitField::ScoreValue, "How many points you get, for killing this unit.", 0},
    {UnitField::GoldCost, nullptr, 0},
    {UnitField::LumberCost, nullptr, 0},
    {UnitField::OilCost, nullptr, 0},
    {UnitField::BuildTime, nullptr, 0},
    {UnitField::DecayRate,
     "How soon the unit decays after being built.  Does not effect units that you start with.", 3},
    {UnitField::RightButtonAction,
     "What the default action for the unit to take is.  i.e., what happens when you right "
     "click.",
     0},
    {UnitField::Selectable, "Can this unit be selected in a group by the mouse?", 0},
    {UnitField::HasMagic, "Enable if this unit uses Magic.", 0},
    {UnitField::TileSizeWidth, TileHint, 0},
    {UnitField::TileSizeHeight, TileHint, 0},
    {UnitField::BoxSizeWidth, nullptr, 0},
    {UnitField::BoxSizeHeight, nullptr, 0},
}};

// The position in FlagHints is the bit number. CowardHint serves bits 8 and 26, and DepotHint bits
// 12, 18, 22 and 24. Inserting or removing an entry shifts every later hint onto the wrong bit.
constexpr const char *CowardHint = "How cowardly is this unit.";
constexpr const char *DepotHint =
    "If this unit is a building, what kinds of resources can it recieve.";

// By bit number; the three domain bits are Statwright's alone.
constexpr std::array<const char *, 28> FlagHints{{
    nullptr,
    nullptr,
    "If this unit dies, it explodes leaving no body behind.",
    nullptr,
    nullptr,
    "Enable this if the unit is a building.",
    "This is a submarine type building.  Can't be seen except by towers, flyers, other subs, "
    "etc.",
    "This unit can see units with the Submarine property.",
    CowardHint,
    "This unit has the properties of an oil tanker.",
    "This unit has the ability to be loaded with units, like transports when enabled.  This can "
    "cause problems with War2.",
    "This unit contains oil.",
    DepotHint,
    nullptr,
    "Enable this if you want this unit to be able to ground attack (catapult, battleship, etc)",
    "If enabled, this unit can be exorcised.",
    "If this unit needs to be built on shore, the area between land and water, (shipyards etc) "
    "enable this.",
    "Enable if this unit can cast spells.",
    DepotHint,
    "Enable if this unit is an attacking unit.",
    "Causes problems with War2.  Probably makes this unit act as a tower, but currently doesn't "
    "really work.",
    "This Unit acts as an oil patch.",
    DepotHint,
    nullptr,
    DepotHint,
    "If volatile is enabled then this unit is extremely sensitive to magical effects.  i.e., is "
    "destroyed.  An example of this is the Dwarven Demolition team.  Basically, spells can't be "
    "cast on this unit.",
    CowardHint,
    "If Organic is enabled, certain spells such as heal can be used on this unit.",
}};

// showFields walks this array front to back. A changed text, state or position runs its control's
// handler, so moving an entry changes which of the other controls already hold the new unit's
// values when that handler runs.
constexpr std::array<ShownControl, 22> ShownInOrder{{
    {"SightRange", UnitField::SightRange, Shown::Number},
    {"HP", UnitField::HitPoints, Shown::Number},
    {"BuildTime", UnitField::BuildTime, Shown::Number},
    {"Magic", UnitField::HasMagic, Shown::Ticked},
    {"gold", UnitField::GoldCost, Shown::TenTimes},
    {"lumber", UnitField::LumberCost, Shown::TenTimes},
    {"oil", UnitField::OilCost, Shown::TenTimes},
    {"AttackRange", UnitField::AttackRange, Shown::Number},
    {"cpuReact", UnitField::ComputerReactRange, Shown::Number},
    {"ReactRange", UnitField::HumanReactRange, Shown::Number},
    {"armor", UnitField::Armor, Shown::Number},
    {"selectable", UnitField::Selectable, Shown::Ticked},
    {"Priority", UnitField::Priority, Shown::Position},
    {"upgW", UnitField::WeaponsUpgradable, Shown::Ticked},
    {"upgA", UnitField::ArmorUpgradable, Shown::Ticked},
    {"bDam", UnitField::BasicDamage, Shown::Number},
    {"pDam", UnitField::PiercingDamage, Shown::Number},
    {"unitType", UnitField::UnitType, Shown::ListPosition},
    {"missile", UnitField::Missile, Shown::ListPosition},
    {"annoy", UnitField::AnnoyFactor, Shown::Number},
    {"decay", UnitField::DecayRate, Shown::Number},
    {"points", UnitField::ScoreValue, Shown::Number},
}};

} // namespace

const FieldDescription &describeField(UnitField field) {
  // This is a linear search over the 27 entries. The reference returned points into the static
  // array, so callers may keep it.
  const auto it =
      std::ranges::find_if(Fields, [&](const FieldDescription &d) { return d.field == field; });
  // A field with no entry ends here, and the message names it through war2::describe. fieldHint
  // therefore throws for the same fields.
  if (it == Fields.end())
    throw std::out_of_range("no control shows field " + std::string(war2::describe(field).name));
  return *it;
}

const char *fieldHint(UnitField field) {
  return describeField(field).hint;
}

const char *flagHint(unsigned bit) {
  // Bits 28 and up give nullptr just like the listed bits without a shared hint, so callers cannot
  // tell those two cases apart.
  return bit < FlagHints.size() ? FlagHints[bit] : nullptr;
}

std::span<const ShownControl> shownControls() {
  return ShownInOrder;
}

} // namespace unitfields
