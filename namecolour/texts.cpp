#include "namecolour/texts.h"

#include <algorithm>

namespace namecolour {

std::string boxText(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '~', '\n');
  return s;
}

std::string locationCaption(std::string_view location) {
  std::string s = "WAR2.INI Location [";
  s += location;
  s += "]";
  return s;
}

} // namespace namecolour
