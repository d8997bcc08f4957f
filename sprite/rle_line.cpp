#include "sprite/rle_line.h"

#include <algorithm>
#include <stdexcept>

#include "common/le_bytes.h"
#include "sprite/binary_file.h"

namespace gfxconv {

void SetMaskBits(std::span<std::uint8_t> Mask, std::int32_t MaskBitOffset, std::uint32_t done,
                 std::uint32_t n) {
  if (Mask.empty())
    return;
  for (std::uint32_t j = 0; j < n; ++j) {
    std::uint32_t i = static_cast<std::uint32_t>(MaskBitOffset) + done + j;
    std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (i % 8));
    le::setU8(Mask, i / 8, static_cast<std::uint8_t>(le::u8(Mask, i / 8) | bit));
  }
}

void DecodeRleLine(std::uint16_t Width, std::span<const std::uint8_t> Coded,
                   std::span<std::uint8_t> Line, std::span<std::uint8_t> Mask,
                   std::int32_t MaskBitOffset, std::uint8_t Kind) {
  le::checkRange(Line.size(), 0, Width);
  std::size_t pos = 0;
  auto next = [&]() -> std::uint8_t {
    if (pos >= Coded.size())
      throw std::runtime_error(ReadPastEndMessage);
    return Coded[pos++];
  };
  std::uint32_t done = 0;
  while (done < Width) {
    std::uint8_t c = next();
    if (c == 0x00)
      throw std::runtime_error("Control byte $00 found.");
    if (c == 0x80)
      throw std::runtime_error("Control byte $80 found.");
    if (c == 0x40 && Kind == 0)
      throw std::runtime_error("Control byte $40 found.");
    if (c > 0x80) {
      done += c - 0x80u;
      continue;
    }
    bool repeat = c > 0x40 && Kind == 0;
    std::uint32_t n = std::min<std::uint32_t>(repeat ? c - 0x40u : c, Width - done);
    SetMaskBits(Mask, MaskBitOffset, done, n);
    if (repeat) {
      std::fill_n(Line.begin() + done, n, next());
    } else {
      if (Coded.size() - pos < n)
        throw std::runtime_error(ReadPastEndMessage);
      std::copy_n(Coded.begin() + static_cast<std::ptrdiff_t>(pos), n, Line.begin() + done);
      pos += n;
    }
    done += n;
  }
}

} // namespace gfxconv
