// Any WAR2.INI text and any list entry: the rewrite keeps the number of lines, ends every line
// with CR LF and puts the name line first among the lines containing "name="; the preview
// draws exactly the characters of the game's form that are not colour bytes.
#include "namecolour/colour_name.h"
#include "namecolour/name_preview.h"
#include "namecolour/player_name_line.h"
#include "namecolour/text_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace namecolour;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  std::size_t cut = std::min<std::size_t>(input.find('\0'), input.size());
  std::string entry = input.substr(0, std::min<std::size_t>(cut, 300));
  std::string ini = cut < input.size() ? input.substr(cut + 1) : std::string();
  // A list entry is one line.
  std::erase_if(entry, [](char c) { return c == '\r' || c == '\n'; });

  std::vector<std::string> before = splitLines(ini);
  std::optional<std::string> after = PlayerNameLine::rewrite(ini, entry);
  if (after.has_value() != PlayerNameLine::find(before).has_value())
    std::abort();
  if (after) {
    std::vector<std::string> lines = splitLines(*after);
    if (lines.size() != before.size() || joinLinesCrLf(lines) != *after)
      std::abort();
    if (lines[*PlayerNameLine::find(before)] != PlayerNameLine::lineFor(entry))
      std::abort();
  }

  ColorName name = ColorName(entry).used();
  if (std::none_of(entry.begin(), entry.end(), [](char c) { return c >= 3 && c <= 6; })) {
    std::string plain = name.gameForm();
    std::erase_if(plain, [](char c) { return c >= 3 && c <= 6; });
    std::string drawn;
    for (const PreviewCell &cell : previewCells(entry))
      drawn += cell.character;
    if (drawn != plain)
      std::abort();
  }
  (void)name.refusals();
  return 0;
}
