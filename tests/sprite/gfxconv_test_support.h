// Runs conversions in a private folder and renders the sheet a conversion
// should give, for comparison.
#pragma once

#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tests/fixtures/gfx_builder.h"

namespace gfxtest {

struct Params {
  std::int32_t framesPerRow = 1, padX = 0, padY = 0;
  std::uint8_t background = 22, transparent = 22;
  bool compressed = true, useOffsets = true;
  std::uint8_t kind = 0;
  bool mask = false;
};

struct Outcome {
  std::int32_t result = -1;
  std::vector<std::string> boxes;
  Bytes sheet, mask;
  int pumps = 0;
  // Bytes the conversion read from files and wrote to them, as the system counts them.
  std::uint64_t bytesRead = 0, bytesWritten = 0;
};

// The bytes this process has read ("rchar") or written ("wchar") through system calls so far.
std::uint64_t bytesSoFar(const std::string &which);
// `written` bytes, as the system counts them, put `bytes` into files once: the count holds what
// else the process wrote meanwhile (a sanitizer's own checks), less than 1 KB.
void expectWrittenOnce(std::uint64_t written, std::uint64_t bytes);

// The sizing window's palette: every component times 4.
std::vector<std::uint8_t> windowPalette();

// A frame given as a picture at (x, y) within its cell.
struct PictureFrame {
  std::uint8_t x = 0, y = 0;
  std::vector<PictureLine> picture;
};

// The file of these frames, coded for `compressed` (plain rows take Clear as 0).
GfxBuilder buildGfx(std::uint8_t kind, std::uint16_t cellW, std::uint16_t cellH,
                    const std::vector<PictureFrame> &frames, bool compressed);

// The sheet pixels (top row first) and mask bits that the frames should give:
// each frame inside its cell, cut at the cell's edges.
struct Expected {
  std::int64_t width = 0, height = 0;
  std::vector<std::vector<int>> pixels;
  std::vector<std::vector<bool>> opaque;
};
Expected render(std::uint16_t cellW, std::uint16_t cellH, const std::vector<PictureFrame> &frames,
                const Params &p);

class GfxConvTest : public ::testing::Test, protected fixtures::TestFolder {
protected:
  Outcome convert(const Bytes &gfx, const Params &p = {},
                  std::span<const std::uint8_t> palette = {});
  // Compares a whole sheet and, with a mask, every mask bit with the rendering.
  void expectSheet(const Outcome &out, const Expected &want, const Params &p);
};

} // namespace gfxtest
