// The rule for the UseDefaults word of a unit or upgrade section, shared by every path that
// writes one: Ranksmith's scenario saves, part files and hand-back to the host, and Statwright's
// table writer.
//
// A set (non-zero) word lets the game use its built-in unit or upgrade data. Many maps carry
// all-zero tables under it as a placeholder, and once edited those tables hold values only where
// the user typed them. Word 0 over such tables gives every other unit type zero hit points,
// damage, sight and cost. So no path clears a set word over tables that are not full: only the
// user does, by Ranksmith's Options command.
//
// Full tables are the game's data, a value for nearly every unit type and upgrade: in real maps
// 45.6% to 50.2% of the unit table bytes are zero, and 55.6% to 57.1% of the upgrade bytes.
// Tables count as full while at most FullTablesZeroPercent of their bytes are zero: 55% of the
// unit tables (3131 of 5694 bytes), 60% of the upgrade tables (468 of 780 bytes). All-zero tables
// stay not full while every byte of every field is set for up to 59 unit types, or 20 upgrades.
//
// A section's tables are the 5694 bytes of the unit tables, or the 780 bytes of the upgrade data
// after its word; the 254 further bytes of a long unit section do not count.
//
// API summary
//   UseDefaultsSection                   Unit (UDTA) or Upgrade (UGRD).
//   tablesFull(s, tables)                at most FullTablesZeroPercent(s) of the bytes are zero.
//   tablesAllZero(tables)
//   isDefaultDataSection(s, word, tables)
//                                        a set word over tables that are not full: the game's
//                                        own data apply, and keep applying through any edit.
//   savedUseDefaults(s, word, keepWord, changed, tables)
//                                        the word a save writes over `tables`, for a section
//                                        that came with `word`: unchanged tables keep it. Over
//                                        changed tables a set word stays set when `keepWord` (a
//                                        default-data section or source) or the tables are not
//                                        full, and is cleared otherwise; word 0 stays 0, except
//                                        over all-zero tables, where it becomes 1.
//   takenUseDefaults(s, fileWord, tables)
//                                        the word a section takes with tables from a part file
//                                        or default data: the file's when set, 1 over tables
//                                        that are not full, else 0.
#pragma once

#include "common/le_bytes.h"

#include <cstdint>

namespace war2 {

enum class UseDefaultsSection : std::uint8_t { Unit, Upgrade };

constexpr unsigned FullTablesZeroPercent(UseDefaultsSection s) {
  return s == UseDefaultsSection::Unit ? 55 : 60;
}

bool tablesFull(UseDefaultsSection s, le::ConstBytes tables);
bool tablesAllZero(le::ConstBytes tables);
bool isDefaultDataSection(UseDefaultsSection s, std::uint16_t word, le::ConstBytes tables);
std::uint16_t savedUseDefaults(UseDefaultsSection s, std::uint16_t word, bool keepWord,
                               bool changed, le::ConstBytes tables);
std::uint16_t takenUseDefaults(UseDefaultsSection s, std::uint16_t fileWord, le::ConstBytes tables);

} // namespace war2
