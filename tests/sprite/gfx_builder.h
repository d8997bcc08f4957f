// Writes synthetic GFX files of both kinds, run-length codes picture lines and
// reads back the BMP files that the converter writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfxtest {

using Bytes = std::vector<std::uint8_t>;

// A pixel of a picture line: a colour index, or Clear for a skipped pixel.
inline constexpr int Clear = -1;
using PictureLine = std::vector<int>;

struct Frame {
  std::uint8_t X = 0, Y = 0, Width = 0, Height = 0;
  // Compressed files: one coded line per stored line; plain files: the rows.
  std::vector<Bytes> lines;
  bool topBitInOffset = false;
};

class GfxBuilder {
public:
  // kind 0: 6-byte header with 16-bit sizes; kind 1: 4-byte header with bytes.
  GfxBuilder(std::uint8_t kind, std::uint16_t width, std::uint16_t height)
      : kind_(kind), width_(width), height_(height) {}

  GfxBuilder &add(Frame f) {
    frames_.push_back(std::move(f));
    return *this;
  }
  // Stores the coded lines of each frame last line first, so that only the
  // line offset table says where a line is.
  GfxBuilder &reverseLineOrder() {
    reverse_ = true;
    return *this;
  }

  Bytes bytes(bool compressed) const;
  void write(const std::string &path, bool compressed) const;

private:
  std::uint8_t kind_;
  std::uint16_t width_, height_;
  std::vector<Frame> frames_;
  bool reverse_ = false;
};

// Codes a picture line: skips for Clear pixels, repeats for runs of three or
// more equal pixels in kind 0, copies otherwise (up to 127 pixels in kind 1).
Bytes encodeLine(const PictureLine &line, std::uint8_t kind);

// A frame built from a picture, coded with encodeLine.
Frame codedFrame(std::uint8_t x, std::uint8_t y, const std::vector<PictureLine> &picture,
                 std::uint8_t kind);

void writeFile(const std::string &path, const Bytes &data);
Bytes readFile(const std::string &path);

// An 8-bit or 1-bit bottom-up BMP as the converter writes it.
class Bmp {
public:
  explicit Bmp(Bytes data);
  const Bytes &data() const { return data_; }
  std::uint16_t u16(std::size_t off) const;
  std::uint32_t u32(std::size_t off) const;
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  // Bytes per row, from the width and the bits per pixel.
  std::uint32_t stride() const { return stride_; }
  // Sheet pixel (x, y) counted from the top left.
  std::uint8_t pixel(std::uint32_t x, std::uint32_t y) const;
  // Mask bit (x, y) counted from the top left.
  bool bit(std::uint32_t x, std::uint32_t y) const;
  // Byte offset of row y (top-left counting) in the file.
  std::size_t rowOffset(std::uint32_t y) const;

private:
  Bytes data_;
  std::uint32_t width_, height_, stride_, pixelOffset_;
};

} // namespace gfxtest
