/*
 * Checks IniFile reading and writing against small files written into the test's own folder. The
 * reading table covers how sections, keys and values are matched and trimmed, and when the default
 * comes back. The writing table compares the whole file after one writeString call, so every byte
 * that should be kept is checked. Further tests cover 8-bit values, failed writes and writing
 * through a symbolic link.
 */
#include "platform/inifile/inifile.h"

#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test, protected fixtures::TestFolder {
protected:
  // Every call without a name rewrites t.ini, so each table case starts from its own content
  // alone.
  std::string putIni(const std::string &content, const std::string &name = "t.ini") {
    return put(name, content);
  }
};

struct ReadCase {
  const char *what;
  const char *file;
  const char *section;
  const char *key;
  const char *expected;
};

TEST_F(IniFileTest, ReadsAStringOrTheDefault) {
  const ReadCase cases[] = {
      {"plain", "[WARII]\r\nwarloc=C:\\war2\\WAR2.INI\r\n", "WARII", "warloc",
       "C:\\war2\\WAR2.INI"},
      {"case of section and key", "[warii]\r\nWarLoc=x\r\n", "WARII", "warloc", "x"},
      {"blanks around names and value", "  [ WARII ]  \n  warloc  =  a b  \n", "WARII", "warloc",
       "a b"},
      {"quotes dropped", "[s]\nk=\"quoted\"\n", "s", "k", "quoted"},
      {"single quotes dropped", "[s]\nk='q'\n", "s", "k", "q"},
      {"value with =", "[s]\nk=a=b\n", "s", "k", "a=b"},
      {"empty value", "[s]\nk=\n", "s", "k", ""},
      {"8-bit bytes", "[s]\nk=\xe9t\xe9\xff\n", "s", "k", "\xe9t\xe9\xff"},
      {"lone CR line ends", "[s]\rother=1\rk=v\r", "s", "k", "v"},
      {"no line end at the end", "[s]\r\nk=v", "s", "k", "v"},
      {"first of two keys", "[s]\nk=1\nK=2\n", "s", "k", "1"},
      {"first of two sections", "[s]\nk=1\n[S]\nk=2\n", "s", "k", "1"},
      {"key only in the next section", "[s]\nj=1\n[t]\nk=2\n", "s", "k", "default"},
      {"key before any section", "k=1\n[s]\n", "s", "k", "default"},
      {"missing section", "[t]\nk=1\n", "s", "k", "default"},
      {"prefix of the key", "[s]\nkey=1\n", "s", "k", "default"},
      {"longer key", "[s]\nk=1\n", "s", "key", "default"},
      {"line without =", "[s]\nk\n", "s", "k", "default"},
      {"empty file", "", "s", "k", "default"},
  };
  for (const ReadCase &c : cases) {
    std::string path = putIni(c.file);
    EXPECT_EQ(c.expected, inifile::IniFile(path).readString(c.section, c.key, "default")) << c.what;
  }
  // A file that does not exist reads like an empty one: the given default comes back.
  EXPECT_EQ("unknown",
            inifile::IniFile((dir_ / "missing.ini").string()).readString("s", "k", "unknown"));
}

struct WriteCase {
  const char *what;
  const char *before;
  const char *section;
  const char *key;
  const char *after;
};

TEST_F(IniFileTest, WritesAStringAndKeepsEverythingElse) {
  // Only the matched value may change. In the first case, the other section's warloc, the
  // comment's 8-bit byte and the mix of CRLF and LF line ends all stay. New lines end in CRLF. An
  // entry added to a section goes after its last entry and before any blank lines. A missing
  // section is appended, preceded by a CRLF when the last line has none.
  const WriteCase cases[] = {
      {"value replaced in place",
       "; note \xe9\r\n[Other]\r\nwarloc=keep\r\n[WARII]\r\nwarloc=unknown\r\nx=1\n\n[End]\r\n",
       "WARII", "warloc",
       "; note \xe9\r\n[Other]\r\nwarloc=keep\r\n[WARII]\r\nwarloc=NEW\r\nx=1\n\n[End]\r\n"},
      {"key matched without regard to case keeps its spelling", "[warii]\nWarLoc = old\n", "WARII",
       "warloc", "[warii]\nWarLoc =NEW\n"},
      {"last line without line end", "[WARII]\r\nwarloc=old", "WARII", "warloc",
       "[WARII]\r\nwarloc=NEW"},
      {"missing key after the section's last entry", "[WARII]\r\na=1\r\n\r\n[Next]\r\nb=2\r\n",
       "WARII", "warloc", "[WARII]\r\na=1\r\nwarloc=NEW\r\n\r\n[Next]\r\nb=2\r\n"},
      {"missing key in an empty last section", "[WARII]", "WARII", "warloc",
       "[WARII]\r\nwarloc=NEW\r\n"},
      {"missing section appended", "[Other]\nwarloc=keep", "WARII", "warloc",
       "[Other]\nwarloc=keep\r\n[WARII]\r\nwarloc=NEW\r\n"},
      {"empty file", "", "WARII", "warloc", "[WARII]\r\nwarloc=NEW\r\n"},
  };
  for (const WriteCase &c : cases) {
    std::string path = putIni(c.before);
    inifile::IniFile(path).writeString(c.section, c.key, "NEW");
    EXPECT_EQ(c.after, content(path)) << c.what;
  }
}

TEST_F(IniFileTest, WritesEightBitValuesAsTheyAreAndReadsThemBack) {
  std::string path = (dir_ / "new.ini").string();
  inifile::IniFile ini(path);
  // The value's 8-bit bytes are written unchanged, and a lookup using other letter case still
  // finds them.
  ini.writeString("WARII", "warloc", "/jeux/\xe9t\xe9/WAR2.INI");
  EXPECT_EQ("[WARII]\r\nwarloc=/jeux/\xe9t\xe9/WAR2.INI\r\n", content(path));
  EXPECT_EQ("/jeux/\xe9t\xe9/WAR2.INI", ini.readString("warii", "WARLOC", "unknown"));
}

TEST_F(IniFileTest, AFailedWriteThrowsNamingTheFileAndChangesNothing) {
  std::string nowhere = (dir_ / "no-such-folder" / "col.ini").string();
  try {
    // The missing folder makes the write fail, and both the error's text and its path name the
    // file.
    inifile::IniFile(nowhere).writeString("WARII", "warloc", "x");
    FAIL() << "no error";
  } catch (const inifile::WriteError &e) {
    EXPECT_EQ("Unable to write to " + nowhere, std::string(e.what()));
    EXPECT_EQ(nowhere, e.path());
  }
  // The failed write does not create the folder along the way.
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));

  // A path whose content cannot be read is never replaced.
  fs::create_directories(dir_ / "folder.ini" / "inside");
  // A directory with the file's name cannot be read as text, so the write throws and the directory
  // and its contents stay.
  EXPECT_THROW(inifile::IniFile((dir_ / "folder.ini").string()).writeString("s", "k", "v"),
               inifile::WriteError);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini" / "inside"));
}

TEST_F(IniFileTest, WritingThroughALinkChangesTheLinkedFile) {
  std::string real = putIni("[WARII]\r\nwarloc=old\r\n", "real.ini");
  fs::create_symlink(real, dir_ / "link.ini");
  inifile::IniFile((dir_ / "link.ini").string()).writeString("WARII", "warloc", "new");
  // The link itself stays a link, while the file it points to gets the new value.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
  EXPECT_EQ("[WARII]\r\nwarloc=new\r\n", content(real));
}

} // namespace
