// The unit tables that Statwright holds and the errors of its unit-data files.
#pragma once

#include "scenario/part_files.h"
#include "scenario/pud_file.h"
#include "scenario/unit_data.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace statwright {

// The 5694 table bytes of a UDTA section, without the use-default word.
using UnitTableBytes = std::array<std::uint8_t, war2::UnitTablesSize>;

// A file that cannot give or take the unit tables; what() is the text shown to the user.
class UnitFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What a load shows for a unit-data or unit part file that ends before its tables.
inline constexpr const char *TooShortMessage =
    "Error loading File!  The file is too short for unit data.";

// Files far larger than any of their kind are refused unread: a scenario above Ranksmith's
// scenario limit (8 MiB), a unit-data or unit part file above Ranksmith's part-file limit
// (1 MiB; the files themselves are under 6 KB).
inline constexpr std::uint64_t ScenarioFileSizeLimit = war2::ScenarioSizeLimit;
inline constexpr std::uint64_t UnitFileSizeLimit = war2::PartFileSizeLimit;

// What a load shows for such a file.
inline constexpr const char *TooLargeMessage = "Error loading File!  The file is too large.";

// Copies the tables out of file at offset; throws UnitFileError with `message` when the file
// ends before the tables do.
UnitTableBytes tablesAt(le::ConstBytes file, std::size_t offset, const char *message);

// Whether the tables at `offset` come from a default-data section: a set use-default word in
// front of them (offset - 2) over tables that are not full (scenario/use_defaults_rule.h). False
// when the file holds no word there or ends before the tables do.
bool defaultDataTables(le::ConstBytes file, std::size_t offset);

// Whether the tables are full (scenario/use_defaults_rule.h): a unit-data or unit part file whose
// tables are not full is a default-data source, whatever word it holds.
bool fullTables(const UnitTableBytes &tables);

} // namespace statwright
