/*
 * Reads and writes wc2names.txt whole; every call goes to the file and nothing is cached.
 */
#include "namecolour/name_list_file.h"

#include "common/file_io.h"
#include "namecolour/text_files.h"

namespace namecolour {

bool NameListFile::exists() const {
  return fileExists(path_);
}

std::vector<std::string> NameListFile::read() const {
  if (!exists())
    return {};
  std::optional<std::string> text = fileio::readText(path_, TextFileSizeLimit);
  // An existing file that readText cannot read throws, so it is never taken for an empty list.
  if (!text)
    throw FileError::cannotOpen(path_);
  return splitLines(*text);
}

void NameListFile::write(const std::vector<std::string> &names) const {
  replaceText(path_, joinLinesCrLf(names));
}

} // namespace namecolour
