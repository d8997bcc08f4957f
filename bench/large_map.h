// The scenarios the save benchmarks open and save, most of each the tail after AIPL, with an
// ALOW section, so that a save writes back the bytes it read.
#pragma once

#include <cstddef>
#include <string>

#include "scenario/pud_file.h"

namespace bench {

// As large as the largest real maps.
inline constexpr std::size_t LargeMapSize = 465870;
// As large as Ranksmith opens.
inline constexpr std::size_t LargestMapSize = war2::ScenarioSizeLimit;

// Writes a map of `size` bytes to the path.
void writeLargeMap(const std::string &path, std::size_t size = LargeMapSize);

} // namespace bench
