/*
 * Reads version numbers as plain decimals and compares the one a release notice announces with the
 * program's own. Parsing, picking the reply's line and comparing are separate steps that a caller
 * chains.
 */
#include "unitdata/release_version.h"

#include <charconv>
#include <cmath>

namespace release {

std::optional<double> parseVersion(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  // std::from_chars rejects a leading plus sign, so one is dropped first, but not when a minus
  // follows, so "+-1" still fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-')
    text.remove_prefix(1);
  if (text.empty())
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must reach the text's end, so "1.01x" gives nothing rather than 1.01.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<double> announcedVersion(const std::vector<std::string> &replyLines) {
  if (replyLines.size() < 3)
    return std::nullopt;
  return parseVersion(replyLines[2]);
}

bool isNewerThanProgram(double announced) {
  return announced > *parseVersion(ProgramVersion);
}

} // namespace release
