// Private-profile access to one INI file.
//
//   inifile::IniFile ini("/path/col.ini");
//   std::string where = ini.readString("WARII", "warloc", "unknown");
//   ini.writeString("WARII", "warloc", "/games/war2/WAR2.INI"); // throws inifile::WriteError
//
// A section starts at a line "[name]"; an entry is a line "key=value" inside a section.
// Section names and keys are matched without regard to ASCII letter case, blanks around them
// ignored; the first matching section and the first matching key in it are used.
//
// readString: the value with blanks around it removed and one pair of enclosing quotes
// (" or ') dropped; the default when the file, the section or the key is missing.
//
// writeString: a key that exists gets its new value in place (the text up to and including "="
// is kept); a missing key is added after the last non-blank line of its section; a missing
// section is added, with the key, at the end of the file; a missing file is created. Added lines
// end with CR LF. Every other line and byte of the file stays as it was, and text is 8-bit:
// bytes are written as given, never re-encoded. The file is replaced only when the new content
// has been written completely; on failure WriteError ("Unable to write to <path>") is thrown and
// the file stays as it was.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace inifile {

class WriteError : public std::runtime_error {
public:
  explicit WriteError(const std::string &path);
  const std::string &path() const { return path_; }

private:
  std::string path_;
};

// The same rules on a file's whole text: the value of a key, or nothing when it is missing;
// and the text with the key set.
std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key);
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

class IniFile {
public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string &fileName() const { return path_; }

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  void writeString(std::string_view section, std::string_view key, std::string_view value);

private:
  std::string path_;
};

} // namespace inifile
