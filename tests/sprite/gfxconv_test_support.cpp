/*
 * Builds GFX test files from pictures and works out the sprite sheet and mask that a conversion of
 * them should give. It also runs gfxconv::GfxToBmp inside the test folder and checks the result.
 * convert writes in.gfx, collects error boxes and message pumps through the callbacks, measures
 * the bytes read and written through /proc/self/io, and reads back out.bmp and the optional
 * out-mask.bmp. expectSheet then compares those files pixel by pixel and bit by bit with what
 * render computed from the same frames and Params.
 */
#include "gfxconv_test_support.h"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "sprite/gfxconv.h"

namespace fs = std::filesystem;

namespace gfxtest {

std::uint64_t bytesSoFar(const std::string &which) {
  // /proc/self/io holds lines such as "rchar: 1234", so the stream yields a key token that ends in
  // a colon and then a number.
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    std::uint64_t value = 0;
    io >> value;
    // The key keeps its colon, so it is compared with `which` plus ":".
    if (key == which + ":")
      return value;
  }
  // An unknown counter name, or a system without /proc/self/io, ends the test with an exception
  // rather than a zero count.
  throw std::runtime_error("/proc/self/io gives no " + which);
}

void expectWrittenOnce(std::uint64_t written, std::uint64_t bytes) {
  EXPECT_GE(written, bytes);
  // The upper bound allows under 1 KB of unrelated writes, so a sheet written twice still fails.
  EXPECT_LT(written, bytes + 1024) << "bytes written more than once";
}

std::vector<std::uint8_t> windowPalette() {
  std::vector<std::uint8_t> p(gfxconv::BuiltInPalette.begin(), gfxconv::BuiltInPalette.end());
  for (auto &c : p)
    c = static_cast<std::uint8_t>(c * 4);
  return p;
}

GfxBuilder buildGfx(std::uint8_t kind, std::uint16_t cellW, std::uint16_t cellH,
                    const std::vector<PictureFrame> &frames, bool compressed) {
  GfxBuilder b(kind, cellW, cellH);
  for (const PictureFrame &pf : frames) {
    // codedFrame gives the compressed coding; for plain files its lines are replaced by raw rows,
    // one byte per pixel.
    Frame f = codedFrame(pf.x, pf.y, pf.picture, kind);
    if (!compressed) {
      f.lines.clear();
      for (const PictureLine &line : pf.picture) {
        Bytes row;
        for (int px : line)
          row.push_back(static_cast<std::uint8_t>(px == Clear ? 0 : px));
        f.lines.push_back(row);
      }
    }
    b.add(f);
  }
  return b;
}

Expected render(std::uint16_t cellW, std::uint16_t cellH, const std::vector<PictureFrame> &frames,
                const Params &p) {
  Expected e;
  // This is a ceiling division, so 5 frames at 2 per row need 3 rows.
  std::int64_t rows =
      (static_cast<std::int64_t>(frames.size()) + p.framesPerRow - 1) / p.framesPerRow;
  // Each cell is padded on its right and bottom; with cellW 8, padX 2 and 3 frames per row the
  // sheet is 30 wide.
  e.width = (cellW + p.padX) * std::int64_t{p.framesPerRow};
  e.height = (cellH + p.padY) * rows;
  e.pixels.assign(e.height, std::vector<int>(e.width, p.background));
  e.opaque.assign(e.height, std::vector<bool>(e.width, false));
  for (std::size_t k = 0; k < frames.size(); ++k) {
    const PictureFrame &f = frames[k];
    // Frame k fills cells left to right, then top to bottom; with 3 per row, k = 4 lands in column
    // 1, row 1.
    std::int64_t cellX = (k % p.framesPerRow) * (cellW + p.padX);
    std::int64_t cellY = (k / p.framesPerRow) * (cellH + p.padY);
    int fx = p.useOffsets ? f.x : 0, fy = p.useOffsets ? f.y : 0;
    for (std::size_t l = 0; l < f.picture.size(); ++l)
      for (std::size_t i = 0; i < f.picture[l].size(); ++i) {
        // Pixels past the cell's right or bottom edge are dropped, so they never spill into
        // padding or into the next cell.
        if (fx + i >= cellW || fy + l >= cellH)
          continue;
        int px = f.picture[l][i];
        auto &dst = e.pixels[cellY + fy + l][cellX + fx + i];
        // A plain sheet shows Clear as index 0 and sets no mask bit, while a compressed one shows
        // the transparent index there and marks only drawn pixels opaque.
        if (!p.compressed) {
          dst = px == Clear ? 0 : px;
        } else if (px == Clear) {
          dst = p.transparent;
        } else {
          dst = px;
          e.opaque[cellY + fy + l][cellX + fx + i] = true;
        }
      }
  }
  return e;
}

Outcome GfxConvTest::convert(const Bytes &gfx, const Params &p,
                             std::span<const std::uint8_t> palette) {
  // `standard` lives until the call returns, because an empty `palette` span is pointed at it.
  std::vector<std::uint8_t> standard = windowPalette();
  if (palette.empty())
    palette = standard;
  writeFile(path("in.gfx"), gfx);
  Outcome out;
  gfxconv::GfxConvCallbacks cb;
  cb.ShowError = [&](const std::string &text) { out.boxes.push_back(text); };
  cb.ProcessMessages = [&] { ++out.pumps; };
  // The counters are read right around GfxToBmp, so the byte counts cover the conversion and not
  // the input file written just before.
  const std::uint64_t readBefore = bytesSoFar("rchar"), writtenBefore = bytesSoFar("wchar");
  out.result = gfxconv::GfxToBmp(
      path("in.gfx"), path("out.bmp"), p.mask ? path("out-mask.bmp") : "", palette, p.framesPerRow,
      p.padX, p.padY, p.background, p.transparent, p.compressed, p.useOffsets, p.kind, cb);
  out.bytesRead = bytesSoFar("rchar") - readBefore;
  out.bytesWritten = bytesSoFar("wchar") - writtenBefore;
  out.sheet = readFile(path("out.bmp"));
  if (p.mask)
    out.mask = readFile(path("out-mask.bmp"));
  return out;
}

void GfxConvTest::expectSheet(const Outcome &out, const Expected &want, const Params &p) {
  Bmp sheet(out.sheet);
  ASSERT_EQ(want.width, sheet.width());
  ASSERT_EQ(want.height, sheet.height());
  // 1078 bytes is the 14-byte file header, the 40-byte info header and 256 four-byte palette
  // entries of an 8-bit BMP.
  ASSERT_EQ(1078 + sheet.stride() * sheet.height(), out.sheet.size());
  for (std::uint32_t y = 0; y < want.height; ++y) {
    std::vector<int> row;
    for (std::uint32_t x = 0; x < want.width; ++x)
      row.push_back(sheet.pixel(x, y));
    ASSERT_EQ(want.pixels[y], row) << "sheet row " << y;
  }
  if (!p.mask)
    return;
  Bmp mask(out.mask);
  // A 1-bit BMP has only two palette entries, so its header totals 62 bytes.
  ASSERT_EQ(62 + mask.stride() * mask.height(), out.mask.size());
  for (std::uint32_t y = 0; y < want.height; ++y) {
    std::vector<bool> row;
    for (std::uint32_t x = 0; x < want.width; ++x)
      row.push_back(mask.bit(x, y));
    ASSERT_EQ(want.opaque[y], row) << "mask row " << y;
  }
}

} // namespace gfxtest
