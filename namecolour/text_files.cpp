/*
 * Shared helpers of the model's file classes; each failure is turned into a FileError whose
 * message and path() name the file.
 */
#include "namecolour/text_files.h"

#include "common/file_io.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace fs = std::filesystem;

namespace namecolour {

FileError FileError::cannotCreate(const std::string &path) {
  return FileError("Cannot create file \"" + path + "\"", path);
}

FileError FileError::cannotOpen(const std::string &path) {
  return FileError("Cannot open file \"" + path + "\"", path);
}

FileError FileError::leftUnread(const std::string &path) {
  return FileError("Cannot write file \"" + path + "\": it could not be read and is left as it is",
                   path);
}

std::string joinLinesCrLf(const std::vector<std::string> &lines) {
  // Every line, the last included, gets CR LF; an empty list gives an empty string.
  std::string text;
  for (const std::string &line : lines)
    text.append(line).append("\r\n");
  return text;
}

bool fileExists(const std::string &path) {
  std::error_code ec;
  // A path whose status cannot be read counts as missing, since the error_code overloads give
  // false.
  return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

void replaceText(const std::string &path, std::string_view text) {
  if (!fileio::writeTextReplacing(path, text))
    throw FileError::cannotCreate(path);
}

std::string programFilePath(std::string_view programFile, std::string_view name) {
  // Only '/' separates; "prog" gives just "col.ini", "/a/prog" gives "/a/col.ini".
  std::size_t slash = programFile.rfind('/');
  std::string path(slash == std::string_view::npos ? std::string_view()
                                                   : programFile.substr(0, slash + 1));
  path += name;
  return path;
}

} // namespace namecolour
