// Read-ahead windows over a file: small reads inside a window cost no system
// call. A read outside every window replaces the window used least recently
// with one that starts at that read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "sprite/binary_file.h"

namespace gfxconv {

class ReadWindow {
public:
  static constexpr std::size_t WindowSize = 64 * 1024;

  // No window reaches to or past `end`, so that windows over one part of a
  // file (say a table at its start) and windows over the rest read no byte
  // twice. Reads that reach past `end` go straight to the file.
  explicit ReadWindow(BinaryFile &file, std::size_t windows = 1,
                      std::uint64_t end = std::numeric_limits<std::uint64_t>::max());
  ReadWindow(const ReadWindow &) = delete;
  ReadWindow &operator=(const ReadWindow &) = delete;

  // Up to `size` bytes at offset, fewer at the end of the file, without a
  // copy: valid until the next read. At most MaxView bytes, not past `end`.
  std::span<const std::uint8_t> view(std::uint64_t offset, std::size_t size);
  static constexpr std::size_t MaxView = WindowSize / 2;

  // Reads up to out.size() bytes at offset; fewer at the end of the file.
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out);
  // Reads exactly out.size() bytes; throws when the file ends first.
  void readExactAt(std::uint64_t offset, std::span<std::uint8_t> out);

private:
  struct Window {
    std::uint64_t start = 0;
    std::size_t length = 0;
    bool reachesFileEnd = false; // the file ends at start + length
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> bytes;
    bool holds(std::uint64_t offset, std::size_t size) const;
  };

  BinaryFile &file_;
  std::uint64_t end_;
  std::uint64_t uses_ = 0;
  std::vector<Window> windows_;
  std::size_t last_ = 0;
};

} // namespace gfxconv
