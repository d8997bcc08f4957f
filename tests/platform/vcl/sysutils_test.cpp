/*
 * Checks the integer, float, shortcut and file name helpers against fixed tables of input and
 * expected output. Each table is walked in a loop that streams the input into the failure message,
 * so a failing case names itself.
 */
#include <gtest/gtest.h>

#include "platform/vcl/sysutils.h"

using namespace vcl;

namespace {

TEST(SysUtilsTest, StrToIntFollowsTheClassLibrarysRules) {
  // A leading $ reads hexadecimal as 32 bits, so $ffffffff wraps to -1; decimal text must fit the
  // signed 32-bit range.
  const std::pair<const char *, std::int32_t> good[] = {{"12", 12},
                                                        {"  12", 12},
                                                        {"+5", 5},
                                                        {"-1", -1},
                                                        {"$1F", 31},
                                                        {"$ffffffff", -1},
                                                        {"-$10", -16},
                                                        {"2147483647", 2147483647},
                                                        {"-2147483648", INT32_MIN}};
  for (const auto &[text, value] : good)
    EXPECT_EQ(StrToInt(text), value) << text;
  // Leading spaces are accepted, but a trailing space, a tab, a lone sign or $, a fraction or a
  // value past 32 bits fails, and StrToIntDef then returns the default 7.
  for (const char *bad : {"", "   ", "12 ", "12a", "+", "-", "$", "+$", "$1FFFFFFFF", "2147483648",
                          "-2147483649", "1.5", "\t1"}) {
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    EXPECT_EQ(StrToIntDef(bad, 7), 7) << bad;
  }
  try {
    StrToInt("12a");
  } catch (const EConvertError &e) {
    // The message quotes the rejected text.
    EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
  }
}

TEST(SysUtilsTest, StrToFloat) {
  EXPECT_DOUBLE_EQ(StrToFloat("1.00"), 1.0);
  EXPECT_DOUBLE_EQ(StrToFloat(" 1.25 "), 1.25);
  try {
    StrToFloat("v1.0");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError &e) {
    EXPECT_STREQ(e.what(), "'v1.0' is not a valid floating point value");
  }
}

TEST(SysUtilsTest, ShortCutsReadAndWriteAsMenusShowThem) {
  // A shortcut is the key code combined with scCtrl or scShift, and the text form writes modifiers
  // before the key name.
  const std::pair<const char *, TShortCut> cases[] = {
      {"Ctrl+O", static_cast<TShortCut>(scCtrl | 'O')},
      {"Ctrl+Ins", static_cast<TShortCut>(scCtrl | VK_INSERT)},
      {"Shift+Ins", static_cast<TShortCut>(scShift | VK_INSERT)},
      {"Del", VK_DELETE},
      {"F1", VK_F1},
      {"F10", VK_F10},
      {"Shift+F10", static_cast<TShortCut>(scShift | VK_F10)}};
  for (const auto &[text, sc] : cases) {
    EXPECT_EQ(TextToShortCut(text), sc) << text;
    EXPECT_EQ(ShortCutToText(sc), text);
  }
  EXPECT_EQ(ShortCut('O', ssCtrl), TextToShortCut("Ctrl+O"));
  // An unknown modifier or a function key past F12 gives 0.
  EXPECT_EQ(TextToShortCut("Hyper+X"), 0);
  EXPECT_EQ(TextToShortCut("F13"), 0);
}

TEST(SysUtilsTest, FileNameParts) {
  EXPECT_EQ(ExtractFilePath("/a/b/c.pud"), "/a/b/");
  EXPECT_EQ(ExtractFileName("/a/b/c.pud"), "c.pud");
  // The dot in a directory name does not count as an extension.
  EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
  EXPECT_EQ(ChangeFileExt("/a/Ranksmith.exe", ".DAT"), "/a/Ranksmith.DAT");
  EXPECT_TRUE(SameText("-tesseraplugin", "-TesseraPlugIn"));
}

} // namespace
