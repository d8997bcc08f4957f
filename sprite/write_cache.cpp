#include "sprite/write_cache.h"

#include <algorithm>
#include <stdexcept>

namespace gfxconv {

WriteCache::WriteCache(BinaryFile &file, std::uint64_t rowsOffset,
                       std::span<const std::uint8_t> background, std::uint64_t rows)
    : file_(file), rowsOffset_(rowsOffset), background_(background.begin(), background.end()),
      size_(rows * background.size()),
      blockBytes_(
          std::max<std::size_t>(1, BlockSize / std::max<std::size_t>(1, background.size())) *
          background.size()),
      written_(blockBytes_ == 0
                   ? 0
                   : static_cast<std::size_t>((size_ + blockBytes_ - 1) / blockBytes_)) {
  if (size_ == 0)
    return;
  Block &buffer = blocks_[0];
  fillWithBackground(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes_, size_)));
  const std::uint64_t whole = size_ / blockBytes_;
  file_.writeRepeatedAt(rowsOffset_, buffer.bytes, whole);
  file_.writeAt(rowsOffset_ + whole * blockBytes_,
                std::span(buffer.bytes.data(), static_cast<std::size_t>(size_ % blockBytes_)));
}

void WriteCache::fillWithBackground(Block &b, std::size_t length) {
  b.bytes.resize(length);
  std::copy(background_.begin(), background_.end(), b.bytes.begin());
  // Then double the rows written so far until the block is full.
  for (std::size_t filled = background_.size(); filled < length; filled *= 2)
    std::copy_n(b.bytes.begin(), std::min(filled, length - filled),
                b.bytes.begin() + static_cast<std::ptrdiff_t>(filled));
}

void WriteCache::write(std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (offset > size_ || data.size() > size_ - offset)
    throw std::out_of_range("write beyond the end of the file");
  // Most writes fall inside the block written last: no division needed.
  Block &last = blocks_[last_];
  const std::uint64_t lastStart = last.index * blockBytes_;
  if (last.length != 0 && offset >= lastStart && offset - lastStart <= last.length &&
      data.size() <= last.length - (offset - lastStart)) {
    std::copy(data.begin(), data.end(),
              last.bytes.begin() + static_cast<std::ptrdiff_t>(offset - lastStart));
    last.dirty = true;
    last.lastUse = ++uses_;
    return;
  }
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
  for (Block &b : blocks_)
    writeBack(b);
}

WriteCache::Block &WriteCache::blockAt(std::uint64_t index) {
  ++uses_;
  // Neighbouring writes mostly fall in the block used last.
  auto found = blocks_.begin() + static_cast<std::ptrdiff_t>(last_);
  if (found->length == 0 || found->index != index)
    found = std::find_if(blocks_.begin(), blocks_.end(),
                         [&](const Block &b) { return b.length != 0 && b.index == index; });
  if (found == blocks_.end()) {
    found = std::min_element(blocks_.begin(), blocks_.end(),
                             [](const Block &a, const Block &b) { return a.lastUse < b.lastUse; });
    writeBack(*found);
    found->length = 0;
    const std::uint64_t start = index * blockBytes_;
    const auto length =
        static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes_, size_ - start));
    if (written_[index]) {
      found->bytes.resize(length);
      file_.readExactAt(rowsOffset_ + start, found->bytes);
    } else {
      fillWithBackground(*found, length);
    }
    found->index = index;
    found->length = length;
  }
  found->lastUse = uses_;
  last_ = static_cast<std::size_t>(found - blocks_.begin());
  return *found;
}

void WriteCache::writeBack(Block &b) {
  if (!b.dirty)
    return;
  file_.writeAt(rowsOffset_ + b.index * blockBytes_, std::span(b.bytes.data(), b.length));
  written_[static_cast<std::size_t>(b.index)] = true;
  b.dirty = false;
}

} // namespace gfxconv
