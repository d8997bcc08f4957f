/*
 * Decodes the little-endian header and frame records of a GFX file, reading exactly the header
 * size of its Kind or one 8-byte record.
 */
#include "sprite/gfx_file.h"

#include <array>

#include "common/le_bytes.h"

namespace gfxconv {

TGfxHeader ReadGfxHeader(BinaryFile &file, std::uint8_t Kind) {
  std::array<std::uint8_t, 6> b{};
  std::span<std::uint8_t> bytes(b.data(), GfxFile::HeaderSize(Kind));
  file.readExactAt(0, bytes);
  TGfxHeader h;
  h.Count = le::u16(bytes, 0);
  if (Kind == 0) {
    h.Width = le::u16(bytes, 2);
    h.Height = le::u16(bytes, 4);
  } else {
    h.Width = le::u8(bytes, 2);
    h.Height = le::u8(bytes, 3);
  }
  return h;
}

TGfxFrame ReadGfxFrame(ReadWindow &file, std::uint16_t index, std::uint8_t Kind) {
  std::array<std::uint8_t, GfxFile::FrameRecordSize> b{};
  file.readExactAt(GfxFile::FrameRecordOffset(index, Kind), b);
  TGfxFrame f;
  f.X = le::u8(b, 0);
  f.Y = le::u8(b, 1);
  f.Width = le::u8(b, 2);
  f.Height = le::u8(b, 3);
  // The top bit of the stored offset is masked off, so offsets run up to 0x7FFFFFFF.
  f.DataOffset = le::u32(b, 4) & 0x7FFFFFFFu;
  return f;
}

} // namespace gfxconv
