/*
 * Rewrites WAR2.INI for Use Name: writePlayerName checks that the file exists and reads it whole,
 * rewrite swaps the first line containing the mark, and the file is replaced only when such a line
 * was found.
 */
#include "namecolour/player_name_line.h"

#include "common/file_io.h"
#include "namecolour/colour_name.h"
#include "namecolour/text_files.h"

namespace namecolour {

std::optional<std::size_t> PlayerNameLine::find(const std::vector<std::string> &lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(Mark) != std::string::npos)
      return i;
  return std::nullopt;
}

std::string PlayerNameLine::lineFor(std::string_view entry) {
  return std::string(Mark) + ColorName(entry).used().gameForm();
}

std::optional<std::string> PlayerNameLine::rewrite(std::string_view war2Ini,
                                                   std::string_view entry) {
  std::vector<std::string> lines = splitLines(war2Ini);
  std::optional<std::size_t> at = find(lines);
  if (!at)
    return std::nullopt;
  // Only that line changes, yet an LF-only file still comes back with CR LF on every line.
  lines[*at] = lineFor(entry);
  return joinLinesCrLf(lines);
}

UseNameResult writePlayerName(const std::string &war2IniPath, std::string_view entry) {
  if (!fileExists(war2IniPath))
    return UseNameResult::FileNotSet;
  std::optional<std::string> text = fileio::readText(war2IniPath, TextFileSizeLimit);
  if (!text)
    throw FileError::cannotOpen(war2IniPath);
  std::optional<std::string> rewritten = PlayerNameLine::rewrite(*text, entry);
  // Returning before replaceText leaves the file untouched when no name line exists.
  if (!rewritten)
    return UseNameResult::NameLineNotFound;
  replaceText(war2IniPath, *rewritten);
  return UseNameResult::Changed;
}

} // namespace namecolour
