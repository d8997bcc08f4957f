/*
 * Builds GFX file images in memory and reads back the BMP sheets the converter writes. A
 * GfxBuilder lays out a header, one 8-byte record per frame, then each frame's data. For
 * compressed output that data starts with a table of 16-bit line offsets, counted from the start
 * of the frame's data. encodeLine and codedFrame turn pictures of pixels into the run-length lines
 * that frames carry. Bmp turns top-left coordinates into offsets in the bottom-up rows.
 */
#include "gfx_builder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/le_bytes.h"

namespace gfxtest {

namespace {
void put16(Bytes &b, std::size_t off, std::uint32_t v) {
  le::setU16(b, off, static_cast<std::uint16_t>(v));
}
} // namespace

Bytes GfxBuilder::bytes(bool compressed) const {
  std::size_t headerSize = kind_ == 0 ? 6 : 4;
  // All frame records are reserved before any frame data, so record k sits at headerSize + 8k and
  // the data can simply be appended. For example, kind 0 with two frames has records at 6 and 14,
  // and data from 22 on.
  Bytes out(headerSize + 8 * frames_.size(), 0);
  put16(out, 0, static_cast<std::uint32_t>(frames_.size()));
  if (kind_ == 0) {
    put16(out, 2, width_);
    put16(out, 4, height_);
  } else {
    le::setU8(out, 2, static_cast<std::uint8_t>(width_));
    le::setU8(out, 3, static_cast<std::uint8_t>(height_));
  }
  for (std::size_t k = 0; k < frames_.size(); ++k) {
    const Frame &f = frames_[k];
    std::size_t rec = headerSize + 8 * k;
    // The data offset is absolute from the start of the file: it is the end of everything written
    // so far.
    std::size_t dataOffset = out.size();
    le::setU8(out, rec, f.X);
    le::setU8(out, rec + 1, f.Y);
    le::setU8(out, rec + 2, f.Width);
    le::setU8(out, rec + 3, f.Height);
    // topBitInOffset sets bit 31 on top of the real offset, so a reader that does not mask that
    // bit would look far past the file.
    le::setU32(out, rec + 4,
               static_cast<std::uint32_t>(dataOffset) | (f.topBitInOffset ? 0x80000000u : 0u));
    if (!compressed) {
      for (const Bytes &row : f.lines)
        out.insert(out.end(), row.begin(), row.end());
      continue;
    }
    // This reserves the line-offset table, two bytes per line, in front of the lines. With two
    // lines the table takes 4 bytes, so the first line's entry reads 4.
    out.resize(out.size() + 2 * f.lines.size());
    std::vector<std::size_t> order(f.lines.size());
    // With reverse_ set, lines are appended last first, but each offset still goes to slot l. The
    // table stays in picture order, and only the table tells where a line is. Plain output leaves
    // the loop above this and is never reversed.
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i] = reverse_ ? order.size() - 1 - i : i;
    for (std::size_t l : order) {
      put16(out, dataOffset + 2 * l, static_cast<std::uint32_t>(out.size() - dataOffset));
      out.insert(out.end(), f.lines[l].begin(), f.lines[l].end());
    }
  }
  return out;
}

void GfxBuilder::write(const std::string &path, bool compressed) const {
  writeFile(path, bytes(compressed));
}

Bytes encodeLine(const PictureLine &line, std::uint8_t kind) {
  // In kind 0, control bytes 0x40 and up are repeats, so a copy can hold at most 63 pixels. Kind 1
  // has no repeats and copies up to 127.
  const std::size_t maxCopy = kind == 0 ? 63 : 127;
  Bytes out;
  std::size_t i = 0;
  // A repeat is used only in kind 0, and only for three or more equal pixels starting at `at`. Two
  // equal pixels stay in a copy.
  auto startsRepeat = [&](std::size_t at) {
    return kind == 0 && at + 2 < line.size() && line[at] == line[at + 1] &&
           line[at] == line[at + 2];
  };
  auto sameAhead = [&](std::size_t at) {
    std::size_t n = 1;
    // A repeat is capped at 63 so that 0x40 + n stays at or below 0x7F.
    while (at + n < line.size() && line[at + n] == line[at] && n < 63)
      ++n;
    return n;
  };
  while (i < line.size()) {
    if (line[i] == Clear) {
      std::size_t n = 1;
      // A skip is capped at 127 so that 0x80 + n fits in a byte. For example, 130 clear pixels
      // become 0xFF and then 0x83.
      while (i + n < line.size() && line[i + n] == Clear && n < 127)
        ++n;
      out.push_back(static_cast<std::uint8_t>(0x80 + n));
      i += n;
    } else if (startsRepeat(i)) {
      std::size_t n = sameAhead(i);
      out.push_back(static_cast<std::uint8_t>(0x40 + n));
      out.push_back(static_cast<std::uint8_t>(line[i]));
      i += n;
    } else {
      std::size_t n = 0;
      // A copy stops at a Clear pixel, at maxCopy, or where a repeat of three would begin, so that
      // the run is coded as a repeat. n is at least 1, because this branch is reached only on a
      // pixel that is not Clear and starts no repeat.
      while (i + n < line.size() && line[i + n] != Clear && n < maxCopy && !startsRepeat(i + n))
        ++n;
      out.push_back(static_cast<std::uint8_t>(n));
      for (std::size_t j = 0; j < n; ++j)
        out.push_back(static_cast<std::uint8_t>(line[i + j]));
      i += n;
    }
  }
  return out;
}

Frame codedFrame(std::uint8_t x, std::uint8_t y, const std::vector<PictureLine> &picture,
                 std::uint8_t kind) {
  Frame f;
  f.X = x;
  f.Y = y;
  f.Height = static_cast<std::uint8_t>(picture.size());
  // The width is taken from the first line. An empty picture gives a frame 0 wide and 0 high, with
  // no lines.
  f.Width = picture.empty() ? 0 : static_cast<std::uint8_t>(picture[0].size());
  for (const PictureLine &line : picture)
    f.lines.push_back(encodeLine(line, kind));
  return f;
}

void writeFile(const std::string &path, const Bytes &data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(data.data()), static_cast<std::streamsize>(data.size()));
  // This one check covers both a failed open and a failed write, since a stream that did not open
  // also fails.
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

Bytes readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint16_t Bmp::u16(std::size_t off) const {
  return le::u16(data_, off);
}
std::uint32_t Bmp::u32(std::size_t off) const {
  return le::u32(data_, off);
}

// The fields are read from the standard BMP header: 10 is the pixel offset, 18 the width, 22 the
// height and 28 the bits per pixel. data_ is declared first, so it is filled before u32 reads it.
// The stride rounds bits to whole 32-bit words: width 37 gives (296+31)/32*4 = 40 at 8 bits and
// (37+31)/32*4 = 8 at 1 bit.
Bmp::Bmp(Bytes data)
    : data_(std::move(data)), width_(u32(18)), height_(u32(22)),
      stride_((width_ * u16(28) + 31) / 32 * 4), pixelOffset_(u32(10)) {}

std::size_t Bmp::rowOffset(std::uint32_t y) const {
  if (y >= height_)
    throw std::out_of_range("row outside the picture");
  // Rows are stored bottom up, so top row 0 is the last row in the file.
  return pixelOffset_ + std::size_t{stride_} * (height_ - 1 - y);
}

std::uint8_t Bmp::pixel(std::uint32_t x, std::uint32_t y) const {
  if (x >= width_)
    throw std::out_of_range("column outside the picture");
  // at() throws if the file is shorter than its header claims.
  return data_.at(rowOffset(y) + x);
}

bool Bmp::bit(std::uint32_t x, std::uint32_t y) const {
  if (x >= width_)
    throw std::out_of_range("column outside the picture");
  // A 1-bit row packs eight pixels per byte, with the leftmost pixel in the high bit. For example,
  // x = 10 is byte 1, shifted right by 5.
  return (data_.at(rowOffset(y) + x / 8) >> (7 - x % 8)) & 1;
}

} // namespace gfxtest
