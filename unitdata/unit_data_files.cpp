/*
 * Loads the tables of the three file kinds and writes them back. loadUnitFile reads the file under
 * the size limit of its kind. It takes the tables, and also the offset, header and default-data
 * flag as far as that kind holds them. saveScenarioTables patches a scenario on disk and reports
 * the resulting use-default word. savedUnitPart only returns bytes, which the caller writes
 * itself.
 */
#include "unitdata/unit_data_files.h"

#include "common/file_io.h"
#include "unitdata/scenario_tables.h"
#include "unitdata/unit_part_file.h"

namespace statwright {

LoadedUnitFile loadUnitFile(const std::string &path, UnitFileKind kind) {
  const std::vector<std::uint8_t> file = fileio::readFile(
      path, kind == UnitFileKind::Scenario ? ScenarioFileSizeLimit : UnitFileSizeLimit);
  LoadedUnitFile loaded;
  switch (kind) {
  case UnitFileKind::Scenario:
    loaded.tablesOffset = scenarioTablesOffset(file);
    loaded.tables = readScenarioTables(file, loaded.tablesOffset, ScenarioLoadMessage);
    loaded.defaultData = defaultDataTables(file, loaded.tablesOffset);
    break;
  case UnitFileKind::UnitData: {
    const UdtContent content = readUdt(file);
    loaded.header = content.header;
    loaded.tables = content.tables; // a unit-data file holds no use-default word
    loaded.defaultData = !fullTables(loaded.tables);
    break;
  }
  case UnitFileKind::UnitPart:
    loaded.tables = readUnitPartTables(file);
    loaded.defaultData = !fullTables(loaded.tables);
    break;
  }
  return loaded;
}

std::optional<std::uint16_t> saveScenarioTables(const std::string &path,
                                                std::optional<std::size_t> offset,
                                                const UnitTableBytes &tables,
                                                bool fromDefaultData) {
  // Unlike loadUnitFile, this path turns a read failure into nullopt instead of an exception.
  auto file = fileio::readAll(path, ScenarioFileSizeLimit);
  if (!file)
    return std::nullopt;
  std::uint16_t word = 0;
  try {
    // The empty message is never shown, since any UnitFileError is turned into nullopt just below.
    word = writeScenarioTables(*file, offset ? *offset : scenarioTablesOffset(*file), tables,
                               fromDefaultData, "");
  } catch (const UnitFileError &) {
    return std::nullopt;
  }
  // The disk is written only after the tables went into the in-memory copy, so a failed check
  // leaves the file untouched.
  if (!fileio::writeAllReplacing(path, *file))
    return std::nullopt;
  return word;
}

std::vector<std::uint8_t> savedUnitPart(const std::string &path, const UnitTableBytes &tables,
                                        bool fromDefaultData) {
  // A part file stays a part file: its tables are replaced, anything around them is kept.
  std::vector<std::uint8_t> bytes = fileio::readAll(path).value_or(std::vector<std::uint8_t>{});
  if (bytes.size() < UnitPartSize)
    return unitPartBytes(tables, fromDefaultData);
  putUnitPartTables(bytes, tables);
  return bytes;
}

} // namespace statwright
