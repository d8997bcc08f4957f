#include "common/file_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

std::optional<std::vector<std::uint8_t>> readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  return data;
}

bool canOpenForReading(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in) && !std::filesystem::is_directory(path);
}

bool writeAllReplacing(const std::string &path, std::span<const std::uint8_t> data) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path dir = target.parent_path();
  std::string pattern = ((dir.empty() ? fs::path(".") : dir) / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0)
    return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0)
    ok = false;
  // Keep the permissions of a file that is being replaced.
  struct stat st {};
  if (ok && ::stat(path.c_str(), &st) == 0)
    ::fchmod(fd, st.st_mode & 07777);
  else if (ok)
    ::fchmod(fd, 0644);
  if (::close(fd) != 0)
    ok = false;
  if (ok && std::rename(pattern.c_str(), path.c_str()) != 0)
    ok = false;
  if (!ok)
    std::remove(pattern.c_str());
  return ok;
}

} // namespace fileio
