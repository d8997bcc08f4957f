// Opening and saving a large scenario against the bare safe-save sequence of
// the same bytes: one read, a write to a temporary file, fsync, rename.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "bench/bench_harness.h"
#include "scenario/pud_file.h"
#include "tests/fixtures/pud_builder.h"

namespace {

// About the size of the largest real maps, most of it the tail (tiles, units).
constexpr std::size_t FileSize = 470 * 1024;

void safeSave(const std::string &path) {
  const std::vector<std::uint8_t> bytes = bench::readWhole(path);
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  const bool ok = fd >= 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
  if (fd >= 0)
    ::close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0)
    throw std::runtime_error("safe save of " + path + " failed: " + std::strerror(errno));
}

} // namespace

int main() {
  try {
    bench::ScratchFolder folder;
    fixtures::PudRecipe recipe;
    recipe.tailLength = FileSize - fixtures::buildPud(recipe).size();
    const std::string opened = folder.path("large.pud"), plain = folder.path("plain.pud");
    fixtures::writePudFile(opened, recipe);
    fixtures::writePudFile(plain, recipe);

    bench::compare({"scenario open + save (" + std::to_string(FileSize / 1024) + " KB)",
                    [&] {
                      war2::TScenarioState state;
                      war2::loadScenario(state, opened);
                      war2::saveScenario(state, opened);
                    },
                    "the safe-save sequence", [&] { safeSave(plain); }, 1.3});
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
