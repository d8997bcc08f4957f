// What the test host puts into its view, and how it compares two states.
//
//   buildStringBlock(texts)      a string table with the texts as entries 0..n-1
//   syntheticStrings()           entry 0 "Tessera", 1..104 unit names, 105 an extra
//   fillSynthetic(view, seed)    record, layers and pass-through values from a seed
//   viewChanges(before, after)   which parts of the view differ
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testhost {

std::vector<std::uint8_t> buildStringBlock(const std::vector<std::string> &texts);
std::vector<std::string> syntheticStrings();

// Fills everything before the string block but HostWindow with bytes drawn
// from the seed.
void fillSynthetic(std::span<std::uint8_t> view, std::uint32_t seed);

struct ViewChange {
  std::string part;      // a record field's name, or a view field such as "HostValue"
  std::size_t offset;    // view offset of the first byte that differs
  std::size_t byteCount; // how many bytes of the part differ
  bool operator==(const ViewChange &) const = default;
};

// The parts of the view whose bytes differ, in view order. Both states must
// have the same size.
std::vector<ViewChange> viewChanges(std::span<const std::uint8_t> before,
                                    std::span<const std::uint8_t> after);
std::string describe(const std::vector<ViewChange> &changes);

} // namespace testhost
