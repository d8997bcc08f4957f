/*
 * Helpers that locate the unit tables in any file image. tablesAt copies them after a bounds
 * check, defaultDataTables hands the use-default word two bytes before them and the tables to the
 * war2 rule, and fullTables applies that rule's fullness test.
 */
#include "unitdata/unit_tables.h"

#include "scenario/use_defaults_rule.h"

#include <algorithm>

namespace statwright {

UnitTableBytes tablesAt(le::ConstBytes file, std::size_t offset, const char *message) {
  // Size minus offset is tested only after offset is known to fit, so a huge offset cannot
  // overflow the sum.
  if (offset > file.size() || file.size() - offset < war2::UnitTablesSize)
    throw UnitFileError(message);
  UnitTableBytes tables;
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), tables.size(), tables.begin());
  return tables;
}

bool defaultDataTables(le::ConstBytes file, std::size_t offset) {
  constexpr std::size_t WordToTables = 2;
  // An offset below 2 leaves no room for the word, and such a file answers false instead of
  // throwing.
  if (offset < WordToTables || offset > file.size() || file.size() - offset < war2::UnitTablesSize)
    return false;
  return war2::isDefaultDataSection(war2::UseDefaultsSection::Unit,
                                    le::u16(file, offset - WordToTables),
                                    file.subspan(offset, war2::UnitTablesSize));
}

bool fullTables(const UnitTableBytes &tables) {
  return war2::tablesFull(war2::UseDefaultsSection::Unit, tables);
}

} // namespace statwright
