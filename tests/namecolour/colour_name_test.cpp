/*
 * Checks how a typed name is read. In the game's form, a digit 1 to 4 becomes a colour byte and
 * tildes are dropped. check() counts the characters that matter and finds the last colour code
 * among the first 25 characters. The refusal boxes come in a fixed order, the name is cut to 200
 * characters, and boxText shows tildes as line breaks.
 */
#include "namecolour/colour_name.h"
#include "namecolour/texts.h"

#include <gtest/gtest.h>

using namecolour::BoxMessage;
using namecolour::ColorName;
using namecolour::NameColour;
namespace msg = namecolour::msg;

namespace {

// One typed name and the exact bytes its game form must be.
struct GameFormCase {
  const char *typed;
  std::string game;
};

TEST(ColorName, GameFormTurnsCodesIntoColourBytesAndDropsTildes) {
  // Codes 1 to 4 become bytes 3 to 6, for example "4" gives 0x06. Every tilde is dropped, and a
  // digit right after a tilde stays a digit, so "~~1" gives "1". Other digits and bytes above 127
  // pass unchanged.
  const GameFormCase cases[] = {
      {"1Blood2Lust", std::string("\x03"
                                  "Blood"
                                  "\x04"
                                  "Lust")},
      {"2~2vs3~3comp", std::string("\x04"
                                   "2vs"
                                   "\x05"
                                   "3comp")},
      {"1a2b3c4d", std::string("\x03"
                               "a"
                               "\x04"
                               "b"
                               "\x05"
                               "c"
                               "\x06"
                               "d")},
      {"4first", std::string("\x06"
                             "first")},
      {"a5b6c7d8e9f0", "a5b6c7d8e9f0"},
      {"~1~2~3~4", "1234"},
      {"~~1", "1"},
      {"1~", std::string("\x03")},
      {"~a~", "a"},
      {"11", std::string("\x03\x03")},
      {"no codes", "no codes"},
      {"\xe9l\xe8ve2\xff", std::string("\xe9l\xe8ve\x04\xff")},
      {"", ""},
  };
  for (const GameFormCase &c : cases)
    EXPECT_EQ(c.game, ColorName(c.typed).gameForm()) << c.typed;
}

TEST(ColorName, ACodeIsADigitOneToFourNotDirectlyAfterATilde) {
  // In "1a~2b5~c3", only index 0 ('1', Red) and index 8 ('3', Gray) are codes. The '2' follows a
  // tilde and '5' is no code, and an index past the end gives no code.
  ColorName name("1a~2b5~c3");
  const std::optional<NameColour> expected[] = {NameColour::Red, std::nullopt, std::nullopt,
                                                std::nullopt,    std::nullopt, std::nullopt,
                                                std::nullopt,    std::nullopt, NameColour::Gray};
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(expected[i], name.codeAt(i)) << i;
  EXPECT_EQ(std::nullopt, name.codeAt(99));
}

struct CheckCase {
  std::string typed;
  std::size_t counted;
  std::optional<NameColour> lastCode;
  bool black;
  bool tooLong;
};

// counted leaves out tildes and anything past the 25th character, and tooLong means counted is
// over 11. With 23 tildes plus "a4", the '4' is the 25th character, so the last code is Black;
// with "ab4" it falls 26th and is not seen.
TEST(ColorName, CheckCountsAndFindsTheLastCodeInTheFirst25Characters) {
  const std::string tildes23(23, '~');
  const CheckCase cases[] = {
      {"1Blood2Lust", 11, NameColour::White, false, false},
      {"2~2vs3~3comp", 10, NameColour::Gray, false, false},
      {"abcdefghijk", 11, std::nullopt, false, false},
      {"abcdefghijkl", 12, std::nullopt, false, true},
      {"~1~2~3abcdefgh", 11, std::nullopt, false, false},
      {"1ab4cd", 6, NameColour::Black, true, false},
      {"4ab1cd", 6, NameColour::Red, false, false},
      {"ab~4", 3, std::nullopt, false, false},
      {"ab5", 3, std::nullopt, false, false},
      {"abcdefghijk4", 12, NameColour::Black, true, true},
      // Only the first 25 characters are looked at.
      {tildes23 + "a4", 2, NameColour::Black, true, false},
      {tildes23 + "ab4", 2, std::nullopt, false, false},
      {tildes23 + "abcdefghijklmnop", 2, std::nullopt, false, false},
      {std::string(13, 'a') + std::string(12, '~') + "bbbb", 13, std::nullopt, false, true},
      {"", 0, std::nullopt, false, false},
  };
  for (const CheckCase &c : cases) {
    ColorName::Check check = ColorName(c.typed).check();
    EXPECT_EQ(c.counted, check.counted) << c.typed;
    EXPECT_EQ(c.lastCode, check.lastCode) << c.typed;
    EXPECT_EQ(c.black, check.lastIsBlack()) << c.typed;
    EXPECT_EQ(c.tooLong, check.tooLong()) << c.typed;
  }
}

// Keeps only the captions, so the order of boxes can be compared at a glance.
std::vector<std::string_view> captions(const std::vector<BoxMessage> &boxes) {
  std::vector<std::string_view> out;
  for (const BoxMessage &b : boxes)
    out.push_back(b.caption);
  return out;
}

// When both refusals apply, the colour box comes before the name box, and an accepted name gives
// none.
TEST(ColorName, RefusalsComeColourBoxFirst) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(V{}, captions(ColorName("1Blood2Lust").refusals()));
  EXPECT_EQ(V{"Color Error"}, captions(ColorName("1ab4cd").refusals()));
  EXPECT_EQ(V{"Name Error"}, captions(ColorName("abcdefghijkl").refusals()));
  std::vector<BoxMessage> both = ColorName("abcdefghijk4").refusals();
  ASSERT_EQ(2u, both.size());
  EXPECT_EQ(msg::LastColourBlack.text, both[0].text);
  EXPECT_EQ(msg::NameTooLong.text, both[1].text);
}

// With 199 'a' then "12", the 200-character cut keeps "1" and drops "2", and the kept '1' still
// becomes 0x03.
TEST(ColorName, UsedKeepsTheFirst200Characters) {
  std::string entry = std::string(199, 'a') + "12";
  EXPECT_EQ(std::string(199, 'a') + "1", ColorName(entry).used().text());
  EXPECT_EQ(std::string(199, 'a') + "\x03", ColorName(entry).used().gameForm());
}

// A box shows "~" as a line break and "~~" as one "~".
TEST(BoxText, TildesBreakLinesAndADoubledOneIsShown) {
  // Tildes are read left to right in pairs, so "~~~" is one shown tilde and then a line break.
  const std::pair<const char *, const char *> cases[] = {
      {"a~b", "a\nb"}, {"a~~b", "a~b"}, {"~~~", "~\n"}, {"~~~~", "~~"}, {"a~", "a\n"}, {"", ""}};
  for (const auto &[text, shown] : cases)
    EXPECT_EQ(namecolour::boxText(text), shown) << text;
}

} // namespace
