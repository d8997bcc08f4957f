/*
 * Exercises the plain-text line helpers, building a path beside the program file, and two files
 * kept there: a name list stored one entry per line and an ini-style file holding one location
 * value. Each file test works in a temporary folder from the TestDir fixture. It writes input with
 * put and compares results byte for byte with content. Failed writes are provoked through
 * unsavable, and the tests check both the thrown error and that the earlier content survives.
 */
#include "namecolour/location_file.h"
#include "namecolour/name_list_file.h"
#include "namecolour/text_files.h"
#include "platform/inifile/inifile.h"
#include "test_dir.h"

using namecolour::FileError;
using namecolour::LocationFile;
using namecolour::NameListFile;

namespace {

using NameFiles = TestDir;
using Names = std::vector<std::string>;

// The cases show that "\r\n" is one line end while a lone "\n" or "\r" also ends a line, so "\n\r"
// gives an empty line between. A final line end adds no trailing empty line, and high and control
// bytes pass through unchanged.
TEST(TextLines, SplitOnEveryLineEndAndJoinWithCrLf) {
  struct Case {
    const char *text;
    Names lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\xe9\x01\x7f\xff\n", {"\xe9\x01\x7f\xff"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.lines, namecolour::splitLines(c.text)) << c.text;
  // Joining puts "\r\n" after every line including the last, so an empty list gives an empty
  // string.
  EXPECT_EQ("a\r\n\r\nb\r\n", namecolour::joinLinesCrLf({"a", "", "b"}));
  EXPECT_EQ("", namecolour::joinLinesCrLf({}));
}

// Only the part after the last slash is replaced; a bare name with no folder yields the given name
// alone, and a program at the root keeps the leading slash.
TEST(ProgramFilePath, ReplacesTheProgramFileNameByTheGivenName) {
  EXPECT_EQ("/opt/huebadge/col.ini",
            namecolour::programFilePath("/opt/huebadge/Huebadge", "col.ini"));
  EXPECT_EQ("/wc2names.txt", namecolour::programFilePath("/Huebadge", "wc2names.txt"));
  EXPECT_EQ("col.ini", namecolour::programFilePath("Huebadge", "col.ini"));
}

// Before the first write the file is absent, and read gives an empty list rather than failing.
TEST_F(NameFiles, NameListRoundTripsEveryByteWithCrLf) {
  NameListFile file(path("wc2names.txt"));
  EXPECT_FALSE(file.exists());
  EXPECT_EQ(Names{}, file.read());

  // The entries mix code digits, tildes, high bytes and a 30-character name, and none of them may
  // be altered by a write and read back.
  Names names{"1Blood2Lust", "2~2vs3~3comp", "\xe9t\xe9\xff", std::string(30, 'x')};
  file.write(names);
  EXPECT_TRUE(file.exists());
  EXPECT_EQ("1Blood2Lust\r\n2~2vs3~3comp\r\n\xe9t\xe9\xff\r\n" + std::string(30, 'x') + "\r\n",
            content(file.path()));
  EXPECT_EQ(names, file.read());

  // An emptied list leaves an empty file.
  file.write({});
  EXPECT_EQ("", content(file.path()));
  EXPECT_EQ(Names{}, file.read());
}

TEST_F(NameFiles, NameListReadsLinesEndedAnyWay) {
  NameListFile file(put("wc2names.txt", "one\ntwo\r\nthree"));
  EXPECT_EQ((Names{"one", "two", "three"}), file.read());
}

// The old content must still be on disk after the failed write, and the error carries the same
// path through both what() and path().
TEST_F(NameFiles, AFailedNameListWriteThrowsNamingTheFileAndKeepsIt) {
  NameListFile file(unsavable("old\r\n"));
  fixtures::FileModesBindRoot binding;
  try {
    file.write({"new"});
    FAIL() << "no error";
  } catch (const FileError &e) {
    EXPECT_EQ("Cannot create file \"" + file.path() + "\"", std::string(e.what()));
    EXPECT_EQ(file.path(), e.path());
  }
  EXPECT_EQ("old\r\n", content(file.path()));
}

// A missing location file reads as "unknown". createIfMissing returns true only when it writes the
// two template lines with CRLF endings.
TEST_F(NameFiles, AMissingLocationFileIsCreatedFromTheTemplateLines) {
  LocationFile loc(path("col.ini"));
  EXPECT_FALSE(loc.exists());
  EXPECT_EQ("unknown", loc.location());
  EXPECT_TRUE(loc.createIfMissing());
  EXPECT_EQ("[WARII]\r\nwarloc=unknown\r\n", content(loc.path()));
  EXPECT_EQ("unknown", loc.location());

  // An existing file is left as it is.
  put("col.ini", "[warii]\nWARLOC=/games/WAR2.INI\n");
  // Section and key match regardless of letter case, and an existing file keeps its "\n" line ends
  // because createIfMissing returns false without writing.
  EXPECT_FALSE(loc.createIfMissing());
  EXPECT_EQ("[warii]\nWARLOC=/games/WAR2.INI\n", content(loc.path()));
  EXPECT_EQ("/games/WAR2.INI", loc.location());
}

TEST_F(NameFiles, ALocationIsUsedUpToIts200thCharacter) {
  // A slash plus 199 'd' makes exactly 200 characters, so the cut falls between the last 'd' and
  // the first 'e'.
  const std::string value = "/" + std::string(199, 'd') + std::string(50, 'e');
  ASSERT_EQ(250u, value.size());
  LocationFile loc(put("col.ini", "[WARII]\r\nwarloc=" + value + "\r\n"));
  EXPECT_EQ(value.substr(0, 200), loc.location());
}

// Only the warloc value changes; the comment line, the other key and its high byte stay as they
// were.
TEST_F(NameFiles, SettingTheLocationKeepsTheRestOfTheFile) {
  LocationFile loc(put("col.ini", "; mine\r\n[WARII]\r\nwarloc=unknown\r\nextra=\xe9\r\n"));
  loc.setLocation("/jeux/\xe9t\xe9/WAR2.INI");
  EXPECT_EQ("; mine\r\n[WARII]\r\nwarloc=/jeux/\xe9t\xe9/WAR2.INI\r\nextra=\xe9\r\n",
            content(loc.path()));
  EXPECT_EQ("/jeux/\xe9t\xe9/WAR2.INI", loc.location());
}

TEST_F(NameFiles, FailedLocationWritesThrowNamingTheFile) {
  // A missing folder makes createIfMissing throw FileError but setLocation throw
  // inifile::WriteError, so callers must catch both types.
  LocationFile missingFolder(path("none/col.ini"));
  EXPECT_THROW(missingFolder.createIfMissing(), FileError);
  EXPECT_THROW(missingFolder.setLocation("/x"), inifile::WriteError);

  LocationFile loc(unsavable("[WARII]\r\nwarloc=old\r\n"));
  fixtures::FileModesBindRoot binding;
  try {
    loc.setLocation("/new");
    FAIL() << "no error";
  } catch (const inifile::WriteError &e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find(loc.path()));
  }
  // The failed write leaves the stored value readable as before.
  EXPECT_EQ("old", loc.location());
}

} // namespace
