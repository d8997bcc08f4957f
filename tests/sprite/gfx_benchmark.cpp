// Converts a large synthetic unit sprite (1000 coded frames in 96 x 96 cells)
// and, in the same run, writes a file of the sheet's size in one buffered
// write; prints both times and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "gfx_builder.h"
#include "platform/tempfiles/tempfiles.h"
#include "sprite/gfxconv.h"

namespace {

constexpr int Frames = 1000, Cell = 96, PerRow = 10;

// A unit-like frame: a shaded blob with a clear border, long runs of one
// colour and some detail.
gfxtest::Frame unitFrame(std::mt19937 &rng) {
  // Blob sizes of 56 to 80 fit inside the 96-pixel cell, so the centring offsets (Cell - w) / 2
  // lie between 8 and 20 and fit in a byte.
  std::uniform_int_distribution<int> size(56, 80), detail(0, 5), shade(0, 3);
  int w = size(rng), h = size(rng);
  std::vector<gfxtest::PictureLine> pic(h, gfxtest::PictureLine(w, gfxtest::Clear));
  for (int y = 0; y < h; ++y) {
    double dy = (y - h / 2.0) / (h / 2.0);
    // This is half the width of an ellipse: w/2 on the middle row, shrinking towards 0 at the top
    // and bottom. max keeps rounding from taking the root of a negative number.
    int half = static_cast<int>(w / 2.0 * std::sqrt(std::max(0.0, 1.0 - dy * dy)));
    int colour = 200 + shade(rng);
    // The colour is redrawn from 200 to 203 every 12 columns. This leaves runs of one colour that
    // encodeLine codes as repeats.
    for (int x = w / 2 - half; x < w / 2 + half; ++x) {
      if (x % 12 == 0)
        colour = 200 + shade(rng);
      // About one pixel in six becomes a detail colour from 100 to 105. That breaks up the runs
      // into copies.
      pic[y][x] = detail(rng) == 0 ? 100 + detail(rng) : colour;
    }
  }
  // Kind 0 coding matches the kind-0 builder that collects these frames.
  return gfxtest::codedFrame(static_cast<std::uint8_t>((Cell - w) / 2),
                             static_cast<std::uint8_t>((Cell - h) / 2), pic, 0);
}

// The input is built in the constructor. Because the object is a function-local static, the build
// happens once and is never part of a timed iteration.
struct Files {
  std::string gfx, sheet, plain;
  Files() {
    auto folder = tempfiles::tempPath();
    if (!folder)
      throw std::runtime_error("no temporary folder");
    gfx = tempfiles::createTempFile(*folder, "GFX").value();
    sheet = tempfiles::createTempFile(*folder, "GFX").value();
    plain = tempfiles::createTempFile(*folder, "GFX").value();
    // A fixed seed gives the same 1000 frames on every run, so timings from different runs
    // compare.
    std::mt19937 rng(7);
    gfxtest::GfxBuilder b(0, Cell, Cell);
    for (int k = 0; k < Frames; ++k)
      b.add(unitFrame(rng));
    b.write(gfx, true);
  }
  ~Files() {
    for (const auto &f : {gfx, sheet, plain})
      tempfiles::deleteFile(f);
  }
};

// The per-iteration averages are kept here so that main can print them after the benchmarks have
// finished.
double convertSeconds = 0, writeSeconds = 0; // per iteration

void BM_ConvertAgainstPlainWrite(benchmark::State &state) {
  static Files files;
  std::vector<std::uint8_t> palette(gfxconv::BuiltInPalette.begin(), gfxconv::BuiltInPalette.end());
  std::vector<std::uint8_t> sheet;
  double convertTotal = 0, writeTotal = 0;
  using Clock = std::chrono::steady_clock;
  // Ten frames per row in 96 x 96 cells give a 960 x 9600 sheet. Its stride of 960 needs no
  // padding, so the pixels take 9,216,000 bytes after the 1078-byte header.
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::int32_t n =
        gfxconv::GfxToBmp(files.gfx, files.sheet, "", palette, PerRow, 0, 0, 22, 22, true, true, 0);
    auto t1 = Clock::now();
    // Any return other than the frame count marks the run as failed.
    if (n != Frames)
      state.SkipWithError("conversion failed");
    // The plain buffer is sized once, from the first sheet, so every plain write has exactly the
    // sheet's byte count.
    if (sheet.empty())
      sheet.assign(std::filesystem::file_size(files.sheet), 22);

    // The plain write times the open, one fwrite and the close of a buffer the size of the sheet.
    // It gives a floor for what writing the sheet alone costs.
    auto t2 = Clock::now();
    std::FILE *out = std::fopen(files.plain.c_str(), "wb");
    std::fwrite(sheet.data(), 1, sheet.size(), out);
    std::fclose(out);
    auto t3 = Clock::now();

    double c = std::chrono::duration<double>(t1 - t0).count();
    convertTotal += c;
    writeTotal += std::chrono::duration<double>(t3 - t2).count();
    // Together with UseManualTime, only the conversion counts as the benchmark's own time. The
    // plain write is measured separately.
    state.SetIterationTime(c);
  }
  // kAvgIterations divides these totals by the iteration count, so the counters show milliseconds
  // per iteration.
  state.counters["convert_ms"] =
      benchmark::Counter(convertTotal * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["write_ms"] =
      benchmark::Counter(writeTotal * 1e3, benchmark::Counter::kAvgIterations);
  // A ratio of totals equals the ratio of averages. For example, 30 ms of conversion against 10 ms
  // of writing gives 3.
  state.counters["ratio"] = convertTotal / writeTotal;
  state.counters["sheet_MB"] = static_cast<double>(sheet.size()) / 1e6;
  auto runs = static_cast<double>(state.iterations());
  // The runs > 0 guards keep a benchmark that ran no iterations from dividing by zero.
  convertSeconds = runs > 0 ? convertTotal / runs : 0;
  writeSeconds = runs > 0 ? writeTotal / runs : 0;
}
BENCHMARK(BM_ConvertAgainstPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // writeSeconds stays 0 when the benchmark did not run, so nothing is printed and there is no
  // division by zero.
  if (writeSeconds > 0)
    std::printf("conversion %.2f ms, plain write %.2f ms, ratio %.2f\n", convertSeconds * 1e3,
                writeSeconds * 1e3, convertSeconds / writeSeconds);
  return 0;
}
