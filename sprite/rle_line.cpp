#include "sprite/rle_line.h"

#include <algorithm>
#include <stdexcept>

#include "common/le_bytes.h"
#include "sprite/binary_file.h"

namespace gfxconv {

namespace {

// The mask bits of one run: bits first .. first + n - 1 (n > 0) of Mask,
// counted from the top bit of Mask[0], are set; the caller has made sure that
// they lie inside Mask.
void SetMaskBits(std::span<std::uint8_t> Mask, std::size_t first, std::size_t n) {
  const std::size_t last = first + n - 1;
  const auto leading = static_cast<std::uint8_t>(0xFFu >> (first % 8));
  const auto trailing = static_cast<std::uint8_t>(0xFFu << (7 - last % 8));
  if (first / 8 == last / 8) {
    Mask[first / 8] |= static_cast<std::uint8_t>(leading & trailing);
    return;
  }
  Mask[first / 8] |= leading;
  std::fill(Mask.begin() + static_cast<std::ptrdiff_t>(first / 8 + 1),
            Mask.begin() + static_cast<std::ptrdiff_t>(last / 8), std::uint8_t{0xFF});
  Mask[last / 8] |= trailing;
}

} // namespace

void DecodeRleLine(std::uint16_t Width, std::span<const std::uint8_t> Coded,
                   std::span<std::uint8_t> Line, std::span<std::uint8_t> Mask,
                   std::int32_t MaskBitOffset, std::uint8_t Kind) {
  le::checkRange(Line.size(), 0, Width);
  const bool masked = !Mask.empty() && Width > 0;
  const auto bitOffset = static_cast<std::uint32_t>(MaskBitOffset);
  // Runs are cut at Width, so this covers every bit that a run sets.
  if (masked)
    le::checkRange(Mask.size(), 0, (bitOffset + Width - 1u) / 8 + 1);
  std::size_t pos = 0;
  std::uint32_t done = 0;
  while (done < Width) {
    if (pos >= Coded.size())
      throw std::runtime_error(ReadPastEndMessage);
    const std::uint8_t c = Coded[pos++];
    if (c > 0x80) {
      done += c - 0x80u;
      continue;
    }
    if (c == 0x00)
      throw std::runtime_error("Control byte $00 found.");
    if (c == 0x80)
      throw std::runtime_error("Control byte $80 found.");
    if (c == 0x40 && Kind == 0)
      throw std::runtime_error("Control byte $40 found.");
    const bool repeat = c > 0x40 && Kind == 0;
    const std::uint32_t n = std::min<std::uint32_t>(repeat ? c - 0x40u : c, Width - done);
    const std::size_t source = repeat ? 1 : n;
    if (Coded.size() - pos < source)
      throw std::runtime_error(ReadPastEndMessage);
    if (masked)
      SetMaskBits(Mask, bitOffset + done, n);
    auto to = Line.begin() + done;
    if (repeat)
      std::fill_n(to, n, Coded[pos]);
    else
      std::copy_n(Coded.begin() + static_cast<std::ptrdiff_t>(pos), n, to);
    pos += source;
    done += n;
  }
}

} // namespace gfxconv
