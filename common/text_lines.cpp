/*
 * Splits an 8-bit text into line spans by searching from each line's start for the next CR or LF,
 * counting CR LF as one two-byte end. splitLines copies each span's text without its end.
 */
#include "common/text_lines.h"

namespace textlines {

std::vector<LineSpan> lineSpans(std::string_view text) {
  std::vector<LineSpan> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t e = text.find_first_of("\r\n", pos);
    if (e == std::string_view::npos) {
      lines.push_back({pos, text.size() - pos, 0});
      break;
    }
    // A CR at the very end of the text is a one-byte end: "a\r" gives the single span {0, 1, 1},
    // and "a\r\nb" gives {0, 1, 2} and {3, 1, 0}.
    const std::size_t endLength =
        (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ? 2 : 1;
    lines.push_back({pos, e - pos, endLength});
    pos = e + endLength;
  }
  return lines;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const LineSpan &line : lineSpans(text))
    lines.emplace_back(text.substr(line.begin, line.length));
  return lines;
}

} // namespace textlines
