// Ranksmith's open and save of a large scenario and of one as large as it opens, against the
// careful save of the same file; with the fsyncs, and with them left out on both sides.
#include <string>

#include "bench/bench_harness.h"
#include "bench/large_map.h"
#include "scenario/pud_file.h"

int main() {
  return bench::run([](const bench::ScratchFolder &folder) {
    const std::string opened = folder.path("large.pud"), plain = folder.path("plain.pud");
    for (const std::size_t size : {bench::LargeMapSize, bench::LargestMapSize}) {
      bench::writeLargeMap(opened, size);
      bench::writeLargeMap(plain, size);
      bench::compareWithAndWithoutFsync(
          {"Ranksmith, scenario open + save (" + std::to_string(size) + " bytes)",
           [&] {
             war2::TScenarioState state;
             war2::loadScenario(state, opened);
             war2::saveScenario(state, opened);
           },
           "the careful save", [&] { bench::carefulSave(plain); }, 1.15});
    }
  });
}
