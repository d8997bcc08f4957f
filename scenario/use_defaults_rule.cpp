/*
 * Decides the UseDefaults word from the share of zero bytes in a section's tables; every decision
 * goes through tablesFull, so changing FullTablesZeroPercent moves all of them together.
 */
#include "scenario/use_defaults_rule.h"

#include <algorithm>

namespace war2 {

bool tablesFull(UseDefaultsSection s, le::ConstBytes tables) {
  const auto zeros = static_cast<std::size_t>(std::ranges::count(tables, std::uint8_t{0}));
  // Multiplying both sides keeps the test in whole numbers; empty tables count as full, since 0 <=
  // 0.
  return zeros * 100 <= tables.size() * FullTablesZeroPercent(s);
}

bool tablesAllZero(le::ConstBytes tables) {
  return std::ranges::all_of(tables, [](std::uint8_t b) { return b == 0; });
}

bool isDefaultDataSection(UseDefaultsSection s, std::uint16_t word, le::ConstBytes tables) {
  return word != 0 && !tablesFull(s, tables);
}

std::uint16_t savedUseDefaults(UseDefaultsSection s, std::uint16_t word, bool keepWord,
                               bool changed, le::ConstBytes tables) {
  if (!changed)
    return word;
  if (word == 0)
    return tablesAllZero(tables) ? 1 : 0;
  return keepWord || !tablesFull(s, tables) ? word : 0;
}

std::uint16_t takenUseDefaults(UseDefaultsSection s, std::uint16_t fileWord,
                               le::ConstBytes tables) {
  // A set file word is returned unchanged, so a value other than 1 passes through as it came.
  if (fileWord != 0)
    return fileWord;
  return tablesFull(s, tables) ? 0 : 1;
}

} // namespace war2
