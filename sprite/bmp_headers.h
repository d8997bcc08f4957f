// The sprite sheet (8-bit BMP) and its mask (1-bit BMP): header layouts and
// the routines that write them. Both store their rows bottom-up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "sprite/binary_file.h"

namespace gfxconv {

namespace SpriteSheetFile {
inline constexpr std::uint32_t PixelOffset = 1078;
constexpr std::uint32_t Stride(std::uint32_t width) {
  return (width + 3) / 4 * 4;
}
// File header, information header and the 256 palette entries taken from the
// first 768 bytes of Palette (RGB triples).
std::array<std::uint8_t, PixelOffset> Header(std::uint16_t width, std::uint16_t height,
                                             std::span<const std::uint8_t> Palette);
} // namespace SpriteSheetFile

namespace SpriteMaskFile {
inline constexpr std::uint32_t PixelOffset = 62;
constexpr std::uint32_t Stride(std::uint32_t width) {
  return ((width + 7) / 8 + 3) / 4 * 4;
}
// The same for the mask, with two palette entries from the first 6 bytes of Palette.
std::array<std::uint8_t, PixelOffset> Header(std::uint16_t width, std::uint16_t height,
                                             std::span<const std::uint8_t> Palette);
} // namespace SpriteMaskFile

using ErrorReport = std::function<void(const std::string &)>;

// Write the headers at the start of the file and return the offset of the pixel
// data; on a failed write report "Error writing BMP header : " (or
// "Error writing monochrome BMP header : ") and the system's message, and return 0.
std::int32_t WriteBmpHeader(std::uint16_t width, std::uint16_t height, BinaryFile &file,
                            std::span<const std::uint8_t> Palette, const ErrorReport &report);
std::int32_t WriteMaskBmpHeader(std::uint16_t width, std::uint16_t height, BinaryFile &file,
                                std::span<const std::uint8_t> Palette, const ErrorReport &report);

} // namespace gfxconv
