// The scenario the save benchmarks open and save: as large as the largest real maps, most of it
// the tail after AIPL.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

inline constexpr std::size_t LargeMapSize = 465870;

// Writes the map to the path.
void writeLargeMap(const std::string &path);

} // namespace bench
