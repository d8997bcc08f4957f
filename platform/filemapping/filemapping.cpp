/*
 * Implements named shared-memory mappings: a name becomes the POSIX object "/name", Handle owns
 * the descriptor that shm_open returns, and View owns an mmap of the whole object. Both types are
 * move-only, and a move leaves the source at -1 or null, so only one destructor releases each
 * resource. A View is made from an open Handle. remove only unlinks the name, so mappings that
 * already exist stay in place.
 */
#include "platform/filemapping/filemapping.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace filemapping {
namespace {

std::string objectName(const std::string &name) {
  return "/" + name;
}

} // namespace

Handle::Handle(Handle &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Handle &Handle::operator=(Handle &&other) noexcept {
  // The self-move check matters: without it close() would drop the very descriptor that is about
  // to be taken back.
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool trustworthy(uid_t owner, mode_t mode, uid_t user) {
  // Rejects any object owned by another uid or writable through its group or other bits; read bits
  // are not checked.
  return owner == user && (mode & (S_IWGRP | S_IWOTH)) == 0;
}

Handle Handle::open(const std::string &name) {
  Handle handle(::shm_open(objectName(name).c_str(), O_RDWR | O_CLOEXEC, 0));
  struct stat info {};
  // A failed fstat or a failed owner and mode check closes the handle, so the caller gets an empty
  // Handle rather than an exception.
  if (handle &&
      (::fstat(handle.fd(), &info) != 0 || !trustworthy(info.st_uid, info.st_mode, ::geteuid())))
    handle.close();
  return handle;
}

Handle Handle::create(const std::string &name, std::size_t size) {
  const std::string object = objectName(name);
  // O_EXCL makes an existing name fail here instead of reusing an object already present under it.
  int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::system_error(errno, std::generic_category(), "cannot create mapping " + name);
  // fchmod sets the mode to 0600 whatever the umask left, and ftruncate sets the size; the new
  // bytes read as zero. On failure the object is closed and unlinked so the name is free again,
  // and errno is saved first because those calls may change it.
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    int error = errno;
    ::close(fd);
    ::shm_unlink(object.c_str());
    throw std::system_error(error, std::generic_category(), "cannot size mapping " + name);
  }
  return Handle(fd);
}

void Handle::close() {
  if (fd_ >= 0)
    ::close(std::exchange(fd_, -1));
}

View::View(View &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

View &View::operator=(View &&other) noexcept {
  if (this != &other) {
    unmap();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

View View::map(const Handle &handle) {
  View view;
  struct stat info {};
  if (!handle || ::fstat(handle.fd(), &info) != 0 || info.st_size <= 0)
    return view;
  const auto size = static_cast<std::size_t>(info.st_size);
  void *data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, handle.fd(), 0);
  if (data == MAP_FAILED)
    return view;
  view.data_ = static_cast<std::uint8_t *>(data);
  view.size_ = size;
  return view;
}

void View::unmap() {
  if (data_ != nullptr)
    ::munmap(std::exchange(data_, nullptr), std::exchange(size_, 0));
}

bool remove(const std::string &name) {
  return ::shm_unlink(objectName(name).c_str()) == 0;
}

} // namespace filemapping
