// col.ini beside the program: where WAR2.INI lies, as "warloc" of the section "[WARII]"; its
// value is a full path or "unknown".
//
//   LocationFile loc(programFilePath(programFile, LocationFile::FileName));
//   loc.createIfMissing();            // from TemplateLines; throws FileError
//   std::string where = loc.location(); // "unknown" when not set; at most MaxLength characters
//   loc.setLocation(chosenPath);      // throws inifile::WriteError; other content of the file
//   stays
//
// setLocation throws before anything changes, so the window updates the shown location only
// after it returned. The file is read and written through inifile, so the section and the key are
// found without regard to case and every other line stays as it was.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace namecolour {

class LocationFile {
public:
  static constexpr std::string_view FileName = "col.ini";
  static constexpr std::string_view Section = "WARII";
  static constexpr std::string_view Key = "warloc";
  static constexpr std::string_view Unknown = "unknown";
  static constexpr std::array<std::string_view, 2> TemplateLines{"[WARII]", "warloc=unknown"};
  static constexpr std::size_t MaxLength = 200;

  explicit LocationFile(std::string path) : path_(std::move(path)) {}

  const std::string &path() const { return path_; }
  bool exists() const;
  // Writes the template lines, each ended by CR LF, when no file exists; true when it did.
  bool createIfMissing() const;
  std::string location() const;
  void setLocation(std::string_view war2Ini) const;

private:
  std::string path_;
};

} // namespace namecolour
