#include "sprite/rle_line.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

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

// Runs of up to ShortRun pixels, most of them, are written with fixed-size
// moves and no branch on their length: ShortRun bytes are stored, the run's
// own from its pixels and the rest as they were. This needs ShortRun bytes of
// room in the line from the run's start on.
constexpr std::size_t ShortRun = 16;

// Byte i of entry n is 0xFF for i < n.
constexpr auto ShortRunMasks = [] {
  std::array<std::array<std::uint8_t, ShortRun>, ShortRun + 1> masks{};
  for (std::size_t n = 0; n <= ShortRun; ++n)
    for (std::size_t i = 0; i < n; ++i)
      masks[n][i] = 0xFF;
  return masks;
}();

// Writes the first n of `pixels` to `to`.
void writeShortRun(std::uint8_t *to, const std::array<std::uint8_t, ShortRun> &pixels,
                   std::size_t n) {
  for (std::size_t half = 0; half < ShortRun; half += 8) {
    std::uint64_t run, old, mask;
    std::memcpy(&run, pixels.data() + half, 8);
    std::memcpy(&old, to + half, 8);
    std::memcpy(&mask, ShortRunMasks[n].data() + half, 8);
    const std::uint64_t merged = (run & mask) | (old & ~mask);
    std::memcpy(to + half, &merged, 8);
  }
}

[[noreturn]] void controlByteError(std::uint8_t c) {
  static constexpr char hex[] = "0123456789ABCDEF";
  throw std::runtime_error(std::string("Control byte $") + hex[c >> 4] + hex[c & 15] + " found.");
}

// The decoder for one kind (kind 0: $40 is an error and $41-$7F repeat) and
// with or without a mask; the arguments are checked.
template <bool Kind0, bool Masked>
void decodeLine(std::uint32_t Width, std::span<const std::uint8_t> Coded,
                std::span<std::uint8_t> Line, std::span<std::uint8_t> Mask,
                std::uint32_t bitOffset) {
  std::size_t pos = 0;
  std::uint32_t done = 0;
  while (done < Width) {
    if (pos >= Coded.size())
      throw std::runtime_error(ReadPastEndMessage);
    const std::uint8_t c = Coded[pos++];
    if (c > 0x80) { // skip
      done += c - 0x80u;
      continue;
    }
    if (c == 0x00 || c == 0x80 || (Kind0 && c == 0x40))
      controlByteError(c);
    const bool repeat = Kind0 && c > 0x40;
    const std::uint32_t n = std::min<std::uint32_t>(repeat ? c - 0x40u : c, Width - done);
    const std::size_t source = repeat ? 1 : n;
    if (Coded.size() - pos < source)
      throw std::runtime_error(ReadPastEndMessage);
    if (Masked)
      SetMaskBits(Mask, bitOffset + done, n);
    std::array<std::uint8_t, ShortRun> pixels;
    if (n <= ShortRun && Line.size() - done >= ShortRun &&
        (repeat || Coded.size() - pos >= ShortRun)) {
      if (repeat)
        pixels.fill(Coded[pos]);
      else
        std::memcpy(pixels.data(), Coded.data() + pos, ShortRun);
      writeShortRun(Line.data() + done, pixels, n);
    } else if (repeat) {
      std::fill_n(Line.begin() + done, n, Coded[pos]);
    } else {
      std::copy_n(Coded.begin() + static_cast<std::ptrdiff_t>(pos), n, Line.begin() + done);
    }
    pos += source;
    done += n;
  }
}

} // namespace

void DecodeRleLine(std::uint16_t Width, std::span<const std::uint8_t> Coded,
                   std::span<std::uint8_t> Line, std::span<std::uint8_t> Mask,
                   std::int32_t MaskBitOffset, std::uint8_t Kind) {
  le::checkRange(Line.size(), 0, Width);
  const auto bitOffset = static_cast<std::uint32_t>(MaskBitOffset);
  if (Mask.empty() || Width == 0) {
    if (Kind == 0)
      decodeLine<true, false>(Width, Coded, Line, Mask, bitOffset);
    else
      decodeLine<false, false>(Width, Coded, Line, Mask, bitOffset);
    return;
  }
  // Runs are cut at Width, so this covers every bit that a run sets.
  le::checkRange(Mask.size(), 0, (bitOffset + Width - 1u) / 8 + 1);
  if (Kind == 0)
    decodeLine<true, true>(Width, Coded, Line, Mask, bitOffset);
  else
    decodeLine<false, true>(Width, Coded, Line, Mask, bitOffset);
}

} // namespace gfxconv
