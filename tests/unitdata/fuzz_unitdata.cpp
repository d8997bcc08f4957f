// The unit-data file readers on any bytes: .udt, .un, scenario tables, string archive.
#include "unitdata/scenario_tables.h"
#include "unitdata/udt_file.h"
#include "unitdata/unit_names.h"
#include "unitdata/unit_part_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The same bytes go to every reader. A UnitFileError only ends that reader's attempt, so later
// readers still run. tables stay all zero unless a read succeeds, and the writes go into a copy of
// the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  le::ConstBytes file(data, size);
  statwright::UnitTableBytes tables{};
  try {
    tables = statwright::readUdt(file).tables;
  } catch (const statwright::UnitFileError &) {
  }
  try {
    tables = statwright::readUnitPartTables(file);
    (void)statwright::defaultDataTables(file, statwright::UnitPartTablesOffset);
  } catch (const statwright::UnitFileError &) {
  }
  std::vector<std::uint8_t> copy(file.begin(), file.end());
  // The offset is taken even for bytes that are no map; writeScenarioTables may then refuse, and
  // that refusal is caught.
  const std::size_t offset = statwright::scenarioTablesOffset(file);
  try {
    statwright::writeScenarioTables(copy, offset, tables,
                                    statwright::defaultDataTables(file, offset), "");
  } catch (const statwright::UnitFileError &) {
  }
  statwright::putUnitPartTables(copy, tables);
  (void)statwright::readArchiveUnitNames(file);
  return 0;
}
