#include "common/file_io.h"

#include "platform/fileio/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace fs = std::filesystem;

namespace {

std::string systemReason(int err) {
  return std::strerror(err);
}

bool writeAllAt(int fd, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n =
        ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a path names once every symbolic link on its end is followed; the result need not
// exist.
fs::path followLinks(fs::path p) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec)))
      return p;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec)
      throw ESaveError(ec.message());
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  throw ESaveError(systemReason(ELOOP));
}

std::string folderOf(const fs::path &target) {
  const fs::path dir = target.parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

std::string temporaryPrefix(const fs::path &target) {
  return "." + target.filename().string() + ".saving-";
}

// Removes temporary files of the target whose save no longer runs: a running save holds a
// lock on its own.
void removeStaleTemporaries(const fs::path &target) {
  const std::string dir = folderOf(target);
  const std::string prefix = temporaryPrefix(target);
  DIR *d = ::opendir(dir.c_str());
  if (!d)
    return;
  while (const dirent *e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const std::string path = dir + "/" + name;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
  }
  ::closedir(d);
}

// Creates a fresh temporary file beside the target, locked for the time of the save.
int createTemporary(const fs::path &target, mode_t mode, std::string &path) {
  static constexpr char Letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 gen(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
  const std::string base = folderOf(target) + "/" + temporaryPrefix(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = base;
    for (int i = 0; i < 6; ++i)
      path += Letters[pick(gen)];
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST)
      return -1;
  }
  errno = EEXIST;
  return -1;
}

void syncFolder(const std::string &dir) {
  UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0)
    ::fsync(fd.get());
}

// Writes the bytes over the existing file itself.
void saveInPlace(const fs::path &target, std::span<const std::uint8_t> data) {
  UniqueFd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0)
    throw ESaveError(systemReason(errno));
  if (!data.empty()) {
    const int err = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(data.size()));
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL)
      throw ESaveError(systemReason(err));
  }
  if (!writeAllAt(fd.get(), data) || ::ftruncate(fd.get(), static_cast<off_t>(data.size())) != 0 ||
      ::fsync(fd.get()) != 0) {
    const int err = errno;
    throw ESaveError(systemReason(err));
  }
  if (!fd.close())
    throw ESaveError(systemReason(errno));
}

// Writes a temporary file and renames it over the target. Returns false, with nothing
// changed, where the result would not keep the target's owner or group.
bool saveByRename(const fs::path &target, const struct stat *old,
                  std::span<const std::uint8_t> data) {
  std::string temporary;
  UniqueFd fd(createTemporary(target, old ? 0600 : 0666, temporary));
  if (fd.get() < 0)
    throw ESaveError(systemReason(errno));
  auto fail = [&](int err) {
    ::unlink(temporary.c_str());
    throw ESaveError(systemReason(err));
  };
  if (old) {
    struct stat now {};
    ::fstat(fd.get(), &now);
    if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
        ::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
      ::unlink(temporary.c_str());
      return false;
    }
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
      fail(errno);
  }
  if (!writeAllAt(fd.get(), data) || ::fsync(fd.get()) != 0)
    fail(errno);
  // The lock goes with the descriptor, after the rename: a rival save never takes this file for
  // a stale one.
  if (::rename(temporary.c_str(), target.c_str()) != 0)
    fail(errno);
  const bool closed = fd.close();
  syncFolder(folderOf(target));
  if (!closed)
    throw ESaveError(systemReason(errno));
  return true;
}

} // namespace

std::vector<std::uint8_t> readFile(const std::string &path, std::uint64_t maxSize) {
  // Non-blocking, so that opening a FIFO without a writer cannot hang.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0)
    throw EReadError(EReadError::Kind::CannotOpen, systemReason(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    throw EReadError(EReadError::Kind::CannotOpen, systemReason(errno));
  if (S_ISDIR(st.st_mode))
    throw EReadError(EReadError::Kind::CannotOpen, systemReason(EISDIR));
  if (!S_ISREG(st.st_mode))
    throw EReadError(EReadError::Kind::NotRegularFile, Reasons::NotRegularFile);
  const auto tooLarge = [maxSize] {
    return EReadError(EReadError::Kind::TooLarge,
                      Reasons::TooLarge + std::to_string(maxSize) + " bytes");
  };
  if (static_cast<std::uint64_t>(st.st_size) > maxSize)
    throw tooLarge();
  // One read of the size the file has; a file that grows meanwhile is read on to its end.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == data.size()) {
      if (data.size() > maxSize)
        throw tooLarge();
      data.resize(data.size() * 2);
    }
    const ssize_t n = ::read(fd.get(), data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw EReadError(EReadError::Kind::CannotOpen, systemReason(errno));
    if (n == 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  if (done > maxSize)
    throw tooLarge();
  data.resize(done);
  return data;
}

std::optional<std::vector<std::uint8_t>> readAll(const std::string &path, std::uint64_t maxSize) {
  try {
    return readFile(path, maxSize);
  } catch (const EReadError &) {
    return std::nullopt;
  }
}

std::optional<std::string> readText(const std::string &path, std::uint64_t maxSize) {
  auto data = readAll(path, maxSize);
  if (!data)
    return std::nullopt;
  return std::string(data->begin(), data->end());
}

bool exists(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void save(const std::string &path, std::span<const std::uint8_t> data) {
  const fs::path target = followLinks(path);
  struct stat st {};
  const bool existing = ::stat(target.c_str(), &st) == 0;
  if (!existing && errno != ENOENT)
    throw ESaveError(systemReason(errno));
  if (existing && !S_ISREG(st.st_mode))
    throw ESaveError(Reasons::NotRegularFile);
  if (existing && ::access(target.c_str(), W_OK) != 0)
    throw ESaveError(systemReason(errno));
  const std::string dir = folderOf(target);
  const bool folderWritable = ::access(dir.c_str(), W_OK | X_OK) == 0;
  if (folderWritable)
    removeStaleTemporaries(target);
  if (existing && (!folderWritable || st.st_nlink > 1)) {
    saveInPlace(target, data);
    return;
  }
  if (!saveByRename(target, existing ? &st : nullptr, data))
    saveInPlace(target, data);
}

void saveText(const std::string &path, std::string_view text) {
  save(path, std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
}

bool writeAllReplacing(const std::string &path, std::span<const std::uint8_t> data) {
  try {
    save(path, data);
    return true;
  } catch (const ESaveError &) {
    return false;
  }
}

bool writeTextReplacing(const std::string &path, std::string_view text) {
  return writeAllReplacing(
      path, std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
}

} // namespace fileio
