/*
 * Finds the temporary folder, and creates and deletes uniquely named files with POSIX calls.
 */
#include "platform/tempfiles/tempfiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

namespace tempfiles {

namespace fs = std::filesystem;

std::optional<std::string> tempPath() {
  const char *env = std::getenv("TMPDIR");
  std::string folder = (env != nullptr && *env != '\0') ? env : "/tmp";
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return std::nullopt;
  return folder;
}

std::optional<std::string> createTempFile(const std::string &folder, const std::string &prefix) {
  static constexpr char suffix[] = ".tmp";
  std::string pattern = (fs::path(folder) / (prefix + "XXXXXX" + suffix)).string();
  // mkstemps rewrites the six X's in place, just before the 4-character ".tmp" suffix, and creates
  // the file exclusively, so pattern becomes the new file's path, e.g. prefix "col" gives col plus
  // six characters plus .tmp.
  int fd = ::mkstemps(pattern.data(), static_cast<int>(sizeof suffix - 1));
  if (fd < 0)
    return std::nullopt;
  ::close(fd);
  return pattern;
}

bool deleteFile(const std::string &path) {
  return ::unlink(path.c_str()) == 0;
}

} // namespace tempfiles
