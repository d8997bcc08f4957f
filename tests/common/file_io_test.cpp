#include "common/file_io.h"

#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(FileIo, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  fs::path f = d / "map.pud";
  std::ofstream(f) << "old";
  std::vector<std::uint8_t> data{1, 2, 0, 255};
  ASSERT_TRUE(fileio::writeAllReplacing(f.string(), data));
  EXPECT_EQ(data, *fileio::readAll(f.string()));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(d), fs::directory_iterator()));
}

TEST(FileIo, AFailedWriteLeavesNothingBehind) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  std::vector<std::uint8_t> data{1};
  EXPECT_FALSE(fileio::writeAllReplacing((d / "no-such-dir" / "x.pud").string(), data));
  // The target is a folder: the rename fails and the temporary file goes away.
  fs::create_directories(d / "taken");
  fs::create_directories(d / "taken" / "inner");
  EXPECT_FALSE(fileio::writeAllReplacing((d / "taken").string(), data));
  EXPECT_TRUE(fs::is_directory(d / "taken"));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(d), fs::directory_iterator()));
  EXPECT_FALSE(fileio::readAll((d / "missing").string()).has_value());
}

TEST(FileIo, FollowsALinkAndReadsNoFolder) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  std::ofstream(d / "real.ini") << "old";
  fs::create_symlink(d / "real.ini", d / "link.ini");
  std::vector<std::uint8_t> data{'n', 'e', 'w'};
  ASSERT_TRUE(fileio::writeAllReplacing((d / "link.ini").string(), data));
  EXPECT_TRUE(fs::is_symlink(d / "link.ini"));
  EXPECT_EQ(data, *fileio::readAll((d / "real.ini").string()));
  EXPECT_FALSE(fileio::readAll(d.string()).has_value());
}
