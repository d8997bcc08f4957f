// What the two unit-data editors, Statwright and Statwright Lite, show of a unit's fields: the
// hints both give, the characters their edits take, and the controls both set when they show
// a unit. Each editor keeps only the texts that differ from the other's.
//
// API summary
//   UnitListHint ... BuildingHint   hints of controls that show no single field.
//   describeField(field)            a field's hint and the characters its edit takes.
//   fieldHint(field)                its hint alone.
//   flagHint(bit)                   the hint of a flag box.
//   shownControls()                 the controls set from the shown unit, in order.
#pragma once

#include "scenario/unit_data.h"

#include <span>

namespace unitfields {

inline constexpr const char *UnitListHint = "The Unit List";
inline constexpr const char *AttackRangeQuestion = "What is this unit's attacking range?";
inline constexpr const char *CostHint = "The Units Cost and Build Time";
inline constexpr const char *MagicalHint = "Is this unit magical?";
inline constexpr const char *SubmarineHint = "Submarine Properties";
inline constexpr const char *BuildingHint = "Building type";

struct FieldDescription {
  war2::UnitField field;
  const char *hint; // of the field's control and its label; nullptr where the editors differ
  int maxLength;    // characters that can be typed into the field's edit; 0: no limit
};

// Throws std::out_of_range for a field that neither editor shows in a control of its own.
const FieldDescription &describeField(war2::UnitField field);
// describeField(field).hint.
const char *fieldHint(war2::UnitField field);

// The hint of the flag box of a bit; nullptr where the editors differ or neither has a box.
const char *flagHint(unsigned bit);

// How a control shows its field's value: as a number (costs ten times the stored value),
// ticked when not 0, as a scroll bar's position or as a list position.
enum class Shown { Number, TenTimes, Ticked, Position, ListPosition };

struct ShownControl {
  const char *name; // component name in both editors
  war2::UnitField field;
  Shown shown;
};

// The controls that both editors set from the shown unit, in the order they set them. Before
// them each editor sets its four size edits, whose names stand for other fields in each.
std::span<const ShownControl> shownControls();

} // namespace unitfields
