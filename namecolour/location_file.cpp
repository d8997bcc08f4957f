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
  for (std::string_view line : kTemplateLines)
    text.append(line).append("\r\n");
  replaceText(path_, text);
  return true;
}

std::string LocationFile::location() const {
  std::string value = inifile::IniFile(path_).readString(kSection, kKey, kUnknown);
  if (value.size() > kMaxLength)
    value.resize(kMaxLength);
  return value;
}

void LocationFile::setLocation(std::string_view war2Ini) const {
  inifile::IniFile(path_).writeString(kSection, kKey, war2Ini);
}

} // namespace namecolour
