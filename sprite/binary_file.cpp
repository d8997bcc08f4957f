#include "sprite/binary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

namespace gfxconv {

namespace {

constexpr std::size_t WindowSize = 64 * 1024;

[[noreturn]] void throwSystemError() {
  throw std::runtime_error(std::strerror(errno));
}

} // namespace

BinaryFile::~BinaryFile() {
  close();
}

std::string BinaryFile::open(const std::string &name, Mode mode) {
  close();
  int flags = mode == Mode::Read ? O_RDONLY : (O_RDWR | O_CREAT | O_TRUNC);
  fd_ = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0)
    return std::strerror(errno);
  forgetWindows();
  return {};
}

void BinaryFile::close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  forgetWindows();
}

std::size_t BinaryFile::preadAll(std::uint64_t offset, std::span<std::uint8_t> out) {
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

std::size_t BinaryFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (out.size() > WindowSize / 2)
    return preadAll(offset, out);
  auto covers = [&](const Window &w) {
    return offset >= w.start && offset + out.size() <= w.start + w.length;
  };
  auto w = std::find_if(windows_.begin(), windows_.end(), covers);
  if (w == windows_.end()) {
    w = std::min_element(windows_.begin(), windows_.end(),
                         [](const Window &a, const Window &b) { return a.lastUse < b.lastUse; });
    w->bytes.resize(WindowSize);
    w->length = 0;
    w->length = preadAll(offset, w->bytes);
    w->start = offset;
  }
  w->lastUse = ++uses_;
  std::size_t n = offset - w->start < w->length
                      ? std::min<std::size_t>(out.size(), w->length - (offset - w->start))
                      : 0;
  std::copy_n(w->bytes.begin() + static_cast<std::ptrdiff_t>(offset - w->start), n, out.begin());
  return n;
}

void BinaryFile::forgetWindows() {
  for (Window &w : windows_)
    w.length = 0;
}

void BinaryFile::readExactAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (readAt(offset, out) != out.size())
    throw std::runtime_error(ReadPastEndMessage);
}

void BinaryFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> data) {
  forgetWindows();
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n =
        ::pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      throwSystemError();
    }
    done += static_cast<std::size_t>(n);
  }
}

void BinaryFile::writeRepeatedAt(std::uint64_t offset, std::span<const std::uint8_t> row,
                                 std::uint64_t count) {
  forgetWindows();
  if (row.empty() || count == 0)
    return;
  std::vector<iovec> iov(static_cast<std::size_t>(std::min<std::uint64_t>(count, IOV_MAX)),
                         iovec{const_cast<std::uint8_t *>(row.data()), row.size()});
  while (count > 0) {
    int rows = static_cast<int>(std::min<std::uint64_t>(count, iov.size()));
    std::size_t bytes = static_cast<std::size_t>(rows) * row.size();
    ssize_t n = ::pwritev(fd_, iov.data(), rows, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throwSystemError();
    if (static_cast<std::size_t>(n) < bytes) {
      // Partly written: finish this batch row by row.
      std::size_t written = static_cast<std::size_t>(n);
      for (int r = 0; r < rows; ++r) {
        std::size_t rowStart = static_cast<std::size_t>(r) * row.size();
        if (rowStart + row.size() <= written)
          continue;
        std::size_t skip = written > rowStart ? written - rowStart : 0;
        writeAt(offset + rowStart + skip, row.subspan(skip));
      }
    }
    offset += bytes;
    count -= static_cast<std::uint64_t>(rows);
  }
}

} // namespace gfxconv
