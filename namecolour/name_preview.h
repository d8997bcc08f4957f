// What the preview of a list entry shows; the window only paints it.
//
//   image ImageWidth x ImageHeight, filled with FieldColour, a BorderWidth border in
//   BorderColour, font FontName bold FontPoints points; then for each cell of
//   previewCells(entry): the character at (x, y) in rgbOf(colour), drawn over the field.
//
// previewCells takes the entry's first ColorName::UsedLength characters and gives one cell per
// character that remains in the game's form of the name, in order: "~" and codes are not drawn,
// a code sets the colour of the cells after it, cells before the first code are Uncoded
// (yellow). Cell n (from 1) stands at x = CellStep * n, y = CellY. VisibleCells fit into the
// image; later cells are cut off at its right edge by the painting.
#pragma once

#include "namecolour/colour_name.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace namecolour {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb &, const Rgb &) = default;
};

namespace preview {
inline constexpr int ImageWidth = 169;
inline constexpr int ImageHeight = 41;
inline constexpr int CellStep = 12;
inline constexpr int CellY = 10;
inline constexpr int VisibleCells = 13;
inline constexpr int BorderWidth = 1;
inline constexpr Rgb FieldColour{0, 128, 128};
inline constexpr Rgb BorderColour{0, 0, 0};
inline constexpr std::string_view FontName = "MS Sans Serif";
inline constexpr int FontPoints = 7;
inline constexpr bool FontBold = true;
} // namespace preview

Rgb rgbOf(NameColour colour);

struct PreviewCell {
  char character;
  NameColour colour;
  int x;
  int y;
};

std::vector<PreviewCell> previewCells(std::string_view entry);

} // namespace namecolour
