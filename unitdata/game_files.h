// Files of the game's folder, found without regard to letter case.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace statwright {

// The path of folder/parts..., each part matched exactly or else by ASCII letters in any case;
// where no entry matches, the rest is joined as given (a path that does not exist).
std::string gameFilePath(const std::string &folder, std::initializer_list<std::string_view> parts);

// The folder of a chosen file, without a trailing separator.
std::string folderOf(const std::string &file);

} // namespace statwright
