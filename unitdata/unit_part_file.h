// The unit part file (.un) as Statwright reads and writes it: a UDTA section image whose
// tables start at offset 10. Statwright writes 5704 bytes:
//   0 "UDTA"   4 u32 Length 5696   8 u16 use-default word   10 the 5694 table bytes
// and reads or replaces only the tables, whatever else the file holds.
#pragma once

#include "unitdata/unit_tables.h"

#include <vector>

namespace statwright {

inline constexpr std::size_t UnitPartTablesOffset = 10;
inline constexpr std::size_t UnitPartSize = UnitPartTablesOffset + war2::UnitTablesSize;

// Throws UnitFileError when the file ends before the tables do.
UnitTableBytes readUnitPartTables(le::ConstBytes file);

// A new part file. Its use-default word is what a scenario save of the tables writes
// (scenario/use_defaults_rule.h): 1 for tables from a default-data source (`fromDefaultData`)
// or all zero, else 0.
std::vector<std::uint8_t> unitPartBytes(const UnitTableBytes &tables, bool fromDefaultData);

// Whether the tables may be written into the file: it begins with the tag "UDTA" (and is no
// headed .udt, whose signature begins alike), or it is too short to hold a tag at all. Any
// other file (a scenario, a .udt) is no unit part.
bool takesUnitPartTables(le::ConstBytes file);

// Replaces bytes 10 to 5703 of an existing part file; a shorter file grows to hold them.
void putUnitPartTables(std::vector<std::uint8_t> &file, const UnitTableBytes &tables);

} // namespace statwright
