/*
 * Turns box texts and locations into the strings that are shown.
 */
#include "namecolour/texts.h"

namespace namecolour {

std::string boxText(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // ++i consumes the pair's second "~"; a trailing lone "~" still breaks: "a~~b~" gives "a~b\n".
    if (text[i] != '~')
      s += text[i];
    else if (i + 1 < text.size() && text[i + 1] == '~')
      s += text[++i];
    else
      s += '\n';
  }
  return s;
}

std::string locationCaption(std::string_view location) {
  std::string s = "WAR2.INI Location [";
  s += location;
  s += "]";
  return s;
}

} // namespace namecolour
