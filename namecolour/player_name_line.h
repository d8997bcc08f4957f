// The player name line of WAR2.INI and the Use Name rewrite.
//
// The player name line is the first line, counted from the top, that contains "name="
// anywhere (letter case as written, any section; so an earlier "username=" line is the one
// taken). Use Name replaces that whole line by "name=" followed by the game's form of the
// list entry's first ColorName::UsedLength characters and writes every line back with CR LF.
//
//   switch (writePlayerName(edit2Text, selectedEntry)) {   // throws FileError
//   case UseNameResult::FileNotSet:       show msg::FileNotSet; break;
//   case UseNameResult::NameLineNotFound: show msg::NameLineNotFound; break; // file untouched
//   case UseNameResult::Changed:          show msg::NameChanged; break;
//   }
//
// The file is split into lines at CR LF, LF and a lone CR; every other line comes back byte for
// byte. It is replaced only when the new content has been written completely: a failed write
// throws FileError::cannotCreate naming the file and leaves it as it was; an existing file that
// cannot be read throws FileError::cannotOpen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace namecolour {

struct PlayerNameLine {
  static constexpr std::string_view Mark = "name=";

  static std::optional<std::size_t> find(const std::vector<std::string> &lines);
  // "name=" + the game's form of the entry's first ColorName::UsedLength characters.
  static std::string lineFor(std::string_view entry);
  // The whole new text of WAR2.INI, or nothing when no line contains "name=".
  static std::optional<std::string> rewrite(std::string_view war2Ini, std::string_view entry);
};

enum class UseNameResult { Changed, FileNotSet, NameLineNotFound };

UseNameResult writePlayerName(const std::string &war2IniPath, std::string_view entry);

} // namespace namecolour
