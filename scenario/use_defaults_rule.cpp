#include "scenario/use_defaults_rule.h"

#include <algorithm>

namespace war2 {

bool tablesAllZero(le::ConstBytes tables) {
  return std::all_of(tables.begin(), tables.end(), [](std::uint8_t b) { return b == 0; });
}

bool isDefaultDataSection(std::uint16_t word, le::ConstBytes tables) {
  return word != 0 && tablesAllZero(tables);
}

std::uint16_t savedUseDefaults(std::uint16_t word, bool keepWord, bool changed,
                               le::ConstBytes tables) {
  if (!changed)
    return word;
  if (tablesAllZero(tables))
    return word != 0 ? word : 1;
  return keepWord ? word : 0;
}

std::uint16_t takenUseDefaults(std::uint16_t fileWord, le::ConstBytes tables) {
  if (fileWord != 0)
    return fileWord;
  return tablesAllZero(tables) ? 1 : 0;
}

} // namespace war2
