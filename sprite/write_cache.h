// The pixel rows of a sheet file, written once each: a write-back cache gathers the writes in
// blocks of whole rows, each made from the background row and written with one system call
// once it is pushed out or flushed; the flush then writes every block that no write touched
// as background. The cache holds the blocks of two sets
// of rows that the writes move over together (up to MaxBytes), so that no block goes back to the
// file before its writes are done.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sprite/binary_file.h"

namespace gfxconv {

class WriteCache {
public:
  // `rows` rows of background.size() bytes, the first at file offset `rowsOffset`; the writes
  // move over `rowsAtOnce` rows together. A block holds as many whole rows as fit in
  // `blockSize` bytes, at least one.
  WriteCache(BinaryFile &file, std::uint64_t rowsOffset, std::span<const std::uint8_t> background,
             std::uint64_t rows, std::uint64_t rowsAtOnce = 1, std::size_t blockSize = BlockSize);
  WriteCache(const WriteCache &) = delete;
  WriteCache &operator=(const WriteCache &) = delete;

  // Offset counted from the first row. Throws std::out_of_range for bytes
  // beyond the last row.
  void write(std::uint64_t offset, std::span<const std::uint8_t> data);
  // Writes every changed block back and every block never written as background; throws on
  // failure.
  void flush();

  // Few large writes cost the file system much less than many small ones.
  static constexpr std::size_t BlockSize = 512 * 1024;
  static constexpr std::size_t MinBlocks = 3;
  static constexpr std::size_t MaxBytes = 32 * 1024 * 1024;

private:
  static constexpr std::size_t NoBlock = SIZE_MAX;
  struct Block {
    std::uint64_t index = 0;
    std::size_t length = 0; // 0: unused
    bool dirty = false;
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> bytes;
  };
  Block &blockAt(std::uint64_t index);
  void writeBack(Block &b);
  // Background rows filling a whole block.
  const std::vector<std::uint8_t> &backgroundBlock();

  BinaryFile &file_;
  std::uint64_t rowsOffset_;
  std::vector<std::uint8_t> background_; // one row
  std::vector<std::uint8_t> backgroundBlock_;
  std::uint64_t size_;
  std::size_t blockBytes_;
  // Per block of the file: it went back to the file, and the cache's block holding it.
  std::vector<bool> written_;
  std::vector<std::size_t> held_;
  std::uint64_t uses_ = 0;
  std::vector<Block> blocks_;
  std::size_t last_ = 0;
};

} // namespace gfxconv
