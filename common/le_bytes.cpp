/*
 * Reads and writes fixed-width text fields and copies byte ranges between buffers, each access
 * first checked against the buffer's size.
 */
#include "common/le_bytes.h"

#include <algorithm>

namespace le {

void throwOutOfRange(std::size_t size, std::size_t offset, std::size_t width) {
  throw RangeError("byte field " + std::to_string(offset) + "+" + std::to_string(width) +
                   " outside a buffer of " + std::to_string(size));
}

std::string text(ConstBytes b, std::size_t off, std::size_t width) {
  checkRange(b.size(), off, width);
  auto first = b.begin() + static_cast<std::ptrdiff_t>(off);
  auto last = first + static_cast<std::ptrdiff_t>(width);
  // The field ends at its first zero byte or after width bytes, whichever comes first.
  return std::string(first, std::find(first, last, std::uint8_t{0}));
}

void setText(Bytes b, std::size_t off, std::size_t width, const std::string &s) {
  checkRange(b.size(), off, width);
  // A longer string is cut to width and then has no terminator; a shorter one is padded with
  // zeros, so width 8 and "ABC" give 3 bytes followed by 5 zeros.
  std::size_t n = std::min(width, s.size());
  std::copy_n(s.begin(), n, b.begin() + static_cast<std::ptrdiff_t>(off));
  std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(off + n), width - n, std::uint8_t{0});
}

void copy(ConstBytes from, std::size_t fromOff, Bytes to, std::size_t toOff, std::size_t n) {
  checkRange(from.size(), fromOff, n);
  checkRange(to.size(), toOff, n);
  std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(fromOff), n,
              to.begin() + static_cast<std::ptrdiff_t>(toOff));
}

} // namespace le
