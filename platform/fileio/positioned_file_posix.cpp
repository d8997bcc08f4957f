/*
 * Backs PositionedFile with a single POSIX descriptor, fd_, which is -1 while closed. readAt and
 * writeAt pass explicit offsets to pread and pwrite, so no shared file position ever moves. readAt
 * loops until the span is full or the end of the file, and writeAt hands the whole buffer to
 * writeAllAt. A failed read or write throws std::runtime_error with the strerror text.
 */
#include "platform/fileio/positioned_file.h"

#include "platform/fileio/write_all.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace fileio {

namespace {

[[noreturn]] void throwSystemError() {
  throw std::runtime_error(std::strerror(errno));
}

} // namespace

PositionedFile::~PositionedFile() {
  close();
}

std::string PositionedFile::open(const std::string &name, Mode mode) {
  // Closing first means reopening an open object never leaks the old descriptor, and fd_ stays -1
  // if the new open fails.
  close();
  int flags = mode == Mode::Read ? O_RDONLY : (O_RDWR | O_CREAT | O_TRUNC);
  fd_ = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0)
    return std::strerror(errno);
  return {};
}

void PositionedFile::close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

std::size_t PositionedFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n =
        ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throwSystemError();
    if (n == 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void PositionedFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (!writeAllAt(fd_, data, static_cast<off_t>(offset)))
    throwSystemError();
}

} // namespace fileio
