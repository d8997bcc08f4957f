/*
 * Tests PlayerNameLine, which turns a name entry into a "name=" line in the game's form, where
 * code digits become single bytes. It also tests writePlayerName, which applies that rewrite to a
 * file at a path. rewrite works on text and returns nullopt when no line contains "name".
 * writePlayerName reports Changed, NameLineNotFound or FileNotSet, throws FileError when it cannot
 * write, and leaves the file untouched in every non-Changed outcome.
 */
#include "namecolour/player_name_line.h"
#include "namecolour/text_files.h"
#include "test_dir.h"

using namecolour::FileError;
using namecolour::PlayerNameLine;
using namecolour::UseNameResult;
using namecolour::writePlayerName;

namespace {

struct RewriteCase {
  const char *what;
  std::string before;
  std::optional<std::string> after;
};

// The match is a case-sensitive substring, so "username=" or "realname" is the line replaced. The
// whole line becomes the new one, every line gains "\r\n" including an unended last line, and
// nullopt means no line held "name".
TEST(PlayerNameLine, TheFirstLineContainingNameIsReplacedAndEveryLineEndsWithCrLf) {
  const std::string blood = "name=\x03"
                            "Blood"
                            "\x04"
                            "Lust\r\n";
  const RewriteCase cases[] = {
      {"plain", "[Kali]\r\nname=Old\r\nport=1\r\n", "[Kali]\r\n" + blood + "port=1\r\n"},
      {"username line first", "username=me\r\nname=Old\r\n", blood + "name=Old\r\n"},
      {"anywhere in the line", "x; realname=abc y\r\n", blood},
      {"only the last line, no line end", "[A]\r\nb=1\r\nname=Old", "[A]\r\nb=1\r\n" + blood},
      {"mixed line ends", "a=1\nname=Old\rb=\xe9\xff\n\nc",
       "a=1\r\n" + blood + "b=\xe9\xff\r\n\r\nc\r\n"},
      {"letter case counts", "Name=Old\r\nNAME=x\r\n", std::nullopt},
      {"no line", "[Kali]\r\nport=1\r\n", std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const RewriteCase &c : cases)
    EXPECT_EQ(c.after, PlayerNameLine::rewrite(c.before, "1Blood2Lust")) << c.what;
}

TEST(PlayerNameLine, TheLineCarriesTheGameFormOfTheFirst200Characters) {
  EXPECT_EQ(std::string("name=\x04"
                        "2vs\x05"
                        "3comp"),
            PlayerNameLine::lineFor("2~2vs3~3comp"));
  std::string entry = std::string(199, 'a') + "1b";
  // Here the code digit is the 200th character and still becomes its byte, while the "b" after it
  // is cut off.
  EXPECT_EQ("name=" + std::string(199, 'a') + "\x03", PlayerNameLine::lineFor(entry));
}

using UseName = TestDir;

// "username=Me" is the first line containing "name", so it is the one replaced; the later
// "name=Old" stays, and all line ends become CRLF.
TEST_F(UseName, WritesTheNameLineIntoWar2Ini) {
  std::string ini = put("WAR2.INI", "[Net]\nusername=Me\nname=Old\n\xe9=\xff\n");
  EXPECT_EQ(UseNameResult::Changed, writePlayerName(ini, "2~2vs3~3comp"));
  EXPECT_EQ("[Net]\r\nname=\x04"
            "2vs\x05"
            "3comp\r\nname=Old\r\n\xe9=\xff\r\n",
            content(ini));
}

TEST_F(UseName, AFileWithoutANameLineStaysAsItWas) {
  // Even a file holding only a line end comes back byte for byte, because nothing is written when
  // no line matches.
  const std::string cases[] = {"", "[Net]\nport=1", "\r\n"};
  for (const std::string &before : cases) {
    std::string ini = put("WAR2.INI", before);
    EXPECT_EQ(UseNameResult::NameLineNotFound, writePlayerName(ini, "1Blood2Lust"));
    EXPECT_EQ(before, content(ini));
  }
}

TEST_F(UseName, NoFileAtTheLocationIsReportedAsNotSet) {
  // A missing path and a folder both count as not set, and no file is created at the location.
  EXPECT_EQ(UseNameResult::FileNotSet, writePlayerName(path("unknown"), "1a"));
  EXPECT_EQ(UseNameResult::FileNotSet, writePlayerName(dir_.string(), "1a"));
  EXPECT_FALSE(std::filesystem::exists(path("unknown")));
}

// The error quotes the full path, and the file keeps its old line.
TEST_F(UseName, AFailedWriteThrowsNamingTheFileAndKeepsIt) {
  std::string ini = unsavable("name=Old\r\n");
  fixtures::FileModesBindRoot binding;
  try {
    writePlayerName(ini, "1Blood2Lust");
    FAIL() << "no error";
  } catch (const FileError &e) {
    EXPECT_EQ("Cannot create file \"" + ini + "\"", std::string(e.what()));
  }
  EXPECT_EQ("name=Old\r\n", content(ini));
}

// The symbolic link itself survives, and the new line lands in the file it points to.
TEST_F(UseName, WritingThroughALinkChangesTheLinkedFile) {
  std::string real = put("real.ini", "name=Old\n");
  std::filesystem::create_symlink(real, dir_ / "WAR2.INI");
  EXPECT_EQ(UseNameResult::Changed, writePlayerName(path("WAR2.INI"), "x"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "WAR2.INI"));
  EXPECT_EQ("name=x\r\n", content(real));
}

} // namespace
