// Little-endian fields in byte buffers. Every file and shared-memory layout
// goes through these helpers; nothing casts structs over bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace le {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

class RangeError : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};

// Throws RangeError naming the field and the buffer.
[[noreturn]] void throwOutOfRange(std::size_t size, std::size_t offset, std::size_t width);

inline void checkRange(std::size_t size, std::size_t offset, std::size_t width) {
  if (offset > size || width > size - offset)
    throwOutOfRange(size, offset, width);
}

inline std::uint8_t u8(ConstBytes b, std::size_t off) {
  checkRange(b.size(), off, 1);
  return b[off];
}
inline std::uint16_t u16(ConstBytes b, std::size_t off) {
  checkRange(b.size(), off, 2);
  return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}
inline std::uint32_t u32(ConstBytes b, std::size_t off) {
  checkRange(b.size(), off, 4);
  return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
         (static_cast<std::uint32_t>(b[off + 2]) << 16) |
         (static_cast<std::uint32_t>(b[off + 3]) << 24);
}

inline void setU8(Bytes b, std::size_t off, std::uint8_t v) {
  checkRange(b.size(), off, 1);
  b[off] = v;
}
inline void setU16(Bytes b, std::size_t off, std::uint16_t v) {
  checkRange(b.size(), off, 2);
  b[off] = static_cast<std::uint8_t>(v);
  b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void setU32(Bytes b, std::size_t off, std::uint32_t v) {
  checkRange(b.size(), off, 4);
  for (int i = 0; i < 4; ++i)
    b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A field of 1, 2 or 4 bytes (any other width reads and writes 4).
inline std::uint32_t uint(ConstBytes b, std::size_t off, std::size_t width) {
  return width == 1 ? u8(b, off) : width == 2 ? u16(b, off) : u32(b, off);
}
// Stores v cut to the field's width.
inline void setUint(Bytes b, std::size_t off, std::size_t width, std::uint32_t v) {
  if (width == 1)
    setU8(b, off, static_cast<std::uint8_t>(v));
  else if (width == 2)
    setU16(b, off, static_cast<std::uint16_t>(v));
  else
    setU32(b, off, v);
}

// A fixed-width 8-bit text field: the bytes up to the first zero.
std::string text(ConstBytes b, std::size_t off, std::size_t width);
// Writes at most width bytes of s and fills the rest of the field with zeros.
void setText(Bytes b, std::size_t off, std::size_t width, const std::string &s);

// Copies n bytes between buffers, both ranges checked.
void copy(ConstBytes from, std::size_t fromOff, Bytes to, std::size_t toOff, std::size_t n);

} // namespace le
