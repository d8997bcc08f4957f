#include "sprite/write_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <unistd.h>

#include "gfx_builder.h"

namespace fs = std::filesystem;

// Scattered writes, many straddling block edges and evicting blocks that are
// written again later, end up in the file exactly as in a plain copy.
TEST(WriteCache, ScatteredWritesReachTheFile) {
  fs::path file = fs::temp_directory_path() / ("war2-write-cache-" + std::to_string(::getpid()));
  const std::size_t size = 9 * gfxconv::WriteCache::BlockSize + 1234;
  std::mt19937 rng(3);
  gfxtest::Bytes model(size);
  for (auto &b : model)
    b = static_cast<std::uint8_t>(rng());
  gfxtest::writeFile(file.string(), model);
  {
    gfxconv::BinaryFile f;
    ASSERT_EQ("", f.open(file.string(), gfxconv::BinaryFile::Mode::Create));
    f.writeAt(0, model); // Create truncates
    gfxconv::WriteCache cache(f, size);
    std::uniform_int_distribution<std::size_t> at(0, size - 1), len(1, 700);
    for (int i = 0; i < 5000; ++i) {
      std::size_t off = at(rng), n = std::min(len(rng), size - off);
      gfxtest::Bytes data(n, static_cast<std::uint8_t>(i));
      cache.write(off, data);
      std::copy(data.begin(), data.end(), model.begin() + static_cast<std::ptrdiff_t>(off));
    }
    gfxtest::Bytes last{1, 2, 3};
    cache.write(size - 3, last);
    std::copy(last.begin(), last.end(), model.end() - 3);
    EXPECT_THROW(cache.write(size - 2, last), std::out_of_range);
    cache.flush();
  }
  EXPECT_EQ(model, gfxtest::readFile(file.string()));
  fs::remove(file);
}
