// Converting a large unit sprite as the sizing window does it (one frame per
// row, events processed once per frame), with and without a mask, against
// reading the input plus one plain write of each output.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_harness.h"
#include "platform/vcl/forms.h"
#include "sprite/gfxconv.h"
#include "tests/fixtures/gfx_builder.h"

namespace {

// The conversion must return exactly Frames frames. Each frame is centred in a square cell of Cell
// pixels.
constexpr int Frames = 600, Cell = 96;

// A unit-like frame: a shaded blob with a clear border, long runs of one colour
// and some detail.
gfxtest::Frame unitFrame(std::mt19937 &rng) {
  // Sides range from 56 to 80, so the centring offsets (Cell − side) / 2 range from 20 down to 8
  // and fit in a uint8_t.
  std::uniform_int_distribution<int> size(56, 80), detail(0, 5), shade(0, 3);
  int w = size(rng), h = size(rng);
  std::vector<gfxtest::PictureLine> pic(h, gfxtest::PictureLine(w, gfxtest::Clear));
  for (int y = 0; y < h; ++y) {
    double dy = (y - h / 2.0) / (h / 2.0);
    // Each row is a chord of an ellipse: the top row (dy = −1) is empty, and the middle row (dy =
    // 0) spans the full width. max guards against rounding below zero.
    int half = static_cast<int>(w / 2.0 * std::sqrt(std::max(0.0, 1.0 - dy * dy)));
    int colour = 200 + shade(rng);
    for (int x = w / 2 - half; x < w / 2 + half; ++x) {
      // A new shade every 12 columns gives runs of one colour.
      if (x % 12 == 0)
        colour = 200 + shade(rng);
      // About one pixel in six is detail, coloured 100 to 105.
      pic[y][x] = detail(rng) == 0 ? 100 + detail(rng) : colour;
    }
  }
  return gfxtest::codedFrame(static_cast<std::uint8_t>((Cell - w) / 2),
                             static_cast<std::uint8_t>((Cell - h) / 2), pic, 0);
}

} // namespace

int main(int argc, char **argv) {
  return bench::run([&](const bench::ScratchFolder &folder) {
    bench::runHeadless(folder);
    vcl::TApplication app(argc, argv);

    const std::string gfx = folder.path("unit.gfx"), sheet = folder.path("sheet.bmp"),
                      mask = folder.path("mask.bmp");
    // A fixed seed, so every run builds the same frames.
    std::mt19937 rng(7);
    gfxtest::GfxBuilder builder(0, Cell, Cell);
    for (int k = 0; k < Frames; ++k)
      builder.add(unitFrame(rng));
    builder.write(gfx, true);

    // A copy, so BuiltInPalette is left unchanged by the scaling.
    std::vector<std::uint8_t> palette(gfxconv::BuiltInPalette.begin(),
                                      gfxconv::BuiltInPalette.end());
    for (auto &c : palette)
      c = static_cast<std::uint8_t>(c * 4);
    gfxconv::GfxConvCallbacks callbacks;
    // Events are pumped per frame, as in the sizing window.
    callbacks.ProcessMessages = [&] { app.ProcessMessages(); };
    // Throwing aborts the round, and bench::run prints the message and fails.
    callbacks.ShowError = [](const std::string &text) { throw std::runtime_error(text); };

    for (bool withMask : {false, true}) {
      // An empty name is the no-mask case.
      const std::string maskName = withMask ? mask : "";
      // The sizing window's call, plus the mask.
      auto convert = [&] {
        if (gfxconv::GfxToBmp(gfx, sheet, maskName, palette, 1, 0, 0, 22, 22, true, true, 0,
                              callbacks) != Frames)
          throw std::runtime_error("the conversion failed");
      };
      // Runs once before timing so the sheet exists and its size can be read.
      convert();
      // The same size as the real sheet; only the size matters for a plain write.
      const std::vector<std::uint8_t> sheetBytes(std::filesystem::file_size(sheet), 22);
      // Empty when there is no mask, and then it is never written.
      const std::vector<std::uint8_t> maskBytes(withMask ? std::filesystem::file_size(mask) : 0);
      const std::string plainSheet = folder.path("plain-sheet.bmp"),
                        plainMask = folder.path("plain-mask.bmp");
      const auto kb = [](std::uintmax_t bytes) { return std::to_string(bytes / 1024) + " KB"; };
      bench::compare({std::string("sprite conversion, ") + (withMask ? "with" : "no") + " mask (" +
                          std::to_string(Frames) + " frames, " +
                          kb(std::filesystem::file_size(gfx)) + " input, " + kb(sheetBytes.size()) +
                          " sheet)",
                      convert, "reading the input, writing the output once",
                      [&] {
                        // Overwrites the same plain files each round.
                        bench::readWhole(gfx);
                        bench::writeWhole(plainSheet, sheetBytes);
                        if (withMask)
                          bench::writeWhole(plainMask, maskBytes);
                      },
                      1.5});
    }
  });
}
