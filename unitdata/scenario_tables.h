// The unit tables inside a scenario (.pud), read and replaced in place.
//
// The tables start at file offset 140 when the four bytes at 130 are "UDTA" (the ERAX section
// pushes the UDTA header to 130), else at 130 (header at 120). In front of the tables stand
// the section header, "UDTA" and a u32 Length of at least 5696, and the u16 use-default word:
//   offset - 10  "UDTA"    offset - 6  Length    offset - 2  use-default word
#pragma once

#include "unitdata/unit_tables.h"

#include <vector>

namespace statwright {

inline constexpr std::size_t ScenarioTablesNear = 130;
inline constexpr std::size_t ScenarioTablesFar = 140;

// 140 or 130 by the rule above.
std::size_t scenarioTablesOffset(le::ConstBytes file);

// Throws UnitFileError(message) unless a UDTA header with room for the tables stands in
// front of offset and the file holds all table bytes.
void checkScenarioTables(le::ConstBytes file, std::size_t offset, const char *message);

UnitTableBytes readScenarioTables(le::ConstBytes file, std::size_t offset, const char *message);

// Replaces the table bytes at offset (checked as above) and sets the use-default word by the
// shared rule (scenario/use_defaults_rule.h): when the tables differ from the file's, a set word
// becomes 0 so that the game uses them, unless they came from a default-data source
// (`fromDefaultData`: the word is then set, 1 where it was 0) or are not full; word 0 stays 0
// unless they are all zero. Unchanged tables leave the file as it was. Returns the word the file
// holds afterwards.
std::uint16_t writeScenarioTables(std::vector<std::uint8_t> &file, std::size_t offset,
                                  const UnitTableBytes &tables, bool fromDefaultData,
                                  const char *message);

} // namespace statwright
