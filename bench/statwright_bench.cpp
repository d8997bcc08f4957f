// Statwright's open and save of a scenario, a unit-data file and a unit part file, through the
// model calls its File > Open and File > Save make, against the careful save of the same file.
#include <stdexcept>
#include <string>

#include "bench/bench_harness.h"
#include "bench/large_map.h"
#include "common/file_io.h"
#include "unitdata/unit_data_files.h"
#include "unitdata/unit_part_file.h"

namespace {

using statwright::UnitFileKind;

void saveOrThrow(const std::string &path, const std::vector<std::uint8_t> &bytes) {
  if (!fileio::writeAllReplacing(path, bytes))
    throw std::runtime_error("cannot save " + path);
}

// File > Open, an edit (so that a scenario's Save writes changed tables), then File > Save (a
// unit-data file in the headed format).
void openAndSave(const std::string &path, UnitFileKind kind) {
  statwright::LoadedUnitFile loaded = statwright::loadUnitFile(path, kind);
  loaded.tables[0] ^= 1;
  switch (kind) {
  case UnitFileKind::Scenario:
    if (!statwright::saveScenarioTables(path, loaded.tablesOffset, loaded.tables,
                                        loaded.defaultData))
      throw std::runtime_error("cannot save " + path);
    break;
  case UnitFileKind::UnitData:
    saveOrThrow(path, statwright::headedUdtBytes(loaded.header, loaded.tables));
    break;
  case UnitFileKind::UnitPart:
    saveOrThrow(path, statwright::savedUnitPart(path, loaded.tables, loaded.defaultData));
    break;
  }
}

} // namespace

int main() {
  return bench::run([](const bench::ScratchFolder &folder) {
    const std::string pud = folder.path("large.pud"), plainPud = folder.path("plain.pud");
    bench::writeLargeMap(pud);
    bench::writeLargeMap(plainPud);
    const statwright::UnitTableBytes tables =
        statwright::loadUnitFile(pud, UnitFileKind::Scenario).tables;
    statwright::TUdtHeader header;
    header.SetSignature();
    header.SetAuthor("Bench");
    const std::string udt = folder.path("units.udt"), plainUdt = folder.path("plain.udt");
    const std::string un = folder.path("units.un"), plainUn = folder.path("plain.un");
    for (const std::string &path : {udt, plainUdt})
      bench::writeWhole(path, statwright::headedUdtBytes(header, tables));
    for (const std::string &path : {un, plainUn})
      bench::writeWhole(path, statwright::unitPartBytes(tables, false));

    const struct {
      const char *name;
      std::string file, plain;
      UnitFileKind kind;
    } kinds[] = {{".pud", pud, plainPud, UnitFileKind::Scenario},
                 {".udt", udt, plainUdt, UnitFileKind::UnitData},
                 {".un", un, plainUn, UnitFileKind::UnitPart}};
    for (const auto &k : kinds)
      bench::compareWithAndWithoutFsync({std::string("Statwright, ") + k.name + " open + save (" +
                                             std::to_string(bench::readWhole(k.file).size()) +
                                             " bytes)",
                                         [&] { openAndSave(k.file, k.kind); }, "the careful save",
                                         [&] { bench::carefulSave(k.plain); }, 1.15});
  });
}
