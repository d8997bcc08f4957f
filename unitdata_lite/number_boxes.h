// The numeric edit boxes of Statwright Lite's main window: which field each
// one stores, the range it accepts and its message, and how a box's text is
// read as a number.
//
//   readWholeNumber(text)      decimal digits only, at most 2147483647
//   readBoxNumber(text)        the same with "0" put in front (empty reads 0)
//   numberBox(name)            the rule of the box with that component name
//   acceptedValue(box, text)   the value to store, nothing when rejected
//   damageRangeText(b, p), decayText(n)   the two derived labels
#pragma once

#include "scenario/unit_data.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace statwright_lite {

struct NumberBox {
  const char *name; // component name of the edit box
  war2::UnitField field;
  std::uint32_t min, max; // the typed number must lie in min..max
  std::uint32_t divisor;  // stored value = number / divisor (10 for the costs)
  const char *message;    // shown when the text is rejected
};

std::span<const NumberBox> numberBoxes();
// Throws std::out_of_range for a name that is not one of the boxes.
const NumberBox &numberBox(std::string_view name);

std::optional<std::int32_t> readWholeNumber(std::string_view text);
std::optional<std::int32_t> readBoxNumber(std::string_view text);
std::optional<std::uint32_t> acceptedValue(const NumberBox &box, std::string_view text);

// "(b + p) div 2 to b + p."
std::string damageRangeText(std::int64_t basic, std::int64_t piercing);
// "Never Decays" or "Decays in <6n> seconds."
std::string decayText(std::uint32_t decay);

} // namespace statwright_lite
