/*
 * Finds paths in the game folder whatever the letter case on disk. Each part is tried exactly,
 * then by a case-insensitive scan of its folder. Once a part is missing, later parts are joined
 * unchecked. folderOf gives the folder of a chosen file.
 */
#include "unitdata/game_files.h"

#include "common/ascii.h"

#include <filesystem>

namespace statwright {

namespace fs = std::filesystem;

std::string gameFilePath(const std::string &folder, std::initializer_list<std::string_view> parts) {
  // An empty folder starts from the root.
  fs::path path(folder.empty() ? "/" : folder);
  bool found = true;
  for (std::string_view part : parts) {
    fs::path next = path / part;
    std::error_code ec;
    if (found && !fs::exists(next, ec)) {
      found = false;
      for (const auto &entry : fs::directory_iterator(path, ec)) {
        if (ascii::equalsIgnoringCase(entry.path().filename().string(), part)) {
          next = entry.path();
          found = true;
          break;
        }
      }
    }
    path = next;
  }
  return path.string();
}

std::string folderOf(const std::string &file) {
  std::string folder = fs::path(file).parent_path().string();
  // Keeps a lone "/" so the root stays a path.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder;
}

} // namespace statwright
