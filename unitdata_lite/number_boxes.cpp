/*
 * Holds the rule for each numeric box of the main window and turns a box's text into the value to
 * store. acceptedValue reads the text with readBoxNumber, checks it against the box's min..max and
 * divides it by the divisor. numberBox finds a rule by component name, and the last two functions
 * build label text.
 */
#include "unitdata_lite/number_boxes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace statwright_lite {

namespace {

using war2::UnitField;

constexpr const char *Msg2550 = "Please enter an integer value, 0-2550";
constexpr const char *Msg255 = "Please enter an integer value, 0-255";
constexpr const char *Msg65535 = "Please enter an integer value, 0-65535";
constexpr const char *Msg1to9 = "Please enter an integer value, 1-9";

// The costs accept 0 to 2550 and store a tenth, so typing 1205 stores 120. SightRange is the only
// box that rejects 0.
constexpr std::array<NumberBox, 19> Boxes{{
    {"gold", UnitField::GoldCost, 0, 2550, 10, Msg2550},
    {"lumber", UnitField::LumberCost, 0, 2550, 10, Msg2550},
    {"oil", UnitField::OilCost, 0, 2550, 10, Msg2550},
    {"BuildTime", UnitField::BuildTime, 0, 255, 1, Msg255},
    {"AttackRange", UnitField::AttackRange, 0, 255, 1, Msg255},
    {"bDam", UnitField::BasicDamage, 0, 255, 1, Msg255},
    {"pDam", UnitField::PiercingDamage, 0, 255, 1, Msg255},
    {"ReactRange", UnitField::HumanReactRange, 0, 255, 1, Msg255},
    {"cpuReact", UnitField::ComputerReactRange, 0, 255, 1, Msg255},
    {"annoy", UnitField::AnnoyFactor, 0, 255, 1, Msg255},
    {"armor", UnitField::Armor, 0, 255, 1, Msg255},
    {"decay", UnitField::DecayRate, 0, 255, 1, Msg255},
    {"EdSizeX", UnitField::TileSizeWidth, 0, 255, 1, Msg255},
    {"EdSizeY", UnitField::TileSizeHeight, 0, 255, 1, Msg255},
    {"EdBoxX", UnitField::BoxSizeWidth, 0, 255, 1, Msg255},
    {"EdBoxY", UnitField::BoxSizeHeight, 0, 255, 1, Msg255},
    {"HP", UnitField::HitPoints, 0, 65535, 1, Msg65535},
    {"points", UnitField::ScoreValue, 0, 65535, 1, Msg65535},
    {"SightRange", UnitField::SightRange, 1, 9, 1, Msg1to9},
}};

} // namespace

std::span<const NumberBox> numberBoxes() {
  return Boxes;
}

const NumberBox &numberBox(std::string_view name) {
  // A linear search by component name, where the first match wins.
  const auto it = std::ranges::find_if(Boxes, [&](const NumberBox &b) { return b.name == name; });
  if (it == Boxes.end())
    throw std::out_of_range("no number box " + std::string(name));
  return *it;
}

std::optional<std::int32_t> readWholeNumber(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    // The value is held in 64 bits so the next check catches it before it wraps. For example,
    // "2147483648" is rejected at its last digit.
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> readBoxNumber(std::string_view text) {
  // The leading "0" makes empty text read as 0 rather than as nothing; "12" reads as "012", which
  // is 12.
  return readWholeNumber("0" + std::string(text));
}

std::optional<std::uint32_t> acceptedValue(const NumberBox &box, std::string_view text) {
  const auto n = readBoxNumber(text);
  if (!n || static_cast<std::uint32_t>(*n) < box.min || static_cast<std::uint32_t>(*n) > box.max)
    return std::nullopt;
  // Integer division truncates, so 1209 with divisor 10 stores 120.
  return static_cast<std::uint32_t>(*n) / box.divisor;
}

std::string damageRangeText(std::int64_t basic, std::int64_t piercing) {
  const std::int64_t sum = basic + piercing;
  // With basic 9 and piercing 4 the sum is 13, giving "6 to 13.".
  return std::to_string(sum / 2) + " to " + std::to_string(sum) + ".";
}

std::string decayText(std::uint32_t decay) {
  if (decay == 0)
    return "Never Decays";
  // Widening to 64 bits keeps 6 times the rate exact; 255 gives "Decays in 1530 seconds.".
  return "Decays in " + std::to_string(6 * static_cast<std::uint64_t>(decay)) + " seconds.";
}

} // namespace statwright_lite
