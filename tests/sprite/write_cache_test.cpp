#include "sprite/write_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include <unistd.h>

#include "gfxconv_test_support.h"
#include "tests/fixtures/gfx_builder.h"

namespace fs = std::filesystem;

namespace {

struct SheetFile {
  fs::path path = fs::temp_directory_path() / ("war2-write-cache-" + std::to_string(::getpid()));
  gfxconv::BinaryFile file;
  SheetFile(const gfxtest::Bytes &content) {
    if (!file.open(path.string(), gfxconv::BinaryFile::Mode::Create).empty())
      throw std::runtime_error("cannot create " + path.string());
    file.writeAt(0, content);
  }
  ~SheetFile() {
    file.close();
    fs::remove(path);
  }
};

} // namespace

// The rows start as background; scattered writes, many straddling block edges
// and evicting blocks that are written again later, end up in the file exactly
// as in a plain copy; the bytes before the rows are never touched.
TEST(WriteCache, ScatteredWritesReachTheFile) {
  const std::size_t head = 1078, stride = 700, rows = 1000;
  gfxtest::Bytes background(stride, 9);
  std::fill(background.end() - 3, background.end(), 0);
  gfxtest::Bytes model(head, 0xAB);
  SheetFile sheet(model);
  for (std::size_t r = 0; r < rows; ++r)
    model.insert(model.end(), background.begin(), background.end());
  {
    gfxconv::WriteCache cache(sheet.file, head, background, rows, 1, 64 * 1024);
    std::mt19937 rng(3);
    std::uniform_int_distribution<std::size_t> at(0, stride * rows - 1), len(1, 700);
    for (int i = 0; i < 5000; ++i) {
      std::size_t off = at(rng), n = std::min(len(rng), stride * rows - off);
      gfxtest::Bytes data(n, static_cast<std::uint8_t>(i));
      cache.write(off, data);
      std::copy(data.begin(), data.end(), model.begin() + static_cast<std::ptrdiff_t>(head + off));
    }
    gfxtest::Bytes last{1, 2, 3};
    cache.write(stride * rows - 3, last);
    std::copy(last.begin(), last.end(), model.end() - 3);
    EXPECT_THROW(cache.write(stride * rows - 2, last), std::out_of_range);
    cache.flush();
  }
  EXPECT_EQ(model, gfxtest::readFile(sheet.path.string()));
}

// A block that never went back to the file is made from the background row and
// not read from the file: bytes changed there behind the cache's back are
// overwritten, by the flush too where no write touched the block. Once a block
// has gone back, its earlier writes are read again.
TEST(WriteCache, FreshBlocksComeFromTheBackgroundRow) {
  const std::size_t stride = 40 * 1024, rows = 12; // one row per block
  gfxtest::Bytes background(stride, 22);
  SheetFile sheet({});
  {
    gfxconv::WriteCache cache(sheet.file, 0, background, rows, 1, stride);
    sheet.file.writeAt(0, gfxtest::Bytes(stride * rows, 0xEE));
    cache.write(5, gfxtest::Bytes{1});
    for (std::size_t r = 1; r <= gfxconv::WriteCache::MinBlocks; ++r)
      cache.write(r * stride, gfxtest::Bytes{2}); // row 0 goes back to the file
    cache.write(7, gfxtest::Bytes{3});
    cache.flush();
  }
  gfxtest::Bytes file = gfxtest::readFile(sheet.path.string());
  gfxtest::Bytes row0(stride, 22);
  row0[5] = 1;
  row0[7] = 3;
  EXPECT_EQ(row0, gfxtest::Bytes(file.begin(), file.begin() + stride));
  EXPECT_EQ(22, file[stride + 1]);
  EXPECT_EQ(gfxtest::Bytes(stride * rows, 0xEE).size(), file.size());
  EXPECT_EQ(22, file[(gfxconv::WriteCache::MinBlocks + 1) * stride]); // never touched
  EXPECT_EQ(22, file.back());
}

// Rows written together (the frames of a cell row, each over all its rows) stay in the cache
// until they are done, whatever their order: every byte reaches the file once.
TEST(WriteCache, RowsWrittenTogetherGoBackOnce) {
  const std::size_t stride = 1000, band = 37, bands = 10, rows = band * bands;
  gfxtest::Bytes background(stride, 22), model;
  for (std::size_t r = 0; r < rows; ++r)
    model.insert(model.end(), background.begin(), background.end());
  SheetFile sheet({});
  const std::uint64_t before = gfxtest::bytesSoFar("wchar");
  {
    gfxconv::WriteCache cache(sheet.file, 0, background, rows, band, 4 * stride);
    std::mt19937 rng(5);
    for (std::size_t b = bands; b-- > 0;) {
      std::vector<std::size_t> pieces; // three pieces of each row of the band
      for (std::size_t i = 0; i < band * 3; ++i)
        pieces.push_back(b * band * stride + i * (stride / 3));
      std::shuffle(pieces.begin(), pieces.end(), rng);
      for (std::size_t at : pieces) {
        const gfxtest::Bytes data(stride / 3, static_cast<std::uint8_t>(at));
        cache.write(at, data);
        std::copy(data.begin(), data.end(), model.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    cache.flush();
  }
  gfxtest::expectWrittenOnce(gfxtest::bytesSoFar("wchar") - before, stride * rows);
  EXPECT_EQ(model, gfxtest::readFile(sheet.path.string()));
}
