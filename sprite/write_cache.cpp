/*
 * A write-back cache over the sheet's pixel rows. write copies bytes into cached blocks of whole
 * rows. A block that is not held is filled with background or, if it went to the file before, read
 * back from it. The least recently used slot gives way and is written back when dirty, and
 * written_ records which file blocks reached the file. flush must be called at the end: it writes
 * back every held block and writes background to every block that no write touched.
 */
#include "sprite/write_cache.h"

#include <algorithm>
#include <stdexcept>

namespace gfxconv {

// With 1000-byte rows and the default blockSize, a block holds 524 rows (524000 bytes). A
// 600000-byte row gives a single row per block. With no rows or an empty row, size_ is 0 and the
// cache holds no blocks.
WriteCache::WriteCache(BinaryFile &file, std::uint64_t rowsOffset,
                       std::span<const std::uint8_t> background, std::uint64_t rows,
                       std::uint64_t rowsAtOnce, std::size_t blockSize)
    : file_(file), rowsOffset_(rowsOffset), background_(background.begin(), background.end()),
      size_(rows * background.size()),
      blockBytes_(
          std::max<std::size_t>(1, blockSize / std::max<std::size_t>(1, background.size())) *
          background.size()) {
  if (size_ == 0)
    return;
  // For example, 1200000 bytes in 524000-byte blocks make 3 file blocks, the last of 152000 bytes.
  const auto fileBlocks = static_cast<std::size_t>((size_ + blockBytes_ - 1) / blockBytes_);
  written_.assign(fileBlocks, false);
  held_.assign(fileBlocks, NoBlock);
  // While the writes move from one set of rows written together to the next, the blocks of
  // both stay; the older ones have had all their writes.
  const std::uint64_t together =
      (2 * rowsAtOnce * background.size() + blockBytes_ - 1) / blockBytes_ + 1;
  const std::uint64_t most = std::max<std::uint64_t>(MinBlocks, MaxBytes / blockBytes_);
  // For 48 rows of 1000 bytes at once, together is 2, which is raised to MinBlocks 3. The upper
  // limit is 32 MiB / 524000 = 64 blocks.
  blocks_.resize(static_cast<std::size_t>(std::clamp<std::uint64_t>(together, MinBlocks, most)));
}

void WriteCache::write(std::uint64_t offset, std::span<const std::uint8_t> data) {
  // This form of the test cannot overflow offset plus size.
  if (offset > size_ || data.size() > size_ - offset)
    throw std::out_of_range("write beyond the end of the file");
  // Returns before touching blocks_, which is empty when size_ is 0.
  if (data.empty())
    return;
  // Most writes fall inside the block written last: no division needed.
  Block &last = blocks_[last_];
  const std::uint64_t lastStart = last.index * blockBytes_;
  // A length of 0 means the slot holds no block; initially slot 0 is such a slot.
  if (last.length != 0 && offset >= lastStart && offset - lastStart <= last.length &&
      data.size() <= last.length - (offset - lastStart)) {
    std::copy(data.begin(), data.end(),
              last.bytes.begin() + static_cast<std::ptrdiff_t>(offset - lastStart));
    last.dirty = true;
    last.lastUse = ++uses_;
    return;
  }
  // Splits writes that cross block boundaries. With 524000-byte blocks, 10 bytes at 523995 put 5
  // bytes into block 0 and 5 into block 1.
  while (!data.empty()) {
    const std::uint64_t index = offset / blockBytes_;
    Block &b = blockAt(index);
    const auto at = static_cast<std::size_t>(offset - index * blockBytes_);
    std::size_t n = std::min(data.size(), b.length - at);
    std::copy_n(data.begin(), n, b.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    b.dirty = true;
    data = data.subspan(n);
    offset += n;
  }
}

void WriteCache::flush() {
  // writeBack also releases each block, so after flush the cache is empty. A later write re-reads
  // its block from the file.
  for (Block &b : blocks_)
    writeBack(b);
  // The blocks no write touched.
  for (std::size_t i = 0; i < written_.size(); ++i)
    if (!written_[i]) {
      const std::uint64_t start = i * blockBytes_;
      file_.writeAt(
          rowsOffset_ + start,
          std::span(backgroundBlock().data(),
                    static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes_, size_ - start))));
      written_[i] = true;
    }
}

const std::vector<std::uint8_t> &WriteCache::backgroundBlock() {
  if (backgroundBlock_.empty()) {
    backgroundBlock_.resize(blockBytes_);
    // blockBytes_ is a whole number of rows, so the copies fill the buffer exactly.
    for (std::size_t at = 0; at < blockBytes_; at += background_.size())
      std::copy(background_.begin(), background_.end(),
                backgroundBlock_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return backgroundBlock_;
}

WriteCache::Block &WriteCache::blockAt(std::uint64_t index) {
  ++uses_;
  std::size_t slot = held_[static_cast<std::size_t>(index)];
  if (slot == NoBlock) {
    // The block used least recently (an unused one first) makes room.
    slot = static_cast<std::size_t>(
        std::min_element(blocks_.begin(), blocks_.end(),
                         [](const Block &a, const Block &b) { return a.lastUse < b.lastUse; }) -
        blocks_.begin());
    Block &b = blocks_[slot];
    // Saves the old contents if they changed and unmaps the old index before the slot is reused.
    writeBack(b);
    const std::uint64_t start = index * blockBytes_;
    const auto length =
        static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes_, size_ - start));
    // A block that went back to the file already is read again; any other holds background.
    b.bytes.resize(length);
    if (written_[static_cast<std::size_t>(index)]) {
      // Reads the block back so that bytes written before are kept. Throws if the file is short.
      file_.readExactAt(rowsOffset_ + start, b.bytes);
    } else {
      std::copy_n(backgroundBlock().begin(), length, b.bytes.begin());
    }
    b.index = index;
    b.length = length;
    held_[static_cast<std::size_t>(index)] = slot;
  }
  blocks_[slot].lastUse = uses_;
  last_ = slot;
  return blocks_[slot];
}

// The block goes back to the file and is free for another.
void WriteCache::writeBack(Block &b) {
  if (b.length == 0)
    return;
  if (b.dirty) {
    file_.writeAt(rowsOffset_ + b.index * blockBytes_, std::span(b.bytes.data(), b.length));
    written_[static_cast<std::size_t>(b.index)] = true;
    b.dirty = false;
  }
  // The index is unmapped even when the block was clean.
  held_[static_cast<std::size_t>(b.index)] = NoBlock;
  b.length = 0;
}

} // namespace gfxconv
