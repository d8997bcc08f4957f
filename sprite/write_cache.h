// The pixel rows of a sheet file: first every row is written as one
// background row, then a write-back cache gathers nearby writes in a few
// blocks of whole rows, which reach the file in one system call per block,
// whatever the size of the file. A block that has never gone back to the file
// holds only background there, so it is made from the background row instead
// of being read.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sprite/binary_file.h"

namespace gfxconv {

class WriteCache {
public:
  // Writes `rows` copies of the background row, the first at file offset
  // `rowsOffset`, a block's worth per buffer and many blocks per system call.
  // Throws on failure.
  WriteCache(BinaryFile &file, std::uint64_t rowsOffset, std::span<const std::uint8_t> background,
             std::uint64_t rows);
  WriteCache(const WriteCache &) = delete;
  WriteCache &operator=(const WriteCache &) = delete;

  // Offset counted from the first row. Throws std::out_of_range for bytes
  // beyond the last row.
  void write(std::uint64_t offset, std::span<const std::uint8_t> data);
  // Writes every changed block back; throws on failure.
  void flush();

  // A block holds as many whole rows as fit in BlockSize bytes, at least one.
  static constexpr std::size_t BlockSize = 64 * 1024;
  static constexpr std::size_t Blocks = 4;

private:
  struct Block {
    std::uint64_t index = 0;
    std::size_t length = 0; // 0: unused
    bool dirty = false;
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> bytes;
  };
  Block &blockAt(std::uint64_t index);
  void fillWithBackground(Block &b, std::size_t length);
  void writeBack(Block &b);

  BinaryFile &file_;
  std::uint64_t rowsOffset_;
  std::vector<std::uint8_t> background_;
  std::uint64_t size_;
  std::size_t blockBytes_;
  // Per block: the file holds more than background there.
  std::vector<bool> written_;
  std::uint64_t uses_ = 0;
  std::array<Block, Blocks> blocks_;
  std::size_t last_ = 0;
};

} // namespace gfxconv
