// The rule for the UseDefaults word of a unit or upgrade section, shared by every path that
// writes one: Ranksmith's scenario saves, part files and hand-back to the host, and Statwright's
// table writer.
//
// A set (non-zero) word lets the game use its built-in unit or upgrade data. Many maps carry
// all-zero tables under it as a placeholder; word 0 over them gives every unit type zero hit
// points, damage, sight and cost. So no path clears a word over all-zero tables: only the user
// does, by Ranksmith's Options command.
//
// A section's tables are the 5694 bytes of the unit tables, or the 780 bytes of the upgrade data
// after its word; the 254 further bytes of a long unit section do not count.
//
// API summary
//   tablesAllZero(tables)
//   isDefaultDataSection(word, tables)   a set word over all-zero tables: the game's own data
//                                        apply, and keep applying through any edit.
//   savedUseDefaults(word, keepWord, changed, tables)
//                                        the word a save writes over `tables`, for a section
//                                        that came with `word`: unchanged tables keep it; changed
//                                        tables clear it unless `keepWord` (a default-data
//                                        section or source) or the tables are all zero, where
//                                        a cleared word becomes 1.
//   takenUseDefaults(fileWord, tables)   the word a section takes with tables from a part file
//                                        or default data: the file's when set, 1 over all-zero
//                                        tables, else 0.
#pragma once

#include "common/le_bytes.h"

#include <cstdint>

namespace war2 {

bool tablesAllZero(le::ConstBytes tables);
bool isDefaultDataSection(std::uint16_t word, le::ConstBytes tables);
std::uint16_t savedUseDefaults(std::uint16_t word, bool keepWord, bool changed,
                               le::ConstBytes tables);
std::uint16_t takenUseDefaults(std::uint16_t fileWord, le::ConstBytes tables);

} // namespace war2
