/*
 * Builds the sheet and mask BMP headers in memory and writes them at offset 0 of the file. One
 * template serves both: its pixel offset fixes the header size and, after the first 54 bytes, the
 * number of 4-byte palette entries. The write routines turn a failed write into a report and a
 * return of 0.
 */
#include "sprite/bmp_headers.h"

#include <exception>

#include "common/le_bytes.h"

namespace gfxconv {

namespace {

template <std::uint32_t Offset>
std::array<std::uint8_t, Offset> bmpHeader(std::uint16_t width, std::uint16_t height,
                                           std::uint16_t bitsPerPixel, std::uint32_t stride,
                                           std::span<const std::uint8_t> palette) {
  // E.g. an offset of 1078 gives (1078 - 54) / 4 = 256 colours, and 62 gives 2.
  constexpr std::uint32_t colours = (Offset - 54) / 4;
  std::array<std::uint8_t, Offset> h{};
  // Stride times height, in uint32 arithmetic, e.g. an 8-bit sheet 10 wide and 3 high has stride
  // 12 and 36 bytes of pixels.
  std::uint32_t imageSize = stride * height;
  le::setU8(h, 0, 'B');
  le::setU8(h, 1, 'M');
  // The file size is the pixel bytes plus everything before them.
  le::setU32(h, 2, imageSize + Offset);
  le::setU32(h, 10, Offset);
  le::setU32(h, 14, 40);
  le::setU32(h, 18, width);
  le::setU32(h, 22, height);
  le::setU16(h, 26, 1);
  le::setU16(h, 28, bitsPerPixel);
  le::setU32(h, 34, imageSize);
  le::setU32(h, 46, colours);
  le::setU32(h, 50, colours);
  // Palette triples arrive in red, green, blue order and are stored blue, green, red; the fourth
  // byte of each entry stays 0.
  for (std::uint32_t i = 0; i < colours; ++i) {
    le::setU8(h, 54 + 4 * i, le::u8(palette, 3 * i + 2));
    le::setU8(h, 55 + 4 * i, le::u8(palette, 3 * i + 1));
    le::setU8(h, 56 + 4 * i, le::u8(palette, 3 * i));
  }
  return h;
}

std::int32_t writeHeader(std::span<const std::uint8_t> header, BinaryFile &file,
                         const char *failure, const ErrorReport &report) {
  try {
    file.writeAt(0, header);
  } catch (const std::exception &e) {
    if (report)
      report(failure + std::string(e.what()));
    // 0 marks the failure, since a written header is never empty.
    return 0;
  }
  return static_cast<std::int32_t>(header.size());
}

} // namespace

std::array<std::uint8_t, SpriteSheetFile::PixelOffset>
SpriteSheetFile::Header(std::uint16_t width, std::uint16_t height,
                        std::span<const std::uint8_t> Palette) {
  return bmpHeader<PixelOffset>(width, height, 8, Stride(width), Palette);
}

std::array<std::uint8_t, SpriteMaskFile::PixelOffset>
SpriteMaskFile::Header(std::uint16_t width, std::uint16_t height,
                       std::span<const std::uint8_t> Palette) {
  return bmpHeader<PixelOffset>(width, height, 1, Stride(width), Palette);
}

std::int32_t WriteBmpHeader(std::uint16_t width, std::uint16_t height, BinaryFile &file,
                            std::span<const std::uint8_t> Palette, const ErrorReport &report) {
  return writeHeader(SpriteSheetFile::Header(width, height, Palette), file,
                     "Error writing BMP header : ", report);
}

std::int32_t WriteMaskBmpHeader(std::uint16_t width, std::uint16_t height, BinaryFile &file,
                                std::span<const std::uint8_t> Palette, const ErrorReport &report) {
  return writeHeader(SpriteMaskFile::Header(width, height, Palette), file,
                     "Error writing monochrome BMP header : ", report);
}

} // namespace gfxconv
