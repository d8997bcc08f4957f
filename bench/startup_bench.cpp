// The four programs' start-up on an X server of the benchmark's own (Xvfb with a window
// manager), each against a bare Qt Widgets program with the same top-level windows, each
// holding a label and a button, its first shown as large as the program's: the time from the
// start to the first window shown, and the memory the process holds 1 s later.
//
// Ranksmith opens a scenario given on its command line; Statwright has its game folder set, so
// that no box comes first; Statwright Lite runs under the test host, and so does the bare
// program held to it.
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "bench/bench_harness.h"
#include "bench/x_session.h"
#include "platform/registry/registry.h"
#include "tests/fixtures/pud_builder.h"
#include "tests/fixtures/string_archive_builder.h"
#include "tools/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path &path, const std::vector<std::uint8_t> &bytes) {
  fs::create_directories(path.parent_path());
  bench::writeWhole(path.string(), bytes);
}

// A game folder as Statwright finds it (war2.exe, DATA\MAINDAT.WAR, DATA\STRDAT.WAR with the
// unit names), stored as the game folder in the settings under XDG_CONFIG_HOME.
void setUpGameFolder(const fs::path &game) {
  writeBytes(game / "war2.exe", {'e', 'x', 'e'});
  writeBytes(game / "DATA" / "MAINDAT.WAR", {'m'});
  writeBytes(game / "DATA" / "STRDAT.WAR",
             fixtures::buildStringArchive(fixtures::numberedUnitNames()));
  platform::TRegistry settings;
  if (!settings.OpenKey("\\Software\\Statwright", true))
    throw std::runtime_error("cannot store Statwright's settings");
  settings.WriteString("War2Dir", game.string());
}

struct Program {
  std::string name;
  std::vector<std::string> argv;
  // What the program and the bare program are started under (the test host), if anything.
  std::vector<std::string> under;
  int windows; // the top-level windows it creates at start-up
};

} // namespace

int main() {
  return bench::run([](const bench::ScratchFolder &folder) {
    const fs::path dir = folder.dir();
    const fs::path runtime = dir / "runtime", config = dir / "config";
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const bench::Environment env = {{"XDG_CONFIG_HOME", config.string()},
                                    {"XDG_RUNTIME_DIR", runtime.string()},
                                    {"TESSERA_MAPPING_NAME", testhost::uniqueMappingName()}};

    const std::string map = (dir / "map.pud").string();
    fixtures::writePudFile(map, fixtures::PudRecipe{});
    setUpGameFolder(dir / "game");
    // Huebadge keeps its files beside the program: a copy of its own in the scratch folder.
    fs::create_directories(dir / "huebadge");
    fs::copy_file(HUEBADGE_PATH, dir / "huebadge" / "Huebadge");

    const std::vector<Program> programs = {
        {"Ranksmith", {RANKSMITH_PATH, map}, {}, 7},
        {"Statwright", {STATWRIGHT_PATH}, {}, 7},
        {"Statwright Lite", {STATWRIGHT_LITE_PATH}, {TESTHOST_PATH}, 3},
        {"Huebadge", {(dir / "huebadge" / "Huebadge").string()}, {}, 1}};

    bench::XSession x;
    for (const Program &p : programs) {
      std::vector<std::string> argv = p.under;
      argv.insert(argv.end(), p.argv.begin(), p.argv.end());
      const bench::XSession::Shown first = x.run(argv, env);
      std::vector<std::string> bare = p.under;
      bare.insert(bare.end(), {BARE_WINDOWS_PATH, std::to_string(p.windows),
                               std::to_string(first.width) + "x" + std::to_string(first.height)});
      const std::string limitName = "a bare Qt program with " + std::to_string(p.windows) +
                                    (p.windows == 1 ? " window" : " windows") + ", the first " +
                                    std::to_string(first.width) + "x" +
                                    std::to_string(first.height);

      bench::Rounds startRounds;
      startRounds.minRounds = 21;
      startRounds.maxRounds = 201;
      startRounds.precision = 0.03;
      startRounds.budgetSeconds = 60;
      bench::compare(
          bench::MeasureComparison{p.name + ", start-up to the first window shown",
                                   [&] { return x.run(argv, env).milliseconds; }, limitName,
                                   [&] { return x.run(bare, env).milliseconds; }, 1.2, "ms"},
          startRounds);

      // Memory hardly varies from run to run: a few rounds tell it.
      bench::Rounds memoryRounds;
      memoryRounds.minRounds = 5;
      memoryRounds.maxRounds = 15;
      memoryRounds.precision = 0.01;
      const auto memory = [&](const std::vector<std::string> &command) {
        return x.run(command, env, std::chrono::seconds(1)).memory.residentKb;
      };
      bench::compare(bench::MeasureComparison{p.name + ", memory 1 s after",
                                              [&] { return memory(argv); }, limitName,
                                              [&] { return memory(bare); }, 1.2, "KB"},
                     memoryRounds);
    }
  });
}
