/*
 * Maps colours to RGB and walks an entry's used text once, carrying the current colour into each
 * drawn cell.
 */
#include "namecolour/name_preview.h"

namespace namecolour {

Rgb rgbOf(NameColour colour) {
  switch (colour) {
  case NameColour::Red:
    return {255, 0, 0};
  case NameColour::White:
    return {255, 255, 255};
  case NameColour::Gray:
    return {192, 192, 192};
  case NameColour::Black:
    return {0, 0, 0};
  case NameColour::Uncoded:
    break;
  }
  // Uncoded and any unlisted value give yellow.
  return {255, 255, 0};
}

std::vector<PreviewCell> previewCells(std::string_view entry) {
  ColorName name = ColorName(entry).used();
  const std::string &text = name.text();
  std::vector<PreviewCell> cells;
  NameColour colour = NameColour::Uncoded;
  int n = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ColorName::PlainMark)
      continue;
    if (std::optional<NameColour> code = name.codeAt(i)) {
      colour = *code;
      continue;
    }
    // n counts drawn cells only, so skipped marks and codes leave no gap; the third drawn
    // character stands at x = 36.
    cells.push_back({text[i], colour, preview::CellStep * n, preview::CellY});
    ++n;
  }
  return cells;
}

} // namespace namecolour
