// wc2names.txt beside the program: the name list, one name per line exactly as typed (codes
// and "~" included), every line ended by CR LF.
//
//   NameListFile file(programFilePath(programFile, NameListFile::FileName));
//   if (file.exists()) names = file.read();   // at start-up
//   file.write(names);                         // after Add, Remove, Edit Name; throws FileError
//
// read() splits on CR LF, LF and a lone CR (see splitLines) and gives no names for a missing
// file; one that exists but cannot be read (no regular file, above TextFileSizeLimit, no
// permission) throws FileError::cannotOpen. write() replaces the file whole; on failure it
// throws FileError::cannotCreate naming the file and the file stays as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace namecolour {

class NameListFile {
public:
  static constexpr std::string_view FileName = "wc2names.txt";

  explicit NameListFile(std::string path) : path_(std::move(path)) {}

  const std::string &path() const { return path_; }
  bool exists() const;
  std::vector<std::string> read() const;
  void write(const std::vector<std::string> &names) const;

private:
  std::string path_;
};

} // namespace namecolour
