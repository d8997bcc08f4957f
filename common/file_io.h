// Whole-file reads and careful whole-file saves (the system calls: platform/fileio).
//
// Reads open only regular files (a FIFO or a device is refused without blocking) and take the
// file in one sized read, up to a limit the caller gives for its kind of file.
//
// A save follows a symbolic link, dangling or not, to the file it names, as the kernel follows
// links: in a sticky folder that everyone may write, only a link of the user's own or of the
// folder's owner is followed, and the save is refused at any other. It refuses a target the
// user may not write or that is not a regular file. Normally it creates a temporary file
// ".NAME.saving-N" beside the target (N from 1 to 8: the first that is free; a shorter name
// that follows from NAME where that one would be too long), gives it the target's mode, owner
// and group (a new file gets the mode the umask allows), flushes it, renames it over the target
// and flushes the folder. Where the rename is impossible or would change what the user sees
// (the folder cannot be written, the file has more hard links, or its owner or group cannot be
// kept) the bytes, all ready in memory, are written in place: the room is reserved first so
// that a full disk fails before any byte changes, then the data is written, the file cut to its
// length and flushed.
// A temporary file is only ever created anew, never opened through a link or over a file that
// is there; a running save holds a lock on its own, so that saves of one target by several
// programs at once each take their own. Temporary files of the target that no running save
// holds (a killed save's) are removed at the next save whatever their mode, found by their
// names: no save reads the folder. When every name is taken by a file that the save may not
// remove, the error names them.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fileio {

inline constexpr std::uint64_t NoSizeLimit = std::numeric_limits<std::uint64_t>::max();

// A read that failed; what() is the system's reason or one of the texts below.
class EReadError : public std::runtime_error {
public:
  enum class Kind { CannotOpen, NotRegularFile, TooLarge };
  EReadError(Kind k, const std::string &reason) : std::runtime_error(reason), kind(k) {}
  Kind kind;
};

// A save that failed; what() is the reason (the system's text where it gave one).
class ESaveError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace Reasons {
inline constexpr const char *NotRegularFile = "it is not a regular file";
inline constexpr const char *ForeignLink =
    "it leads through another user's link in a folder that everyone may write";
// Followed by the first and the last temporary name and ")".
inline constexpr const char *TemporariesTaken =
    "every temporary name beside it is taken by a file that this save may not remove (";
// Followed by the limit in bytes.
inline constexpr const char *TooLarge = "it is larger than ";
} // namespace Reasons

// The whole regular file; throws EReadError.
std::vector<std::uint8_t> readFile(const std::string &path, std::uint64_t maxSize);

// Leaves the bytes a vector adds by its size (a resize) as they are where std::allocator clears
// them, for a read to fill.
template <class T> struct UnclearedAllocator : std::allocator<T> {
  template <class U> struct rebind { using other = UnclearedAllocator<U>; };
  UnclearedAllocator() = default;
  template <class U> UnclearedAllocator(const UnclearedAllocator<U> &) noexcept {}
  template <class U> void construct(U *p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void *>(p)) U;
  }
  template <class U, class... Args> void construct(U *p, Args &&...args) {
    ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
  }
};
using FileBytes = std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>>;

// The same into bytes that the read fills without clearing them first: a large file costs one
// pass over its bytes.
FileBytes readFileBytes(const std::string &path, std::uint64_t maxSize);

// The whole regular file, or nothing when it cannot be opened, is no regular file or is larger
// than maxSize.
std::optional<std::vector<std::uint8_t>> readAll(const std::string &path,
                                                 std::uint64_t maxSize = NoSizeLimit);
// The same as 8-bit text, byte for byte.
std::optional<std::string> readText(const std::string &path, std::uint64_t maxSize = NoSizeLimit);

// Something stands at the path (after links), whether or not it can be read: the overwrite
// question is due.
bool exists(const std::string &path);

// The bytes of a file given in pieces, written one after the other.
using Pieces = std::span<const std::span<const std::uint8_t>>;

// Saves as described above; throws ESaveError and leaves the target as it was.
void save(const std::string &path, std::span<const std::uint8_t> data);
void save(const std::string &path, Pieces pieces);

// The same, returning false on any failure.
bool writeAllReplacing(const std::string &path, std::span<const std::uint8_t> data);
bool writeTextReplacing(const std::string &path, std::string_view text);

} // namespace fileio
