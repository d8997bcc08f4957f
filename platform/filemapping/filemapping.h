// Named file mappings as POSIX shared-memory objects.
//
// A mapping called NAME is the shared-memory object "/NAME"; its size is the
// size of the object, and a view always maps the whole object read-write.
//
//   Handle h = Handle::open(name);           // plug-in side: an existing mapping
//   Handle h = Handle::create(name, size);   // host side: a new, zero-filled one
//   View v = View::map(h);                   // v.bytes() is the whole mapping
//   v.unmap(); h.close();                    // or let the destructors do it
//   filemapping::remove(name);               // the host drops the name
//
// Handles and views are move-only owners; an empty one is false. Only a mapping of the
// process's own user that no other user may write is opened: another user could otherwise
// put a record of their own before the plug-in and read back what it writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <sys/types.h>

namespace filemapping {

// Whether a mapping with this owner and mode may be used by `user`.
bool trustworthy(uid_t owner, mode_t mode, uid_t user);

class Handle {
public:
  Handle() = default;
  Handle(Handle &&other) noexcept;
  Handle &operator=(Handle &&other) noexcept;
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;
  ~Handle() { close(); }

  // Opens an existing mapping for reading and writing; empty when there is
  // none, it cannot be opened or it is not trustworthy for this process's user.
  static Handle open(const std::string &name);
  // Creates a new mapping of the given size, filled with zeros. Throws
  // std::system_error when the name is taken or the object cannot be made.
  static Handle create(const std::string &name, std::size_t size);

  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void close();

private:
  explicit Handle(int fd) : fd_(fd) {}
  int fd_ = -1;
};

class View {
public:
  View() = default;
  View(View &&other) noexcept;
  View &operator=(View &&other) noexcept;
  View(const View &) = delete;
  View &operator=(const View &) = delete;
  ~View() { unmap(); }

  // Maps the whole mapping read-write; empty when that fails (an empty
  // mapping cannot be mapped).
  static View map(const Handle &handle);

  explicit operator bool() const { return data_ != nullptr; }
  std::span<std::uint8_t> bytes() const { return {data_, size_}; }
  void unmap();

private:
  std::uint8_t *data_ = nullptr;
  std::size_t size_ = 0;
};

// Removes the name of a mapping; views already made stay valid. False when
// there was no such mapping.
bool remove(const std::string &name);

} // namespace filemapping
