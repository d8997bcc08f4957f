// Statwright's open and save of a scenario, a unit-data file and a unit part file, through the
// model calls its File > Open and File > Save make, against the careful save of the same file.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/bench_harness.h"
#include "bench/large_map.h"
#include "common/file_io.h"
#include "unitdata/scenario_tables.h"
#include "unitdata/udt_file.h"
#include "unitdata/unit_part_file.h"

namespace {

using statwright::UnitTableBytes;

std::vector<std::uint8_t> readOrThrow(const std::string &path) {
  auto bytes = fileio::readAll(path);
  if (!bytes)
    throw std::runtime_error("cannot read " + path);
  return std::move(*bytes);
}

void saveOrThrow(const std::string &path, const std::vector<std::uint8_t> &bytes) {
  if (!fileio::writeAllReplacing(path, bytes))
    throw std::runtime_error("cannot save " + path);
}

void openAndSavePud(const std::string &path) {
  const std::vector<std::uint8_t> opened = readOrThrow(path);
  const std::size_t offset = statwright::scenarioTablesOffset(opened);
  UnitTableBytes tables = statwright::readScenarioTables(opened, offset, "");
  tables[0] ^= 1; // an edit, so that Save writes changed tables
  std::vector<std::uint8_t> file = readOrThrow(path);
  statwright::writeScenarioTables(file, offset, tables, false, "");
  saveOrThrow(path, file);
}

void openAndSaveUdt(const std::string &path) {
  const statwright::UdtContent content = statwright::readUdt(readOrThrow(path));
  saveOrThrow(path, statwright::headedUdtBytes(content.header, content.tables));
}

void openAndSaveUn(const std::string &path) {
  const UnitTableBytes tables = statwright::readUnitPartTables(readOrThrow(path));
  std::vector<std::uint8_t> file = readOrThrow(path);
  statwright::putUnitPartTables(file, tables);
  saveOrThrow(path, file);
}

} // namespace

int main() {
  try {
    bench::ScratchFolder folder;
    const std::string pud = folder.path("large.pud"), plainPud = folder.path("plain.pud");
    bench::writeLargeMap(pud);
    bench::writeLargeMap(plainPud);
    const std::vector<std::uint8_t> map = readOrThrow(pud);
    const UnitTableBytes tables =
        statwright::readScenarioTables(map, statwright::scenarioTablesOffset(map), "");
    statwright::TUdtHeader header;
    header.SetSignature();
    header.SetAuthor("Bench");
    const std::string udt = folder.path("units.udt"), plainUdt = folder.path("plain.udt");
    const std::string un = folder.path("units.un"), plainUn = folder.path("plain.un");
    for (const std::string &path : {udt, plainUdt})
      bench::writeWhole(path, statwright::headedUdtBytes(header, tables));
    for (const std::string &path : {un, plainUn})
      bench::writeWhole(path, statwright::unitPartBytes(tables, false));

    struct Kind {
      std::string name, file, plain;
      std::function<void(const std::string &)> openAndSave;
    };
    for (const Kind &k :
         {Kind{".pud", pud, plainPud, openAndSavePud}, Kind{".udt", udt, plainUdt, openAndSaveUdt},
          Kind{".un", un, plainUn, openAndSaveUn}})
      bench::compare({"Statwright, " + k.name + " open + save (" +
                          std::to_string(readOrThrow(k.file).size()) + " bytes)",
                      [&] { k.openAndSave(k.file); }, "the careful save",
                      [&] { bench::carefulSave(k.plain); }, 1.15});
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
