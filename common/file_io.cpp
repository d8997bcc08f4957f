/*
 * Reads whole files into memory and saves whole files by writing a temporary file beside the
 * target, flushing it and renaming it over the target. Reads refuse directories and return nothing
 * on failure. A save resolves a symbolic link first, gives the temporary file the target's
 * permission bits, and removes the temporary file on any failure, leaving the target as it was.
 */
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
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  // Reaching the end of the file sets only eof and fail, so only bad counts as a read error.
  if (in.bad())
    return std::nullopt;
  return data;
}

std::optional<std::string> readText(const std::string &path) {
  auto data = readAll(path);
  if (!data)
    return std::nullopt;
  return std::string(data->begin(), data->end());
}

bool canOpenForReading(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in) && !std::filesystem::is_directory(path);
}

bool writeAllReplacing(const std::string &path, std::span<const std::uint8_t> data) {
  namespace fs = std::filesystem;
  fs::path target(path);
  // A link is followed, so that the file it names is replaced and the link stays.
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    // weakly_canonical resolves the whole chain of links even when the final file does not exist
    // yet.
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec)
      return false;
    target = resolved;
  }
  const std::string targetPath = target.string();
  fs::path dir = target.parent_path();
  // The temporary file sits in the target's own folder so the rename stays on one filesystem. For
  // example, "maps/a.pud" gives "maps/.a.pud.XXXXXX", and a bare "a.pud" gives "./.a.pud.XXXXXX".
  std::string pattern =
      ((dir.empty() ? fs::path(".") : dir) / ("." + target.filename().string() + ".XXXXXX"))
          .string();
  int fd = mkstemp(pattern.data());
  if (fd < 0)
    return false;
  bool ok = true;
  std::size_t done = 0;
  // The loop resumes after short writes; a write of zero or less ends the save as failed.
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
  // mkstemp creates the file with mode 0600, so it gets the replaced file's bits, or 0644 for a
  // new file.
  if (ok && ::stat(targetPath.c_str(), &st) == 0)
    ::fchmod(fd, st.st_mode & 07777);
  else if (ok)
    ::fchmod(fd, 0644);
  if (::close(fd) != 0)
    ok = false;
  // The rename happens only after the data was written, flushed and closed without error.
  if (ok && std::rename(pattern.c_str(), targetPath.c_str()) != 0)
    ok = false;
  if (!ok)
    std::remove(pattern.c_str());
  return ok;
}

bool writeTextReplacing(const std::string &path, std::string_view text) {
  return writeAllReplacing(
      path, std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
}

} // namespace fileio
