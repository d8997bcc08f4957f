/*
 * Parses an edit box's text into an int, falling back to Default on empty text, on any stray
 * character (a trailing space included), and on values out of range.
 */
#include "scenario/number_entry.h"

#include <cstdint>

namespace war2 {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
} // namespace

int Str2Int(std::string_view Text, int Default) {
  std::size_t i = 0;
  while (i < Text.size() && Text[i] == ' ')
    ++i;
  if (i == Text.size())
    return Default;
  if (Text[i] == '$') {
    ++i;
    if (i == Text.size())
      return Default;
    std::uint32_t value = 0;
    int significant = 0;
    for (; i < Text.size(); ++i) {
      int d = hexDigit(Text[i]);
      if (d < 0)
        return Default;
      // Leading zeros are not counted: "$0000000001" has one significant digit, and a ninth
      // significant digit refuses the text.
      if (significant > 0 || d != 0)
        ++significant;
      if (significant > 8)
        return Default;
      value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    // The 32-bit pattern converts as is, so "$FFFFFFFF" gives -1.
    return static_cast<int>(value);
  }
  bool negative = false;
  if (Text[i] == '+' || Text[i] == '-') {
    negative = Text[i] == '-';
    ++i;
  }
  if (i == Text.size())
    return Default;
  std::int64_t value = 0;
  for (; i < Text.size(); ++i) {
    char c = Text[i];
    if (c < '0' || c > '9')
      return Default;
    value = value * 10 + (c - '0');
    // 2147483648 is let through so that "-2147483648" parses; without a minus sign it is refused
    // below.
    if (value > 2147483648LL)
      return Default;
  }
  if (negative)
    value = -value;
  if (value > 2147483647LL)
    return Default;
  return static_cast<int>(value);
}

} // namespace war2
