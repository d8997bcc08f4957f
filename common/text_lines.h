// The lines of an 8-bit text: CR LF, LF and a lone CR end a line; the last line may have no
// end, and a line end after the last line starts no further line (an empty text has no lines).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace textlines {

// One line: offset of its text, length of its text, length of its line end (0, 1 or 2).
struct LineSpan {
  std::size_t begin;
  std::size_t length;
  std::size_t endLength;
  std::size_t next() const { return begin + length + endLength; }
};

std::vector<LineSpan> lineSpans(std::string_view text);
// The texts of the lines, without their ends.
std::vector<std::string> splitLines(std::string_view text);

} // namespace textlines
