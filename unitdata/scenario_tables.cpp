/*
 * Finds, checks, reads and rewrites the unit tables of a scenario file in place. The offset comes
 * from scenarioTablesOffset. Each read and write first checks the section header in front of that
 * offset. A write also recomputes the use-default word two bytes before the tables by the shared
 * rule.
 */
#include "unitdata/scenario_tables.h"

#include "scenario/use_defaults_rule.h"

#include <algorithm>
#include <string_view>

namespace statwright {

namespace {
// The distances back from the table offset to the "UDTA" tag, the u32 Length and the u16
// use-default word.
constexpr std::size_t HeaderToTables = 10, LengthToTables = 6, UseDefaultsToTables = 2;

bool tagAt(le::ConstBytes file, std::size_t offset) {
  constexpr std::string_view tag = "UDTA";
  // The bound is checked before comparing, so a file that ends before offset + 4 gives false
  // instead of being read past its end.
  return offset + tag.size() <= file.size() &&
         std::equal(tag.begin(), tag.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}
} // namespace

std::size_t scenarioTablesOffset(le::ConstBytes file) {
  return tagAt(file, ScenarioTablesNear) ? ScenarioTablesFar : ScenarioTablesNear;
}

void checkScenarioTables(le::ConstBytes file, std::size_t offset, const char *message) {
  // Requiring offset >= 10 keeps the subtractions below from wrapping around to huge offsets.
  const bool room = offset >= HeaderToTables && file.size() >= offset + war2::UnitTablesSize;
  if (!room || !tagAt(file, offset - HeaderToTables) ||
      le::u32(file, offset - LengthToTables) < war2::UnitDataShortSize)
    throw UnitFileError(message);
}

UnitTableBytes readScenarioTables(le::ConstBytes file, std::size_t offset, const char *message) {
  checkScenarioTables(file, offset, message);
  return tablesAt(file, offset, message);
}

std::uint16_t writeScenarioTables(std::vector<std::uint8_t> &file, std::size_t offset,
                                  const UnitTableBytes &tables, bool fromDefaultData,
                                  const char *message) {
  // Reading first also runs the check, so a file without room throws before any byte of it
  // changes.
  const bool changed = readScenarioTables(file, offset, message) != tables;
  std::uint16_t held = le::u16(file, offset - UseDefaultsToTables);
  // Changed tables from a default-data source bring its set word along, as a part file saved
  // from them does: a map whose own tables applied must not take the zeros as its data.
  if (changed && fromDefaultData && held == 0)
    held = 1;
  const std::uint16_t word = war2::savedUseDefaults(war2::UseDefaultsSection::Unit, held,
                                                    fromDefaultData, changed, tables);
  // The word was computed from the old tables before this copy overwrites them, which is why the
  // comparison must come first.
  le::copy(tables, 0, file, offset, tables.size());
  le::setU16(file, offset - UseDefaultsToTables, word);
  return word;
}

} // namespace statwright
