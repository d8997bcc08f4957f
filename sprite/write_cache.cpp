#include "sprite/write_cache.h"

#include <algorithm>
#include <stdexcept>

namespace gfxconv {

void WriteCache::write(std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (offset > fileSize_ || data.size() > fileSize_ - offset)
    throw std::out_of_range("write beyond the end of the file");
  while (!data.empty()) {
    std::uint64_t start = offset / BlockSize * BlockSize;
    Block &b = blockAt(start);
    std::size_t at = static_cast<std::size_t>(offset - start);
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

WriteCache::Block &WriteCache::blockAt(std::uint64_t start) {
  ++uses_;
  Block *found = nullptr;
  for (Block &b : blocks_)
    if (b.length != 0 && b.start == start)
      found = &b;
  if (found == nullptr) {
    found = &*std::min_element(blocks_.begin(), blocks_.end(), [](const Block &a, const Block &b) {
      return a.lastUse < b.lastUse;
    });
    writeBack(*found);
    found->length = 0;
    found->bytes.resize(BlockSize);
    auto length = static_cast<std::size_t>(std::min<std::uint64_t>(BlockSize, fileSize_ - start));
    file_.readExactAt(start, std::span(found->bytes.data(), length));
    found->start = start;
    found->length = length;
  }
  found->lastUse = uses_;
  return *found;
}

void WriteCache::writeBack(Block &b) {
  if (!b.dirty)
    return;
  file_.writeAt(b.start, std::span(b.bytes.data(), b.length));
  b.dirty = false;
}

} // namespace gfxconv
