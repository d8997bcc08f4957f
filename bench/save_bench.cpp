// The careful save of a large map in a folder of many other files against the same save in an
// empty folder: a save costs the same whatever the folder holds.
#include <string>

#include "bench/bench_harness.h"
#include "bench/large_map.h"
#include "common/file_io.h"

namespace {
constexpr int OtherFiles = 50000;
} // namespace

int main() {
  return bench::run([](const bench::ScratchFolder &empty) {
    const bench::ScratchFolder full;
    const std::string alone = empty.path("map.pud"), crowded = full.path("map.pud");
    bench::writeLargeMap(alone);
    bench::writeLargeMap(crowded);
    const std::vector<std::uint8_t> bytes = bench::readWhole(alone);
    for (int i = 0; i < OtherFiles; ++i)
      bench::writeWhole(full.path("other-" + std::to_string(i) + ".pud"), {});
    bench::compareWithAndWithoutFsync(
        {"save of a map (" + std::to_string(bytes.size()) + " bytes) in a folder of " +
             std::to_string(OtherFiles) + " other files",
         [&] { fileio::save(crowded, bytes); }, "the same save in an empty folder",
         [&] { fileio::save(alone, bytes); }, 1.1});
  });
}
