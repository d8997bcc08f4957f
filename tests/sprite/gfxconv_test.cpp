/*
 * Checks the GFX-to-BMP converter from outside. Inputs are built with the gfxtest builders and run
 * through the fixture's convert with Params. The resulting sheet and mask are compared with
 * render's expected picture through expectSheet. Other tests check exact error texts from
 * ShowError, the BMP header fields, the palette byte order and the counts of bytes read and
 * written. They also cover clipping at cell edges, size limits and a conversion nested inside
 * another. The run-length line decoder is also tested on its own against each kind's control
 * bytes.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <tuple>

#include <sys/resource.h>

#include "gfxconv_test_support.h"
#include "sprite/bmp_headers.h"
#include "sprite/gfxconv.h"
#include "sprite/rle_line.h"

using namespace gfxtest;
namespace fs = std::filesystem;

namespace {

// A picture with clear borders, runs of one colour and noise, like a unit sprite.
std::vector<PictureLine> randomPicture(std::mt19937 &rng, int width, int height) {
  std::vector<PictureLine> pic(height, PictureLine(width, Clear));
  std::uniform_int_distribution<int> colour(0, 255), len(1, 20), what(0, 3);
  // Each line is cut into pieces of 1 to 20 pixels, and min keeps the last piece inside the line.
  // Each piece is wholly clear (what 0), one colour (what 1), or noise with a new colour per pixel
  // (what 2 or 3).
  for (auto &line : pic)
    for (int i = 0; i < width;) {
      int n = std::min(len(rng), width - i);
      int w = what(rng), c = colour(rng);
      for (int j = 0; j < n; ++j)
        line[i + j] = w == 0 ? Clear : w == 1 ? c : colour(rng);
      i += n;
    }
  return pic;
}

std::vector<PictureLine> solid(int width, int height, int colour) {
  return std::vector<PictureLine>(height, PictureLine(width, colour));
}

} // namespace

// Frames of every shape land in their cells, bottom-up, for both kinds, coded
// and plain, with and without frame offsets; the mask marks exactly the copied
// and repeated pixels.
class GfxSheetLayout : public GfxConvTest,
                       public ::testing::WithParamInterface<std::tuple<int, bool, bool>> {};

TEST_P(GfxSheetLayout, EveryFrameLandsInItsCell) {
  auto [kind, compressed, useOffsets] = GetParam();
  std::mt19937 rng(42);
  std::vector<PictureFrame> frames;
  // The frames are 9 to 13 wide and 8 to 10 high, at origins up to (3, 2) in 13 x 11 cells. Some
  // reach past the cell: frame 3 starts at x 3 and is 12 wide, so it ends at 15.
  for (int k = 0; k < 7; ++k)
    frames.push_back({static_cast<std::uint8_t>(k % 4), static_cast<std::uint8_t>(k % 3),
                      randomPicture(rng, 9 + k % 5, 8 + k % 3)});
  // Frame 4 has no lines at all, so its cell must hold only background.
  frames[4].picture.clear(); // a frame without lines
  Params p;
  p.kind = static_cast<std::uint8_t>(kind);
  p.compressed = compressed;
  p.useOffsets = useOffsets;
  p.framesPerRow = 3;
  p.padX = 2;
  p.padY = 1;
  p.background = 9;
  p.transparent = 5;
  p.mask = true;
  GfxBuilder gfx = buildGfx(p.kind, 13, 11, frames, compressed);
  // reverseLineOrder affects compressed output only. Lines that are not stored in picture order
  // can only land right if the converter follows the line-offset table.
  gfx.reverseLineOrder();

  Outcome out = convert(gfx.bytes(compressed), p);
  EXPECT_EQ(7, out.result);
  EXPECT_TRUE(out.boxes.empty());
  // The test expects one pump per frame.
  EXPECT_EQ(7, out.pumps);
  // After the conversion, the converter's global GfxHeader still holds the header of the file it
  // read.
  EXPECT_EQ(13, gfxconv::GfxHeader.Width);
  EXPECT_EQ(11, gfxconv::GfxHeader.Height);
  EXPECT_EQ(7, gfxconv::GfxHeader.Count);
  Expected want = render(13, 11, frames, p);
  // The cell height of 11 plus a padY of 1 gives 12. Seven frames at three per row need three
  // rows, so the sheet is 36 rows high.
  EXPECT_EQ(3 * 12, want.height); // seven frames, three per row: three rows
  expectSheet(out, want, p);
}

INSTANTIATE_TEST_SUITE_P(KindsAndForms, GfxSheetLayout,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool(),
                                            ::testing::Bool()));

// A sheet of many hundred kilobytes, with frames of a cell row far apart in the file and gaps
// between the cell rows that no frame line touches. Each byte of the sheet and the mask is
// written once.
TEST_F(GfxConvTest, LargeSheetsComeOutWholeWrittenOnce) {
  std::mt19937 rng(9);
  std::vector<PictureFrame> frames;
  // Frames of 200 x 220 at origins up to (45, 27) sit in 250 x 240 cells, so the later ones reach
  // past the bottom edge. Ten frames at four per row, with padding 3 and 150, give a sheet of 1012
  // x 1170 bytes. The padY of 150 leaves bands of 150 rows between cell rows that no frame line
  // touches.
  for (int k = 0; k < 10; ++k)
    frames.push_back({static_cast<std::uint8_t>(k * 5), static_cast<std::uint8_t>(k * 3),
                      randomPicture(rng, 200, 220)});
  frames[5].picture.clear();
  Params p;
  p.framesPerRow = 4;
  p.padX = 3;
  p.padY = 150;
  p.background = 9;
  p.transparent = 5;
  p.mask = true;
  Outcome out = convert(buildGfx(0, 250, 240, frames, true).bytes(true), p);
  EXPECT_EQ(10, out.result);
  EXPECT_TRUE(out.boxes.empty());
  expectSheet(out, render(250, 240, frames, p), p);
  // The expected count covers both whole files, headers included.
  expectWrittenOnce(out.bytesWritten, out.sheet.size() + out.mask.size());
}

// A conversion that fails near the start of a sheet of many blocks leaves the sheet whole: the
// frame lines converted before the fault, background everywhere else, also in the blocks that
// no frame line reached.
TEST_F(GfxConvTest, AFailedConversionLeavesTheLinesBeforeTheFaultOnBackground) {
  constexpr int FrameCount = 30; // 252 x 6000 bytes: several blocks of the write cache
  std::mt19937 rng(11);
  std::vector<PictureFrame> frames;
  for (int k = 0; k < FrameCount; ++k)
    frames.push_back({0, 0, randomPicture(rng, 250, 200)});
  GfxBuilder gfx(0, 250, 200);
  for (int k = 0; k < FrameCount; ++k) {
    Frame f = codedFrame(0, 0, frames[k].picture, 0);
    // Frame 1's third line becomes a skip of 2 followed by control byte 0x00, which the converter
    // refuses. So frame 0 and two lines of frame 1 are converted before the fault.
    if (k == 1)
      f.lines[2] = {0x82, 0x00};
    gfx.add(f);
  }
  Params p;
  p.background = 9;
  p.transparent = 5;
  Outcome out = convert(gfx.bytes(true), p);
  EXPECT_EQ(std::vector<std::string>{"Error converting : Control byte $00 found."}, out.boxes);
  // The expected picture keeps those two lines of frame 1, and frames 2 on are emptied, so their
  // cells must hold only background.
  frames[1].picture.resize(2);
  for (int k = 2; k < FrameCount; ++k)
    frames[k].picture.clear();
  expectSheet(out, render(250, 200, frames, p), p);
}

// Many frames, one per row as the sizing window asks, with a mask: the frame
// data spread over many read windows and the sheet over many cache blocks.
// Every input byte is read about once (the frame records are not read again
// as the data move on), nothing of the sheet is read back, and each byte of
// the sheet and the mask is written once.
TEST_F(GfxConvTest, ReadsItsInputOnceAndWritesItsSheetOnce) {
  std::mt19937 rng(5);
  std::vector<PictureFrame> frames;
  for (int k = 0; k < 300; ++k)
    frames.push_back({static_cast<std::uint8_t>(k % 7), static_cast<std::uint8_t>(k % 5),
                      randomPicture(rng, 40, 36)});
  const Bytes gfx = buildGfx(0, 48, 44, frames, true).bytes(true);
  // The input is larger than four 64 KiB blocks, so it cannot be read in a single small window.
  ASSERT_GT(gfx.size(), 4u * 64 * 1024);
  Params p;
  p.mask = true;
  Outcome out = convert(gfx, p);
  EXPECT_EQ(300, out.result);
  // Reads may exceed the file's size by at most 2%, which leaves room for the frame records but
  // not for reading the data twice.
  EXPECT_LE(out.bytesRead, gfx.size() + gfx.size() / 50);
  expectSheet(out, render(48, 44, frames, p), p);
  expectWrittenOnce(out.bytesWritten, out.sheet.size() + out.mask.size());
}

TEST_F(GfxConvTest, WritesTheSheetAndMaskHeaders) {
  // Sheet width 37: stride 40, mask stride 8.
  GfxBuilder gfx(0, 37, 3);
  // Two frames at the default of one per row give a 37 x 6 sheet. Frame 0 fills the top three rows
  // with colour 7 and frame 1 the bottom three with colour 8.
  gfx.add(codedFrame(0, 0, solid(37, 3, 7), 0)).add(codedFrame(0, 0, solid(37, 3, 8), 0));
  Params p;
  p.mask = true;
  Outcome out = convert(gfx.bytes(true), p);
  ASSERT_EQ(2, out.result);
  Bmp sheet(out.sheet), mask(out.mask);
  const std::uint32_t pixels = 40 * 6, maskBytes = 8 * 6;
  struct Field {
    std::size_t offset, size;
    std::uint32_t sheet, mask;
  };
  // The fields are: 'BM', the file size, the reserved words and the pixel offset. 1078 is 14 + 40
  // + 1024 bytes of a 256-entry palette, and 62 is 14 + 40 + 8 bytes of a two-entry palette. Then
  // come the info header size 40, the width, the height, one plane, 8 or 1 bits per pixel, no
  // compression, the pixel byte count, zero resolutions, and 256 or 2 colours.
  for (const Field &f : std::vector<Field>{{0, 2, 0x4D42, 0x4D42},
                                           {2, 4, pixels + 1078, maskBytes + 62},
                                           {6, 4, 0, 0},
                                           {10, 4, 1078, 62},
                                           {14, 4, 40, 40},
                                           {18, 4, 37, 37},
                                           {22, 4, 6, 6},
                                           {26, 2, 1, 1},
                                           {28, 2, 8, 1},
                                           {30, 4, 0, 0},
                                           {34, 4, pixels, maskBytes},
                                           {38, 4, 0, 0},
                                           {42, 4, 0, 0},
                                           {46, 4, 256, 2},
                                           {50, 4, 256, 2}}) {
    auto read = [&](const Bmp &b) { return f.size == 2 ? b.u16(f.offset) : b.u32(f.offset); };
    EXPECT_EQ(f.sheet, read(sheet)) << "sheet field at " << f.offset;
    EXPECT_EQ(f.mask, read(mask)) << "mask field at " << f.offset;
  }
  EXPECT_EQ(1078 + pixels, out.sheet.size());
  EXPECT_EQ(62 + maskBytes, out.mask.size());
  // The mask's palette makes entry 0 black and entry 1 white, each stored as B, G, R, 0.
  EXPECT_EQ(Bytes({0, 0, 0, 0, 255, 255, 255, 0}),
            Bytes(out.mask.begin() + 54, out.mask.begin() + 62));
  for (std::uint32_t y = 0; y < 6; ++y) {
    std::size_t row = sheet.rowOffset(y);
    // The three bytes after the 37 pixels pad the row to its stride of 40 and must be zero.
    EXPECT_EQ(Bytes({0, 0, 0}), Bytes(out.sheet.begin() + row + 37, out.sheet.begin() + row + 40));
    EXPECT_EQ(y < 3 ? 7 : 8, out.sheet[row]) << "row " << y;
    // 37 set bits, then zero up to the stride.
    std::size_t mrow = mask.rowOffset(y);
    // 37 set bits fill four 0xFF bytes (32 bits), then 0xF8 (5 more), followed by zero padding.
    EXPECT_EQ(Bytes({255, 255, 255, 255, 0xF8, 0, 0, 0}),
              Bytes(out.mask.begin() + mrow, out.mask.begin() + mrow + 8));
  }
}

TEST_F(GfxConvTest, PaletteEntriesAreBlueGreenRedZero) {
  GfxBuilder gfx(0, 1, 1);
  gfx.add(codedFrame(0, 0, solid(1, 1, 0), 0));
  Outcome standard = convert(gfx.bytes(true));
  // The palette starts at byte 54, right after the 14- and 40-byte headers, with 4 bytes per
  // entry. This reads entry 22 of the built-in palette.
  EXPECT_EQ(Bytes({16, 92, 44, 0}),
            Bytes(standard.sheet.begin() + 54 + 4 * 22, standard.sheet.begin() + 54 + 4 * 23));
  std::vector<std::uint8_t> palette(768);
  for (std::size_t i = 0; i < 256; ++i) {
    // The given palette is read as R, G, B per entry, while BMP stores B, G, R, 0. So entry i
    // holding (i, 255-i, i^0x5A) must come out as (i^0x5A, 255-i, i, 0).
    palette[3 * i] = static_cast<std::uint8_t>(i);
    palette[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
    palette[3 * i + 2] = static_cast<std::uint8_t>(i ^ 0x5A);
  }
  Outcome own = convert(gfx.bytes(true), {}, palette);
  for (std::size_t i = 0; i < 256; ++i)
    ASSERT_EQ(Bytes({static_cast<std::uint8_t>(i ^ 0x5A), static_cast<std::uint8_t>(255 - i),
                     static_cast<std::uint8_t>(i), 0}),
              Bytes(own.sheet.begin() + 54 + 4 * i, own.sheet.begin() + 58 + 4 * i))
        << "entry " << i;
}

TEST(RleLine, FollowsTheControlByteTableOfEachKind) {
  // The line is filled with T before decoding. Skipped pixels keep T, and their mask bits stay
  // clear.
  const int T = 200; // transparent fill
  struct Case {
    int kind;
    Bytes coded;
    std::vector<int> line; // expected pixels
  };
  // A copy of n pixels 0, 1, 2, ...: the coded bytes and the pixels.
  auto copyRun = [](int n) {
    Bytes coded{static_cast<std::uint8_t>(n)};
    std::vector<int> pixels;
    for (int i = 0; i < n; ++i) {
      coded.push_back(static_cast<std::uint8_t>(i));
      pixels.push_back(i);
    }
    return std::pair{coded, pixels};
  };
  // 63 is kind 0's longest copy. In kind 1, 0x40 and 0x7F are copies of 64 and 127 pixels, while
  // in kind 0, 0x40 and up are repeats.
  auto [copy63, first63] = copyRun(0x3F);
  auto [copy64, first64] = copyRun(0x40);
  auto [copy127, first127] = copyRun(0x7F);
  // In kind 0, 0x43 repeats one pixel three times, while in kind 1 it copies three pixels. 0x7F in
  // kind 0 repeats 63 times, and 0x82 and 0xFF skip 2 and 127 pixels. The last case skips 1 and
  // then copies 0x41 = 65 pixels.
  std::vector<Case> cases{
      {0, {0x01, 5, 0x01, 6}, {5, 6}},
      {0, copy63, first63},
      {1, copy63, first63},
      {0, {0x43, 7}, {7, 7, 7}},
      {1, {0x43, 7, 8, 9}, {7, 8, 9}},
      {1, copy64, first64},
      {1, copy127, first127},
      {0, {0x7F, 9}, std::vector<int>(63, 9)},
      {0, {0x82, 0x01, 5}, {T, T, 5}},
      {1, {0x82, 0x01, 5}, {T, T, 5}},
      {0, {0xFF}, std::vector<int>(127, T)},
      {1,
       {0x81, 0x41, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
        16,   17,   18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
        33,   34,   35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
        50,   51,   52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65},
       [] {
         std::vector<int> v{T};
         for (int i = 1; i <= 65; ++i)
           v.push_back(i);
         return v;
       }()},
  };
  // Short runs of every length around the fixed-size moves, each followed by
  // a skip, so that a byte written past a run would show.
  for (int kind : {0, 1}) {
    Case mixed{kind, {}, {}};
    for (int n = 1; n <= 18; ++n) {
      // Each n gets a copy of n pixels valued n*10 + i. Those are at most 197, so they never equal
      // T. Kind 0 adds a repeat of n sevens, and every n ends with a skip of 3, so a byte written
      // past any run would overwrite a T.
      mixed.coded.push_back(static_cast<std::uint8_t>(n));
      for (int i = 0; i < n; ++i) {
        mixed.coded.push_back(static_cast<std::uint8_t>(n * 10 + i));
        mixed.line.push_back(n * 10 + i);
      }
      if (kind == 0) {
        mixed.coded.insert(mixed.coded.end(), {static_cast<std::uint8_t>(0x40 + n), 7});
        mixed.line.insert(mixed.line.end(), n, 7);
      }
      mixed.coded.push_back(0x83);
      mixed.line.insert(mixed.line.end(), 3, T);
    }
    cases.push_back(mixed);
  }
  for (const Case &c : cases) {
    // With no room past the line, and with room whose bytes must stay as they are.
    for (std::size_t room : {std::size_t{0}, gfxconv::LineRoom}) {
      SCOPED_TRACE(::testing::Message()
                   << "kind " << c.kind << " control " << int(c.coded[0]) << " room " << room);
      Bytes line(c.line.size(), T);
      line.resize(c.line.size() + room, 0xEE);
      // The mask starts 3 bits into its first byte.
      Bytes mask((3 + c.line.size() + 7) / 8 + 1, 0);
      gfxconv::DecodeRleLine(static_cast<std::uint16_t>(c.line.size()), c.coded, line, mask, 3,
                             static_cast<std::uint8_t>(c.kind));
      for (std::size_t i = 0; i < c.line.size(); ++i) {
        ASSERT_EQ(c.line[i], line[i]) << "pixel " << i;
        // The bit of pixel i is bit 3 + i counted from the start of the mask, highest bit first.
        bool bit = (mask[(3 + i) / 8] >> (7 - (3 + i) % 8)) & 1;
        ASSERT_EQ(c.line[i] != T, bit) << "mask bit of pixel " << i;
      }
      EXPECT_EQ(Bytes(room, 0xEE),
                Bytes(line.begin() + static_cast<std::ptrdiff_t>(c.line.size()), line.end()));
      // The three bits before the line, 0xE0 of the first byte, must stay clear.
      EXPECT_EQ(0, mask[0] & 0xE0) << "bits before the line";
    }
  }
}

TEST_F(GfxConvTest, ForbiddenControlBytesStopWithTheirText) {
  struct Case {
    std::uint8_t kind, control;
    const char *box;
  };
  // 0x00 and 0x80 are refused in both kinds. 0x40 is refused only in kind 0, where it would be a
  // repeat of nothing; in kind 1 it is a copy of 64.
  for (const Case &c : std::vector<Case>{{0, 0x00, "Error converting : Control byte $00 found."},
                                         {1, 0x00, "Error converting : Control byte $00 found."},
                                         {0, 0x80, "Error converting : Control byte $80 found."},
                                         {1, 0x80, "Error converting : Control byte $80 found."},
                                         {0, 0x40, "Error converting : Control byte $40 found."}}) {
    SCOPED_TRACE(c.box);
    GfxBuilder gfx(c.kind, 4, 2);
    Frame f = codedFrame(0, 0, solid(4, 2, 3), c.kind);
    // The second line skips 2 and then meets the forbidden control byte. The first line, all
    // colour 3, is converted before the fault and must appear in the sheet's top-left pixel.
    f.lines[1] = {0x82, c.control, 1, 1};
    gfx.add(f);
    Params p;
    p.kind = c.kind;
    Outcome out = convert(gfx.bytes(true), p);
    EXPECT_EQ(0, out.result);
    EXPECT_EQ(std::vector<std::string>{c.box}, out.boxes);
    // The line before the fault is in the sheet.
    EXPECT_EQ(3, Bmp(out.sheet).pixel(0, 0));
  }
}

TEST_F(GfxConvTest, AFileWithoutFramesGivesAHeaderOnlySheetAndZero) {
  for (std::uint8_t kind : {std::uint8_t{0}, std::uint8_t{1}}) {
    Params p;
    p.kind = kind;
    // A builder with no frames writes a header with count 0 and no records.
    Outcome out = convert(GfxBuilder(kind, 32, 32).bytes(true), p);
    EXPECT_EQ(0, out.result);
    EXPECT_TRUE(out.boxes.empty());
    // The sheet holds exactly its headers and palette. Its height is 0 while its width is still
    // the cell width, 32.
    ASSERT_EQ(1078u, out.sheet.size());
    EXPECT_EQ(0u, Bmp(out.sheet).height());
    EXPECT_EQ(32u, Bmp(out.sheet).width());
  }
}

TEST_F(GfxConvTest, DataCutOffByTheEndOfTheFileFails) {
  GfxBuilder coded(0, 4, 2);
  coded.add(codedFrame(0, 0, {{1, 2, 3, 4}, {5, 6, 7, 8}}, 0));
  // The header takes bytes 0 to 5 and the record 6 to 13. The offset table takes 14 to 17,
  // followed by two lines of 5 bytes each (control 0x04 and four pixels), for 28 bytes in all. The
  // cuts at 5, 13 and 17 each remove the last byte of one of these parts.
  Bytes full = coded.bytes(true); // header 6, record 8, offsets 4, lines 5 + 5
  GfxBuilder plain(0, 4, 2);
  // A plain frame carries its rows as they are, with no control bytes and no offset table.
  plain.add({0, 0, 4, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}}});
  Bytes fullPlain = plain.bytes(false);
  struct Case {
    const char *what;
    Bytes gfx;
    std::uint8_t kind;
    bool compressed;
  };
  for (const Case &c :
       std::vector<Case>{{"kind-0 header", Bytes(full.begin(), full.begin() + 5), 0, true},
                         {"kind-1 header", {1, 0, 4}, 1, true},
                         {"frame record", Bytes(full.begin(), full.begin() + 13), 0, true},
                         {"line offset", Bytes(full.begin(), full.begin() + 17), 0, true},
                         {"coded line", Bytes(full.begin(), full.end() - 1), 0, true},
                         {"plain row", Bytes(fullPlain.begin(), fullPlain.end() - 1), 0, false}}) {
    SCOPED_TRACE(c.what);
    Params p;
    p.kind = c.kind;
    p.compressed = c.compressed;
    Outcome out = convert(c.gfx, p);
    EXPECT_EQ(0, out.result);
    EXPECT_EQ(std::vector<std::string>{"Error converting : Read beyond end of file."}, out.boxes);
  }
}

TEST_F(GfxConvTest, FilesThatCannotBeOpenedAreReportedByName) {
  GfxBuilder gfx(0, 2, 2);
  gfx.add(codedFrame(0, 0, solid(2, 2, 1), 0));
  writeFile(path("in.gfx"), gfx.bytes(true));
  auto palette = windowPalette();
  struct Case {
    std::string gfx, bmp, mask, failing;
  };
  // Each case fails on a different file: the input, the sheet, or the mask. The missing folder
  // "no" makes the output files impossible to create.
  for (const Case &c : std::vector<Case>{
           {path("missing.gfx"), path("a.bmp"), "", path("missing.gfx")},
           {path("in.gfx"), path("no/b.bmp"), "", path("no/b.bmp")},
           {path("in.gfx"), path("c.bmp"), path("no/c-mask.bmp"), path("no/c-mask.bmp")}}) {
    std::vector<std::string> boxes;
    gfxconv::GfxConvCallbacks cb;
    cb.ShowError = [&](const std::string &t) { boxes.push_back(t); };
    EXPECT_EQ(0,
              gfxconv::GfxToBmp(c.gfx, c.bmp, c.mask, palette, 1, 0, 0, 22, 22, true, true, 0, cb));
    EXPECT_EQ(std::vector<std::string>{"Error opening file \"" + c.failing +
                                       "\" : No such file or directory"},
              boxes);
  }
  // Since no sheet exists after the missing-input case, the input is opened before the sheet is
  // created.
  EXPECT_FALSE(fs::exists(path("a.bmp"))); // no sheet for a missing GFX file
}

TEST_F(GfxConvTest, ABrokenCallerContractTouchesNoFile) {
  auto palette = windowPalette();
  // The short palette holds 767 bytes, one fewer than 256 entries of three bytes.
  std::vector<std::uint8_t> shortPalette(767);
  struct Case {
    std::span<const std::uint8_t> palette;
    std::int32_t perRow, padX, padY;
  };
  // Zero frames per row, negative padding and a short palette each throw before any file is
  // touched. That is why the missing input file is never reported.
  for (const Case &c : std::vector<Case>{
           {palette, 0, 0, 0}, {palette, 1, -1, 0}, {palette, 1, 0, -1}, {shortPalette, 1, 0, 0}}) {
    EXPECT_THROW(gfxconv::GfxToBmp(path("none.gfx"), path("e.bmp"), "", c.palette, c.perRow, c.padX,
                                   c.padY, 22, 22, true, true, 0),
                 std::invalid_argument);
    EXPECT_FALSE(fs::exists(path("e.bmp")));
  }
}

TEST_F(GfxConvTest, HeaderWriteFailuresAreReportedOnce) {
  GfxBuilder gfx(0, 2, 2);
  gfx.add(codedFrame(0, 0, solid(2, 2, 1), 0));
  writeFile(path("in.gfx"), gfx.bytes(true));
  auto palette = windowPalette();
  struct Case {
    std::string bmp, mask, box;
  };
  // /dev/full opens but refuses every write with "No space left on device". The first case fails
  // on the sheet's header; the second writes the sheet and fails on the mask's.
  for (const Case &c :
       std::vector<Case>{{"/dev/full", "", "Error writing BMP header : No space left on device"},
                         {path("d.bmp"), "/dev/full",
                          "Error writing monochrome BMP header : No space left on device"}}) {
    std::vector<std::string> boxes;
    gfxconv::GfxConvCallbacks cb;
    cb.ShowError = [&](const std::string &t) { boxes.push_back(t); };
    EXPECT_EQ(0, gfxconv::GfxToBmp(path("in.gfx"), c.bmp, c.mask, palette, 1, 0, 0, 22, 22, true,
                                   true, 0, cb));
    EXPECT_EQ(std::vector<std::string>{c.box}, boxes);
  }
}

// A write of the sheet's rows that fails (here: past the size a file may have) is reported once,
// with the system's reason.
TEST_F(GfxConvTest, ARowWriteFailureIsReportedOnce) {
  std::mt19937 rng(13);
  std::vector<PictureFrame> frames;
  for (int k = 0; k < 200; ++k)
    frames.push_back({0, 0, randomPicture(rng, 90, 90)});
  // 200 frames of 100 x 100 give at least 2,000,000 pixel bytes, well past the 1 MiB file size
  // limit set below.
  const Bytes gfx = buildGfx(0, 100, 100, frames, true).bytes(true);
  rlimit before{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &before));
  // A write past RLIMIT_FSIZE raises SIGXFSZ, which would end the process. With the signal
  // ignored, the write fails with "File too large" instead. The limit and the handler are restored
  // before any expectation runs.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 1024 * 1024;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
  Outcome out = convert(gfx);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(0, out.result);
  EXPECT_EQ(std::vector<std::string>{"Error converting : File too large"}, out.boxes);
}

// Data outside the frame's width or its cell is dropped; nothing lands in a
// neighbouring cell, the gap or outside the sheet.
TEST_F(GfxConvTest, ClipsFramesAndRunsAtTheirCells) {
  struct Case {
    const char *what;
    bool useOffsets;
    PictureFrame frame;
  };
  // These cases cover a frame 9 wide in a 5-wide cell, x 3 plus width 4 reaching 7, y 2 plus
  // height 4 reaching 6, and an origin of 200, far outside the cell.
  for (const Case &c :
       std::vector<Case>{{"wider than the cell", true, {0, 0, solid(9, 2, 7)}},
                         {"beyond the right edge", true, {3, 1, solid(4, 2, 7)}},
                         {"beyond the bottom edge", true, {1, 2, solid(2, 4, 7)}},
                         {"taller and wider without offsets", false, {3, 3, solid(6, 6, 7)}},
                         {"starting outside the cell", true, {200, 9, solid(2, 2, 7)}}}) {
    SCOPED_TRACE(c.what);
    Params p;
    p.framesPerRow = 2;
    p.padX = 1;
    p.background = 9;
    p.transparent = 5;
    p.mask = true;
    p.useOffsets = c.useOffsets;
    // Two copies of the clipped frame sit side by side with a 1-pixel gap, with a solid third
    // frame in the next row. Any spill into the neighbouring cell, the gap or the row below would
    // differ from render's picture.
    std::vector<PictureFrame> frames{c.frame, c.frame, {0, 0, solid(5, 4, 3)}};
    Outcome out = convert(buildGfx(0, 5, 4, frames, true).bytes(true), p);
    EXPECT_EQ(3, out.result);
    EXPECT_TRUE(out.boxes.empty());
    expectSheet(out, render(5, 4, frames, p), p);
  }
}

TEST_F(GfxConvTest, RunsPastTheFrameWidthAreCut) {
  // Frame 3 wide in a cell 6 wide: each line's last run reaches past the frame.
  GfxBuilder gfx(0, 6, 3);
  gfx.add({0, 0, 3, 3, {{0x02, 1, 2, 0x06, 3, 4, 5, 6, 7, 8}, {0x81, 0x47, 4}, {0x81, 0x90}}});
  Params p;
  p.background = 9;
  p.transparent = 5;
  p.mask = true;
  std::vector<PictureFrame> seen{{0, 0, {{1, 2, 3}, {Clear, 4, 4}, {Clear, Clear, Clear}}}};
  Outcome out = convert(gfx.bytes(true), p);
  EXPECT_EQ(1, out.result);
  EXPECT_TRUE(out.boxes.empty());
  expectSheet(out, render(6, 3, seen, p), p);
}

TEST_F(GfxConvTest, RefusesSheetsBeyond65535Pixels) {
  struct Case {
    std::uint16_t cellW, cellH;
    int frames, perRow;
    const char *box;
  };
  // Two 40000-wide cells side by side make the sheet 80000 wide. Three 30000-high cells at one per
  // row make it 90000 high.
  for (const Case &c : std::vector<Case>{
           {40000, 1, 2, 2,
            "Error converting : The sheet would be 80000 x 1 pixels; at most 65535 x 65535 "
            "are possible."},
           {1, 30000, 3, 1,
            "Error converting : The sheet would be 1 x 90000 pixels; at most 65535 x 65535 "
            "are possible."}}) {
    GfxBuilder gfx(0, c.cellW, c.cellH);
    for (int k = 0; k < c.frames; ++k)
      gfx.add({0, 0, 0, 0, {}});
    Params p;
    p.framesPerRow = c.perRow;
    Outcome out = convert(gfx.bytes(true), p);
    EXPECT_EQ(0, out.result);
    EXPECT_EQ(std::vector<std::string>{c.box}, out.boxes);
    // The size is refused before any header is written, so no header carries sizes cut to 16 bits.
    EXPECT_TRUE(out.sheet.empty()); // no header with wrapped sizes
  }
  // The largest width still converts.
  GfxBuilder widest(0, 65535, 1);
  // In a 65535-wide cell, the frame at x 10 and 3 wide covers columns 10 to 12. Column 65534 is
  // outside the frame and keeps the background given by convert's defaults.
  widest.add(codedFrame(10, 0, solid(3, 1, 4), 0));
  Outcome out = convert(widest.bytes(true));
  EXPECT_EQ(1, out.result);
  EXPECT_EQ(65535u, Bmp(out.sheet).width());
  EXPECT_EQ(4, Bmp(out.sheet).pixel(12, 0));
  EXPECT_EQ(22, Bmp(out.sheet).pixel(65534, 0));
}

TEST_F(GfxConvTest, TheTopBitOfADataOffsetIsIgnored) {
  GfxBuilder gfx(0, 3, 2);
  Frame f = codedFrame(0, 0, solid(3, 2, 6), 0);
  // This sets bit 31 of the frame's data offset. The conversion must still find the frame's data
  // and convert it whole.
  f.topBitInOffset = true;
  gfx.add(f);
  Outcome out = convert(gfx.bytes(true));
  EXPECT_EQ(1, out.result);
  EXPECT_EQ(6, Bmp(out.sheet).pixel(2, 1));
}

// The inner kind-1 conversion runs inside the outer conversion's first pump. Afterwards, the
// global GfxHeader must hold the outer file's values, not the inner file's.
TEST_F(GfxConvTest, ANestedConversionLeavesTheOuterHeader) {
  GfxBuilder inner(1, 5, 6);
  inner.add(codedFrame(0, 0, solid(5, 6, 1), 1));
  writeFile(path("inner.gfx"), inner.bytes(true));
  GfxBuilder outer(0, 3, 2);
  outer.add(codedFrame(0, 0, solid(3, 2, 6), 0)).add(codedFrame(0, 0, solid(3, 2, 7), 0));
  writeFile(path("outer.gfx"), outer.bytes(true));
  auto palette = windowPalette();
  int pumps = 0, innerResult = -1;
  gfxconv::GfxConvCallbacks cb;
  cb.ProcessMessages = [&] {
    // Only the first pump nests a conversion. The inner conversion runs without these callbacks,
    // so pumps counts only the outer conversion's two pumps.
    if (pumps++ == 0)
      innerResult = gfxconv::GfxToBmp(path("inner.gfx"), path("inner.bmp"), "", palette, 1, 0, 0,
                                      22, 22, true, true, 1);
  };
  std::vector<std::string> boxes;
  cb.ShowError = [&](const std::string &t) { boxes.push_back(t); };
  EXPECT_EQ(2, gfxconv::GfxToBmp(path("outer.gfx"), path("outer.bmp"), "", palette, 1, 0, 0, 22, 22,
                                 true, true, 0, cb));
  EXPECT_EQ(1, innerResult);
  EXPECT_EQ(2, pumps);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(2, gfxconv::GfxHeader.Count);
  EXPECT_EQ(3, gfxconv::GfxHeader.Width);
  EXPECT_EQ(2, gfxconv::GfxHeader.Height);
  Bmp sheet(readFile(path("outer.bmp")));
  EXPECT_EQ(6, sheet.pixel(0, 0));
  // With 3 x 2 cells at one per row, sheet row 3 is the bottom line of the second frame, colour 7.
  EXPECT_EQ(7, sheet.pixel(2, 3));
}
