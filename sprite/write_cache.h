// A small write-back cache over a file that already has its full length:
// nearby writes are gathered in a few fixed-size blocks and reach the file in
// one system call per block, whatever the size of the file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sprite/binary_file.h"

namespace gfxconv {

class WriteCache {
public:
  // The file is opened for reading and writing and is fileSize bytes long.
  WriteCache(BinaryFile &file, std::uint64_t fileSize) : file_(file), fileSize_(fileSize) {}
  WriteCache(const WriteCache &) = delete;
  WriteCache &operator=(const WriteCache &) = delete;

  // Throws std::out_of_range for bytes beyond the file's length.
  void write(std::uint64_t offset, std::span<const std::uint8_t> data);
  // Writes every changed block back; throws on failure.
  void flush();

  static constexpr std::size_t BlockSize = 64 * 1024;
  static constexpr std::size_t Blocks = 4;

private:
  struct Block {
    std::uint64_t start = 0;
    std::size_t length = 0; // 0: unused
    bool dirty = false;
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> bytes;
  };
  Block &blockAt(std::uint64_t start);
  void writeBack(Block &b);

  BinaryFile &file_;
  std::uint64_t fileSize_;
  std::uint64_t uses_ = 0;
  std::array<Block, Blocks> blocks_;
};

} // namespace gfxconv
