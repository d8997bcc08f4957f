// The GFX sprite file: a header, 8-byte frame records and the frame data.
// Kind 0 has a 6-byte header with 16-bit cell sizes, kind 1 (any Kind other
// than 0) a 4-byte header with 8-bit cell sizes.
#pragma once

#include <cstdint>

#include "sprite/binary_file.h"
#include "sprite/read_window.h"

namespace gfxconv {

// The header as held in memory; the bytes of a kind-1 file are widened.
struct TGfxHeader {
  std::uint16_t Count = 0;
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
};

// A frame record: the stored rectangle within its cell and where its data start.
struct TGfxFrame {
  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  std::uint8_t Width = 0;
  std::uint8_t Height = 0;
  std::uint32_t DataOffset = 0; // top bit already cleared
};

namespace GfxFile {
inline constexpr std::uint32_t FrameRecordSize = 8;
constexpr std::uint32_t HeaderSize(std::uint8_t Kind) {
  return Kind == 0 ? 6 : 4;
}
constexpr std::uint64_t FrameRecordOffset(std::uint16_t index, std::uint8_t Kind) {
  return HeaderSize(Kind) + std::uint64_t{FrameRecordSize} * index;
}
} // namespace GfxFile

// Both throw when the file ends before the header or the record does.
TGfxHeader ReadGfxHeader(BinaryFile &file, std::uint8_t Kind);
TGfxFrame ReadGfxFrame(ReadWindow &file, std::uint16_t index, std::uint8_t Kind);

} // namespace gfxconv
