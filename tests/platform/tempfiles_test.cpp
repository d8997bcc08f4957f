/*
 * Checks that the temporary folder follows TMPDIR with /tmp as the fallback. Also checks that
 * temporary files are made empty, unique and with the given prefix, and that each can be deleted
 * only once. TMPDIR is changed only inside ScopedTmpDir blocks, so each test leaves it as it was.
 */
#include "platform/tempfiles/tempfiles.h"

#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets TMPDIR for one test and puts the old value back.
class ScopedTmpDir {
public:
  // A null value unsets TMPDIR. Any old value is saved first, so the destructor can put it back,
  // or unset the variable again if there was none.
  explicit ScopedTmpDir(const char *value) {
    if (const char *old = std::getenv("TMPDIR"))
      old_ = old;
    if (value)
      ::setenv("TMPDIR", value, 1);
    else
      ::unsetenv("TMPDIR");
  }
  ~ScopedTmpDir() {
    if (old_)
      ::setenv("TMPDIR", old_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

private:
  std::optional<std::string> old_;
};

} // namespace

TEST(TempFiles, TempPathHonoursTmpDirAndFallsBackToTmp) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  {
    ScopedTmpDir env(d.c_str());
    EXPECT_EQ(d.string(), tempfiles::tempPath());
  }
  {
    // An empty TMPDIR counts as unset.
    ScopedTmpDir env("");
    EXPECT_EQ("/tmp", tempfiles::tempPath());
  }
  {
    ScopedTmpDir env(nullptr);
    EXPECT_EQ("/tmp", tempfiles::tempPath());
  }
  {
    ScopedTmpDir env((d / "missing").c_str());
    // A TMPDIR naming a missing folder gives no path at all instead of falling back to /tmp.
    EXPECT_FALSE(tempfiles::tempPath().has_value());
  }
}

TEST(TempFiles, CreatesUniqueEmptyFilesWithThePrefixAndDeletesThem) {
  fixtures::TestFolder folder;
  const fs::path &d = folder.dir();
  auto a = tempfiles::createTempFile(d.string(), "GFX");
  auto b = tempfiles::createTempFile(d.string(), "GFX");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  for (const auto &name : {*a, *b}) {
    fs::path p(name);
    EXPECT_EQ(d, p.parent_path());
    EXPECT_EQ(0u, p.filename().string().rfind("GFX", 0));
    EXPECT_TRUE(fs::is_regular_file(p));
    EXPECT_EQ(0u, fs::file_size(p));
  }
  EXPECT_TRUE(tempfiles::deleteFile(*a));
  EXPECT_FALSE(fs::exists(*a));
  // Deleting a file that is already gone reports false.
  EXPECT_FALSE(tempfiles::deleteFile(*a));
  EXPECT_TRUE(tempfiles::deleteFile(*b));
  EXPECT_TRUE(fs::is_empty(d));

  EXPECT_FALSE(tempfiles::createTempFile((d / "missing").string(), "GFX").has_value());
}
