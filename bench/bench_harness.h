// Times a piece of work against the limit it is held to, both measured in the
// same run, and the plain file operations that the limits are made of.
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

// Runs the work and the limit alternately, once each to warm up and then
// `rounds` times each, and prints one line with the median times, their
// ratio and the goal. Returns the ratio.
double compare(const Comparison &c, int rounds = 31);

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
