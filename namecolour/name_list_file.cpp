#include "namecolour/name_list_file.h"

#include "common/file_io.h"
#include "namecolour/text_files.h"

namespace namecolour {

bool NameListFile::exists() const {
  return fileExists(path_);
}

std::vector<std::string> NameListFile::read() const {
  return splitLines(fileio::readText(path_).value_or(std::string()));
}

void NameListFile::write(const std::vector<std::string> &names) const {
  replaceText(path_, joinLinesCrLf(names));
}

} // namespace namecolour
