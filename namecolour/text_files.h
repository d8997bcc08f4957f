// Whole-file text access for Huebadge's files. Text is 8-bit: bytes are read and written as
// they are, never re-encoded.
//
// splitLines: the lines of common/text_lines.h. joinLinesCrLf ends every line with CR LF.
// replaceText writes a new file beside the target and renames it over the target only when
// every byte was written, so a failed write leaves the file as it was and throws
// FileError::cannotCreate; through a symbolic link the linked file is replaced, the link stays.
// programFilePath: the folder of the program's own file (up to and including its last "/")
// followed by name.
#pragma once

#include "common/text_lines.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace namecolour {

// The largest col.ini, wc2names.txt or WAR2.INI read: far above any such file.
inline constexpr std::uint64_t TextFileSizeLimit = 16 << 20;

class FileError : public std::runtime_error {
public:
  static FileError cannotCreate(const std::string &path);
  static FileError cannotOpen(const std::string &path);
  // A file that could not be read is not written over.
  static FileError leftUnread(const std::string &path);
  const std::string &path() const { return path_; }

private:
  FileError(const std::string &message, const std::string &path)
      : std::runtime_error(message), path_(path) {}
  std::string path_;
};

using textlines::splitLines;
std::string joinLinesCrLf(const std::vector<std::string> &lines);

// A file, not a folder, of that name exists.
bool fileExists(const std::string &path);
void replaceText(const std::string &path, std::string_view text);

std::string programFilePath(std::string_view programFile, std::string_view name);

} // namespace namecolour
