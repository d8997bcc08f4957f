// The names of Statwright's unit list: the 110 names the window is designed with, and the 104
// names of the game's string archive DATA\STRDAT.WAR, read raw:
//   u32 at 12           E, the offset of entry 1; its data start at D = E + 4
//   u16 at D + 2 + 2k   offset of name k (1 to 104) from D
//   D + offset          name k: up to 30 bytes, ending at the first zero; names unit type k - 1
#pragma once

#include "common/le_bytes.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace statwright {

inline constexpr std::size_t ArchiveUnitNameCount = 104;
inline constexpr std::size_t ArchiveNameWidth = 30;
// The game's archive is some tens of KB; a larger file than this is taken for a faulty one
// and not read.
inline constexpr std::uint64_t StringArchiveSizeLimit = 1 << 20;

std::span<const char *const> designedUnitNames(); // 110 names, position = unit type

// The 104 names, or nothing when an offset or a name lies outside the archive (a name that
// reaches the archive's end without a zero byte ends there).
std::optional<std::vector<std::string>> readArchiveUnitNames(le::ConstBytes archive);

} // namespace statwright
