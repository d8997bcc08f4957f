#include "huebadge_test.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace vcl;

namespace {

constexpr TColor Teal = RGB(0, 128, 128);
constexpr TColor Black = RGB(0, 0, 0);
constexpr TColor Yellow = RGB(255, 255, 0);
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Gray = RGB(192, 192, 192);
const TColor GlyphColours[] = {Yellow, Red, White, Gray, Black};

constexpr int PreviewWidth = 169;
constexpr int PreviewHeight = 41;
constexpr int Cells = 13;

class PreviewTest : public HuebadgeTest {
protected:
  // Starts the window with these names and double-clicks the entry at index.
  TForm1 *ShowPreview(const std::string &names, int index) {
    put("wc2names.txt", names);
    TForm1 *f = Start();
    user.DoubleClick(f->ListBox1, index);
    return f;
  }

  static TCanvas &canvas(TForm1 *f) { return f->Image1->Canvas(); }

  // How many pixels of each glyph colour the cell n (from 1) holds inside the border.
  static std::map<TColor, int> glyphPixels(TForm1 *f, int n) {
    std::map<TColor, int> count;
    const int right = std::min(12 * n + 12, PreviewWidth - 1);
    for (int y = 1; y < PreviewHeight - 1; ++y)
      for (int x = 12 * n; x < right; ++x)
        for (TColor c : GlyphColours)
          if (canvas(f).Pixel(x, y) == c)
            ++count[c];
    return count;
  }

  // Cell n shows glyph pixels of colour only.
  static void expectCell(TForm1 *f, int n, TColor colour) {
    SCOPED_TRACE(::testing::Message() << "cell " << n);
    std::map<TColor, int> count = glyphPixels(f, n);
    EXPECT_GT(count[colour], 0);
    count.erase(colour);
    EXPECT_TRUE(count.empty());
  }

  static void expectEmptyCell(TForm1 *f, int n) {
    SCOPED_TRACE(::testing::Message() << "cell " << n);
    EXPECT_TRUE(glyphPixels(f, n).empty());
  }
};

TEST_F(PreviewTest, CodesColourTheCellsAfterThem) {
  struct Case {
    std::string name;
    std::vector<TColor> cells; // colour of cells 1, 2, ...; the rest stay empty
  };
  const Case cases[] = {
      {"1Blood2Lust", {Red, Red, Red, Red, Red, White, White, White, White}},
      {"2~2vs3~3comp", {White, White, White, Gray, Gray, Gray, Gray, Gray}},
      {"Plain", {Yellow, Yellow, Yellow, Yellow, Yellow}},
      {"1ab1cd", {Red, Red, Red, Red}},
      {"4abc", {Black, Black, Black}},
      {"Ab1Cd~4", {Yellow, Yellow, Red, Red, Red}},
  };
  std::string names;
  for (const Case &c : cases)
    names += c.name + "\r\n";
  put("wc2names.txt", names);
  TForm1 *f = Start();
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.name);
    user.DoubleClick(f->ListBox1, i);
    for (int n = 1; n <= Cells; ++n) {
      if (n <= static_cast<int>(c.cells.size()))
        expectCell(f, n, c.cells[n - 1]);
      else
        expectEmptyCell(f, n);
    }
  }
}

TEST_F(PreviewTest, FieldIsTealWithAOnePixelBlackBorder) {
  TForm1 *f = ShowPreview("1Blood2Lust\r\n", 0);
  ASSERT_EQ(PreviewWidth, canvas(f).Width());
  ASSERT_EQ(PreviewHeight, canvas(f).Height());
  for (int x = 0; x < PreviewWidth; ++x) {
    EXPECT_EQ(Black, canvas(f).Pixel(x, 0)) << x;
    EXPECT_EQ(Black, canvas(f).Pixel(x, PreviewHeight - 1)) << x;
  }
  for (int y = 0; y < PreviewHeight; ++y) {
    EXPECT_EQ(Black, canvas(f).Pixel(0, y)) << y;
    EXPECT_EQ(Black, canvas(f).Pixel(PreviewWidth - 1, y)) << y;
  }
  // Above the characters, left of the first cell and right of the last drawn one.
  for (int x = 1; x < PreviewWidth - 1; ++x)
    for (int y = 1; y < 10; ++y)
      ASSERT_EQ(Teal, canvas(f).Pixel(x, y)) << x << "," << y;
  for (int x = 1; x < 12; ++x)
    for (int y = 1; y < PreviewHeight - 1; ++y)
      ASSERT_EQ(Teal, canvas(f).Pixel(x, y)) << x << "," << y;
  for (int x = 12 * 11; x < PreviewWidth - 1; ++x)
    for (int y = 1; y < PreviewHeight - 1; ++y)
      ASSERT_EQ(Teal, canvas(f).Pixel(x, y)) << x << "," << y;
}

TEST_F(PreviewTest, OnlyThirteenCellsAreDrawn) {
  // Thirteen red letters, then white ones from the 14th cell on ("T" starts at its cell's
  // left edge, which for the 14th cell is the border).
  TForm1 *f = ShowPreview("1" + std::string(13, 'W') + "2TTTT\r\n", 0);
  for (int n = 1; n <= Cells; ++n)
    expectCell(f, n, Red);
  for (int x = 0; x < PreviewWidth; ++x)
    for (int y = 0; y < PreviewHeight; ++y)
      ASSERT_NE(White, canvas(f).Pixel(x, y)) << x << "," << y;
  for (int y = 0; y < PreviewHeight; ++y)
    EXPECT_EQ(Black, canvas(f).Pixel(PreviewWidth - 1, y)) << y;
}

TEST_F(PreviewTest, ListChangesKeepTheLastPreview) {
  TForm1 *f = ShowPreview("1Blood2Lust\r\nx\r\n", 0);
  const QImage before = *canvas(f).Surface();
  user.Type(f->Edit1, "abc");
  user.Click(f->SpeedButton1);
  user.Select(f->ListBox1, 1);
  user.Click(f->SpeedButton2);
  user.Click(f->SpeedButton6);
  EXPECT_TRUE(before == *canvas(f).Surface());
}

// The whole window, grabbed (WAR2_GRAB_DIR keeps the picture for a look).
TEST_F(HuebadgeTest, TheWindowShowsWholeCaptions) {
  put("wc2names.txt", "1Blood2Lust\r\n2~2vs3~3comp\r\n");
  TForm1 *f = Start();
  user.DoubleClick(f->ListBox1, 0);
  const char *keep = std::getenv("WAR2_GRAB_DIR");
  EXPECT_TRUE(user.Grab(f, (keep ? std::string(keep) : dir().string()) + "/huebadge-Form1.png"));
  EXPECT_EQ(user.ClippedCaptions(f), std::vector<std::string>{});
}

} // namespace
