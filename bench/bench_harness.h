// Measures a piece of work against the limit it is held to, both in the same run, and the plain
// file operations that the limits are made of.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace bench {

struct Comparison {
  std::string name;
  std::function<void()> work;
  std::string limitName;
  std::function<void()> limit;
  double goal; // the ratio work / limit should stay within
};

// The same with measured values in place of times: each call returns its figure (in `unit`).
struct MeasureComparison {
  std::string name;
  std::function<double()> work;
  std::string limitName;
  std::function<double()> limit;
  double goal;
  std::string unit;
};

// How long a comparison runs: at least `minRounds` rounds, then on until the median ratio is
// known to within `precision` (its 95% interval), `maxRounds` are done or `budgetSeconds`
// have passed.
struct Rounds {
  int minRounds = 31;
  int maxRounds = 3001;
  double precision = 0.02;
  double budgetSeconds = 30;
};

// Runs the work and the limit alternately, once each to warm up and then round after round as
// `rounds` says. Each round gives the ratio of the two; prints one line with the median time of
// either side, the median of the per-round ratios with its 95% interval, the rounds run and the
// goal. Returns the ratio.
double compare(const Comparison &c, int minRounds = 31);
double compare(const Comparison &c, const Rounds &rounds);
double compare(const MeasureComparison &c, const Rounds &rounds);

// The comparison twice: as it is, then with every fsync of this program (the work's and the
// limit's) left out, so that the program's own work shows beside the cost of the disk.
// Returns the ratio with the fsyncs.
double compareWithAndWithoutFsync(const Comparison &c, const Rounds &rounds = {});

// While an object lives, fsync returns at once with success, as if the disk had the data.
class FsyncsLeftOut {
public:
  FsyncsLeftOut();
  ~FsyncsLeftOut();
  FsyncsLeftOut(const FsyncsLeftOut &) = delete;
  FsyncsLeftOut &operator=(const FsyncsLeftOut &) = delete;
};

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;
  std::string dir() const { return dir_.string(); }
  std::string path(const std::string &name) const { return (dir_ / name).string(); }

private:
  std::filesystem::path dir_;
};

// The body of a benchmark's main: runs `body` with a fresh scratch folder and returns the exit
// status; a failure (an exception) is printed first.
int run(const std::function<void(const ScratchFolder &)> &body);

// For a benchmark that runs windows: the offscreen platform unless another is set, and the
// runtime folder in the scratch folder.
void runHeadless(const ScratchFolder &folder);

// One open and one read of the whole file.
std::vector<std::uint8_t> readWhole(const std::string &path);
// Creates or truncates the file and writes the data with one write.
void writeWhole(const std::string &path, std::span<const std::uint8_t> data);
// The careful save that the saves are held to: one read of the file, a write of its bytes to
// a new file beside it, fsync, rename over the file, fsync of the folder.
void carefulSave(const std::string &path);

} // namespace bench
