/*
 * Checks how previewCells turns a name entry into coloured character cells and how rgbOf maps each
 * colour to RGB. The digits 1 to 4 set Red, White, Gray and Black for the characters after them.
 * Characters before any code are Uncoded, and a digit right after a tilde is drawn as a character.
 * drawn flattens the cells into their text, colours and x positions, and checks that every cell
 * lies at y 10.
 */
#include "namecolour/name_preview.h"

#include <gtest/gtest.h>

using namecolour::NameColour;
using namecolour::previewCells;
using namecolour::rgbOf;

namespace {

struct Drawn {
  std::string text;
  std::vector<NameColour> colours;
  std::vector<int> xs;
};

Drawn drawn(std::string_view entry) {
  Drawn d;
  for (const namecolour::PreviewCell &c : previewCells(entry)) {
    d.text += c.character;
    d.colours.push_back(c.colour);
    d.xs.push_back(c.x);
    EXPECT_EQ(10, c.y);
  }
  return d;
}

// In "ab3cd" the first two characters stay Uncoded because no code precedes them. "~~1x9" drops
// both tildes, draws the 1, and gives no colour to anything.
TEST(NamePreview, CellsCarryTheColourOfTheLastCodeBeforeThem) {
  constexpr NameColour R = NameColour::Red, W = NameColour::White, G = NameColour::Gray,
                       B = NameColour::Black, Y = NameColour::Uncoded;
  struct Case {
    const char *entry;
    const char *text;
    std::vector<NameColour> colours;
  };
  const Case cases[] = {
      {"1Blood2Lust", "BloodLust", {R, R, R, R, R, W, W, W, W}},
      {"2~2vs3~3comp", "2vs3comp", {W, W, W, G, G, G, G, G}},
      {"plain", "plain", {Y, Y, Y, Y, Y}},
      {"ab3cd", "abcd", {Y, Y, G, G}},
      {"1ab1cd", "abcd", {R, R, R, R}},
      {"4dark", "dark", {B, B, B, B}},
      {"~~1x9", "1x9", {Y, Y, Y}},
  };
  for (const Case &c : cases) {
    Drawn d = drawn(c.entry);
    EXPECT_EQ(c.text, d.text) << c.entry;
    EXPECT_EQ(c.colours, d.colours) << c.entry;
  }
}

// Cell i (from 0) sits at x 12 + 12·i. So cell 13 spans 156 to 168, still left of ImageWidth,
// while cell 14 starts at 168.
TEST(NamePreview, CellsStandTwelvePixelsApartFromX12) {
  Drawn d = drawn("1Blood2Lust");
  EXPECT_EQ((std::vector<int>{12, 24, 36, 48, 60, 72, 84, 96, 108}), d.xs);

  // Thirteen cells fit; the fourteenth starts at the image's last column.
  Drawn longName = drawn("abcdefghijklmnop");
  ASSERT_EQ(16u, longName.xs.size());
  EXPECT_LT(longName.xs[12] + 12, namecolour::preview::ImageWidth);
  EXPECT_EQ(168, longName.xs[13]);
}

TEST(NamePreview, OnlyTheFirst200CharactersAreDrawn) {
  // The leading code counts toward the 200: 198 'a' plus "x" fill characters 2 to 200. The "2" is
  // the 201st character, so it is never read and the last cell stays Red.
  Drawn d = drawn("1" + std::string(198, 'a') + "x2yz");
  EXPECT_EQ(std::string(198, 'a') + "x", d.text);
  EXPECT_EQ(NameColour::Red, d.colours.back());
}

TEST(NamePreview, ColoursAsRgb) {
  using namecolour::Rgb;
  EXPECT_EQ((Rgb{255, 255, 0}), rgbOf(NameColour::Uncoded));
  EXPECT_EQ((Rgb{255, 0, 0}), rgbOf(NameColour::Red));
  EXPECT_EQ((Rgb{255, 255, 255}), rgbOf(NameColour::White));
  EXPECT_EQ((Rgb{192, 192, 192}), rgbOf(NameColour::Gray));
  EXPECT_EQ((Rgb{0, 0, 0}), rgbOf(NameColour::Black));
}

} // namespace
