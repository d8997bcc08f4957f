// Statwright's files on disk: what File > Open takes from a scenario (.pud), a unit-data file
// (.udt) or a unit part file (.un), and what Save and Save to PUD write back.
#pragma once

#include "unitdata/udt_file.h"

#include <optional>
#include <string>
#include <vector>

namespace statwright {

enum class UnitFileKind { Scenario, UnitData, UnitPart };

// What a scenario that holds no tables where they belong shows on Open.
inline constexpr const char *ScenarioLoadMessage = "Error loading File!";

struct LoadedUnitFile {
  UnitTableBytes tables{};
  TUdtHeader header;            // a unit-data file's first 62 bytes
  std::size_t tablesOffset = 0; // where a scenario holds the tables
  bool defaultData = false;     // a default-data source: a default-data section of a .pud, or
                                // the tables of a .udt or .un that are not full
};

// Reads the whole file and takes its tables. Throws fileio::EReadError when it cannot be read or
// is larger than any file of its kind (ScenarioFileSizeLimit, UnitFileSizeLimit), UnitFileError
// when it holds no tables.
LoadedUnitFile loadUnitFile(const std::string &path, UnitFileKind kind);

// Writes the tables into the scenario at path, at `offset` or, without one, where the file holds
// them (writeScenarioTables). The use-default word the file holds then; nullopt when it cannot be
// read, is larger than a scenario, has no room for the tables there or cannot be written.
std::optional<std::uint16_t> saveScenarioTables(const std::string &path,
                                                std::optional<std::size_t> offset,
                                                const UnitTableBytes &tables, bool fromDefaultData);

// What Save writes into the unit part at path: its bytes with the tables replaced, or a new part
// (unitPartBytes) when it is shorter than one or cannot be read.
std::vector<std::uint8_t> savedUnitPart(const std::string &path, const UnitTableBytes &tables,
                                        bool fromDefaultData);

} // namespace statwright
