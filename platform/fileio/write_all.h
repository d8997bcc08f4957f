// The positioned write of a whole buffer, over as many system calls as the system needs.
#pragma once

#include <cerrno>
#include <cstdint>
#include <span>

#include <sys/types.h>
#include <unistd.h>

namespace fileio {

// Writes all of data at offset `at`; false with errno set when the system fails (EIO when it
// writes nothing).
inline bool writeAllAt(int fd, std::span<const std::uint8_t> data, off_t at) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n =
        ::pwrite(fd, data.data() + done, data.size() - done, at + static_cast<off_t>(done));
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

} // namespace fileio
