#include "common/file_io.h"

#include "platform/fileio/unique_fd.h"
#include "platform/fileio/write_all.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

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

// Writes the pieces one after the other from the start of the file.
bool writePieces(int fd, Pieces pieces) {
  off_t at = 0;
  for (std::span<const std::uint8_t> piece : pieces) {
    if (!writeAllAt(fd, piece, at))
      return false;
    at += static_cast<off_t>(piece.size());
  }
  return true;
}

std::size_t sizeOf(Pieces pieces) {
  std::size_t size = 0;
  for (std::span<const std::uint8_t> piece : pieces)
    size += piece.size();
  return size;
}

std::string folderOf(const fs::path &target) {
  const fs::path dir = target.parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// The kernel's rule for links in shared folders: in a sticky folder that everyone may write, a
// link is followed only when it belongs to the user or to the folder's owner.
bool mayFollow(const fs::path &link, const struct stat &linkStat) {
  struct stat folder {};
  if (::stat(folderOf(link).c_str(), &folder) != 0)
    throw ESaveError(systemReason(errno));
  constexpr mode_t Shared = S_ISVTX | S_IWOTH;
  return (folder.st_mode & Shared) != Shared || linkStat.st_uid == ::geteuid() ||
         linkStat.st_uid == folder.st_uid;
}

// The file a path names once every symbolic link on its end is followed, each by the rule above;
// the result need not exist.
fs::path followLinks(fs::path p) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return p;
    if (!mayFollow(p, st))
      throw ESaveError(Reasons::ForeignLink);
    std::error_code ec;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec)
      throw ESaveError(ec.message());
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  throw ESaveError(systemReason(ELOOP));
}

bool sameFile(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder of the target, opened once: the temporary files are created, checked, removed
// and renamed by name within it, and it is flushed after the rename. A folder the user may
// search but not read is opened for the names alone.
class Folder {
public:
  explicit Folder(const fs::path &target) : fd_(open(folderOf(target))) {}
  int fd() const { return fd_.get(); }
  void sync() const { ::fsync(fd_.get()); }

private:
  static int open(const std::string &dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 || errno != EACCES ? fd : ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  UniqueFd fd_;
};

// The temporary files of a save. Their names follow from the target's, ".NAME.saving-1" to
// ".NAME.saving-8", so that a killed save's file is found at the next save of the target by
// name, without reading the folder; where that name would be too long for the file system,
// NAME is cut and followed by "~" and a hash of the whole name. A save takes the first name that
// it can create anew and locks the file for as long as the save runs; a name that a running
// save holds, or that holds anything but such a file, is passed over. Every later name is
// checked at each save, and a temporary file that no save holds any more is removed.
class Temporaries {
public:
  static constexpr int Count = 8;

  // `owner` is the target's owner (nobody's for a new file): a save that gives the temporary
  // file to the target's owner may leave it so when it is killed.
  Temporaries(const Folder &folder, const fs::path &target, uid_t owner)
      : folder_(folder), base_(baseOf(target.filename().string())), owner_(owner) {}

  std::string name(int k) const { return base_ + std::to_string(k + 1); }

  // Creates the first free temporary file, locked; returns its descriptor and sets `taken` to
  // its number. Throws ESaveError when none can be created.
  int create(mode_t mode, int &taken) const {
    for (int k = 0; k < Count; ++k) {
      // A second try where a killed save's file was removed.
      for (int attempt = 0; attempt < 2; ++attempt) {
        UniqueFd fd(::openat(folder_.fd(), name(k).c_str(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.get() >= 0) {
          if (!holds(fd.get(), k))
            break;
          removeStale(k + 1);
          taken = k;
          return fd.release();
        }
        if (errno != EEXIST)
          throw ESaveError(systemReason(errno));
        if (!removeIfStale(k))
          break;
      }
    }
    throw ESaveError(Reasons::TemporariesTaken + name(0) + " to " + name(Count - 1) + ")");
  }

  // Removes every temporary file of the target from number `first` on that no save holds.
  void removeStale(int first = 0) const {
    for (int k = first; k < Count; ++k)
      removeIfStale(k);
  }

private:
  static std::string baseOf(const std::string &target) {
    constexpr std::string_view Suffix = ".saving-N";
    if (1 + target.size() + Suffix.size() <= NAME_MAX)
      return "." + target + ".saving-";
    // FNV-1a, 64 bits: the same on every system and in every version.
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char c : target)
      hash = (hash ^ c) * 0x100000001b3;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    // Cut before a character's continuation bytes, so that a UTF-8 name keeps whole characters.
    std::size_t kept = NAME_MAX - 2 - 16 - Suffix.size();
    while (kept > 0 && (static_cast<unsigned char>(target[kept]) & 0xC0) == 0x80)
      --kept;
    return "." + target.substr(0, kept) + "~" + hex + ".saving-";
  }

  bool lstatAt(int k, struct stat &st) const {
    return ::fstatat(folder_.fd(), name(k).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  }

  // Locks the file just created under number k, and checks that the name still leads to it:
  // between the creation and the lock, another save may have taken it for a killed save's.
  bool holds(int fd, int k) const {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
      return false;
    // Where the system offers no locks no save can remove another's file; the name decides.
    struct stat mine {
    }, named{};
    return ::fstat(fd, &mine) == 0 && lstatAt(k, named) && sameFile(mine, named);
  }

  // Removes temporary file k when it is one that a save created and no save holds: a regular
  // file with no other link, of this user or of the target's owner, whose lock can be taken (on
  // the file opened for reading, or for writing where its mode refuses reading). Returns true
  // when the name is free.
  bool removeIfStale(int k) const {
    struct stat named {};
    if (!lstatAt(k, named))
      return errno == ENOENT;
    if (!S_ISREG(named.st_mode) || named.st_nlink != 1 ||
        (named.st_uid != ::geteuid() && named.st_uid != owner_))
      return false;
    constexpr int How = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int opening = ::openat(folder_.fd(), name(k).c_str(), O_RDONLY | How);
    if (opening < 0 && errno == EACCES)
      opening = ::openat(folder_.fd(), name(k).c_str(), O_WRONLY | How);
    UniqueFd fd(opening);
    struct stat opened {};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !sameFile(opened, named) ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
      return false;
    // The name must still lead to the file locked: only its own save renames or removes it, and
    // that save no longer runs.
    if (!lstatAt(k, named) || !sameFile(named, opened))
      return false;
    return ::unlinkat(folder_.fd(), name(k).c_str(), 0) == 0;
  }

  const Folder &folder_;
  std::string base_;
  uid_t owner_;
};

// Writes the pieces over the existing file itself.
void saveInPlace(const fs::path &target, Pieces pieces) {
  UniqueFd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0)
    throw ESaveError(systemReason(errno));
  const std::size_t size = sizeOf(pieces);
  if (size != 0) {
    const int err = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(size));
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL)
      throw ESaveError(systemReason(err));
  }
  if (!writePieces(fd.get(), pieces) || ::ftruncate(fd.get(), static_cast<off_t>(size)) != 0 ||
      ::fsync(fd.get()) != 0) {
    const int err = errno;
    throw ESaveError(systemReason(err));
  }
  if (!fd.close())
    throw ESaveError(systemReason(errno));
}

// Writes a temporary file and renames it over the target. Returns false, with nothing
// changed, where the result would not keep the target's owner or group.
bool saveByRename(const Folder &folder, const fs::path &target, const struct stat *old,
                  Pieces pieces) {
  const Temporaries temporaries(folder, target, old ? old->st_uid : static_cast<uid_t>(-1));
  int k = 0;
  UniqueFd fd(temporaries.create(old ? 0600 : 0666, k));
  const std::string temporary = temporaries.name(k);
  const auto remove = [&] { ::unlinkat(folder.fd(), temporary.c_str(), 0); };
  auto fail = [&](int err) {
    remove();
    throw ESaveError(systemReason(err));
  };
  if (old) {
    struct stat now {};
    ::fstat(fd.get(), &now);
    if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
        ::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
      remove();
      return false;
    }
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
      fail(errno);
  }
  if (!writePieces(fd.get(), pieces) || ::fsync(fd.get()) != 0)
    fail(errno);
  // The lock goes with the descriptor, after the rename: a rival save never takes this file for
  // a stale one.
  if (::renameat(folder.fd(), temporary.c_str(), folder.fd(), target.filename().c_str()) != 0)
    fail(errno);
  const bool closed = fd.close();
  folder.sync();
  if (!closed)
    throw ESaveError(systemReason(errno));
  return true;
}

} // namespace

namespace {

template <class Bytes> Bytes readWhole(const std::string &path, std::uint64_t maxSize) {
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
  Bytes data(static_cast<std::size_t>(st.st_size) + 1);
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

} // namespace

std::vector<std::uint8_t> readFile(const std::string &path, std::uint64_t maxSize) {
  return readWhole<std::vector<std::uint8_t>>(path, maxSize);
}

FileBytes readFileBytes(const std::string &path, std::uint64_t maxSize) {
  return readWhole<FileBytes>(path, maxSize);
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

void save(const std::string &path, Pieces pieces) {
  const fs::path target = followLinks(path);
  struct stat st {};
  const bool existing = ::stat(target.c_str(), &st) == 0;
  if (!existing && errno != ENOENT)
    throw ESaveError(systemReason(errno));
  if (existing && !S_ISREG(st.st_mode))
    throw ESaveError(Reasons::NotRegularFile);
  if (existing && ::access(target.c_str(), W_OK) != 0)
    throw ESaveError(systemReason(errno));
  const bool folderWritable = ::access(folderOf(target).c_str(), W_OK | X_OK) == 0;
  if (existing && !folderWritable) {
    saveInPlace(target, pieces);
    return;
  }
  const Folder folder(target);
  if (folder.fd() < 0)
    throw ESaveError(systemReason(errno));
  if (existing && st.st_nlink > 1) {
    Temporaries(folder, target, st.st_uid).removeStale();
    saveInPlace(target, pieces);
    return;
  }
  if (!saveByRename(folder, target, existing ? &st : nullptr, pieces))
    saveInPlace(target, pieces);
}

void save(const std::string &path, std::span<const std::uint8_t> data) {
  const std::span<const std::uint8_t> whole[] = {data};
  save(path, whole);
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
