#include "common/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
fs::path freshDir(const std::string &name) {
  fs::path d =
      fs::temp_directory_path() / ("war2-fileio-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
} // namespace

TEST(FileIo, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  fs::path d = freshDir("replace");
  fs::path f = d / "map.pud";
  std::ofstream(f) << "old";
  std::vector<std::uint8_t> data{1, 2, 0, 255};
  ASSERT_TRUE(fileio::writeAllReplacing(f.string(), data));
  EXPECT_EQ(data, *fileio::readAll(f.string()));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(d), fs::directory_iterator()));
  fs::remove_all(d);
}

TEST(FileIo, AFailedWriteLeavesNothingBehind) {
  fs::path d = freshDir("fail");
  std::vector<std::uint8_t> data{1};
  EXPECT_FALSE(fileio::writeAllReplacing((d / "no-such-dir" / "x.pud").string(), data));
  // The target is a folder: the rename fails and the temporary file goes away.
  fs::create_directories(d / "taken");
  fs::create_directories(d / "taken" / "inner");
  EXPECT_FALSE(fileio::writeAllReplacing((d / "taken").string(), data));
  EXPECT_TRUE(fs::is_directory(d / "taken"));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(d), fs::directory_iterator()));
  EXPECT_FALSE(fileio::readAll((d / "missing").string()).has_value());
  fs::remove_all(d);
}

TEST(FileIo, FollowsALinkAndReadsNoFolder) {
  fs::path d = freshDir("link");
  std::ofstream(d / "real.ini") << "old";
  fs::create_symlink(d / "real.ini", d / "link.ini");
  std::vector<std::uint8_t> data{'n', 'e', 'w'};
  ASSERT_TRUE(fileio::writeAllReplacing((d / "link.ini").string(), data));
  EXPECT_TRUE(fs::is_symlink(d / "link.ini"));
  EXPECT_EQ(data, *fileio::readAll((d / "real.ini").string()));
  EXPECT_FALSE(fileio::readAll(d.string()).has_value());
  fs::remove_all(d);
}
