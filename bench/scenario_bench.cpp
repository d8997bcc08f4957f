// Ranksmith's open and save of a large scenario against the careful save of the same file.
#include <string>

#include "bench/bench_harness.h"
#include "bench/large_map.h"
#include "scenario/pud_file.h"

int main() {
  return bench::run([](const bench::ScratchFolder &folder) {
    const std::string opened = folder.path("large.pud"), plain = folder.path("plain.pud");
    bench::writeLargeMap(opened);
    bench::writeLargeMap(plain);
    bench::compare(
        {"Ranksmith, scenario open + save (" + std::to_string(bench::LargeMapSize) + " bytes)",
         [&] {
           war2::TScenarioState state;
           war2::loadScenario(state, opened);
           war2::saveScenario(state, opened);
         },
         "the careful save", [&] { bench::carefulSave(plain); }, 1.15});
  });
}
