// The program's own version and the newest version a release notice names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view ProgramVersion = "1.00";

namespace release {

// A version written as a decimal number with a full stop ("1.01", " 0.99 "),
// whatever the user's number settings; blanks around it are allowed. Nothing
// when the text is no finite number.
std::optional<double> parseVersion(std::string_view text);

// The version a finger reply announces: its third line. Nothing when the reply
// has fewer lines or that line is no number.
std::optional<double> announcedVersion(const std::vector<std::string> &replyLines);

// True when `announced` is later than the program's own version.
bool isNewerThanProgram(double announced);

} // namespace release
