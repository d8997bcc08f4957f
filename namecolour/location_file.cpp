/*
 * Each call opens col.ini afresh: createIfMissing writes the template only where exists() finds no
 * file, and location and setLocation read and write through inifile, keeping no state between
 * calls.
 */
#include "namecolour/location_file.h"

#include "namecolour/text_files.h"
#include "platform/inifile/inifile.h"

namespace namecolour {

bool LocationFile::exists() const {
  return fileExists(path_);
}

bool LocationFile::createIfMissing() const {
  if (exists())
    return false;
  std::string text;
  for (std::string_view line : TemplateLines)
    text.append(line).append("\r\n");
  replaceText(path_, text);
  return true;
}

std::string LocationFile::location() const {
  std::string value = inifile::IniFile(path_).readString(Section, Key, Unknown);
  // A 250-character value comes back as its first 200.
  if (value.size() > MaxLength)
    value.resize(MaxLength);
  return value;
}

void LocationFile::setLocation(std::string_view war2Ini) const {
  inifile::IniFile(path_).writeString(Section, Key, war2Ini);
}

} // namespace namecolour
