// 8-bit text compared the way the programs' file formats and switches need it: only the ASCII
// letters A to Z and a to z match without regard to case, every other byte as it is.
#pragma once

#include <algorithm>
#include <string_view>

namespace ascii {

constexpr char toLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return toLower(x) == toLower(y); });
}

} // namespace ascii
