/*
 * Carries one synchronous request and reply per connection over a Unix-domain stream socket, one
 * socket per window handle. socketPath picks a per-user folder and checks it with lstat.
 * sendMessage connects without blocking under one deadline, checks the peer's uid through
 * SO_PEERCRED, writes the 12-byte request and reads the 4-byte result. Listener binds and listens
 * on the same path, and serveOne accepts connections until one delivers a full request, which it
 * answers. All socket I/O goes through transferAll and waitReady, which turn EAGAIN into poll
 * waits bounded by a deadline.
 */
#include "platform/hostmessages/hostmessages.h"

#include "common/le_bytes.h"
#include "platform/fileio/unique_fd.h"
#include "platform/tempfiles/tempfiles.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace hostmessages {
namespace {

using Clock = std::chrono::steady_clock;
// Three little-endian u32 fields: message at offset 0, wParam at 4 and lParam at 8.
constexpr std::size_t MessageSize = 12;
constexpr std::size_t ResultSize = 4;

std::optional<sockaddr_un> addressOf(const std::string &path) {
  sockaddr_un address{};
  // sun_path must hold the path plus its terminating NUL, so a path exactly sizeof(sun_path) long
  // is already refused; the memcpy copies size()+1 bytes to include that NUL.
  if (path.size() >= sizeof(address.sun_path))
    return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// Waits until fd is ready for the events or the deadline passes.
bool waitReady(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Rounding up keeps a remaining 0.4 ms from becoming a 0 ms poll that would spin, since it
    // becomes 1 ms; only when the deadline has truly passed does the value drop to zero or below.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0)
      return false;
    pollfd entry{fd, events, 0};
    int n = ::poll(&entry, 1, static_cast<int>(left.count()));
    // A poll timeout and EINTR both loop back and recompute the time left, so the total wait never
    // runs past the deadline.
    if (n > 0)
      return true;
    if (n < 0 && errno != EINTR)
      return false;
  }
}

// Moves all bytes through one send or receive call at a time, waiting for the socket while it
// would block; false on an error, a closed peer or the deadline.
template <class Transfer>
bool transferAll(int fd, short events, std::size_t size, Clock::time_point deadline,
                 Transfer transfer) {
  std::size_t done = 0;
  while (done < size) {
    // transfer receives the bytes already moved and the count still left. A return of 0 falls
    // through to the final branch, so a peer that closes midway ends the transfer as a failure.
    ssize_t n = transfer(done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitReady(fd, events, deadline))
        return false;
    } else {
      return false; // closed by the other side, or an error
    }
  }
  return true;
}

bool sendAll(int fd, const std::uint8_t *data, std::size_t size, Clock::time_point deadline) {
  return transferAll(fd, POLLOUT, size, deadline, [&](std::size_t at, std::size_t left) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE.
    return ::send(fd, data + at, left, MSG_NOSIGNAL);
  });
}

bool receiveAll(int fd, std::uint8_t *data, std::size_t size, Clock::time_point deadline) {
  return transferAll(fd, POLLIN, size, deadline, [&](std::size_t at, std::size_t left) {
    return ::recv(fd, data + at, left, 0);
  });
}

// Connects before the deadline: 0, or the reason it failed (ETIMEDOUT when the
// listener's queue stayed full).
int connectBefore(int fd, const sockaddr_un &address, Clock::time_point deadline) {
  // On this non-blocking socket connect may return EINPROGRESS, and the real outcome is then read
  // from SO_ERROR once the socket is writable; an EAGAIN is retried every 10 ms until the
  // deadline.
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
      return 0;
    if (errno == EINTR)
      continue;
    if (errno == EINPROGRESS) {
      int error = 0;
      socklen_t length = sizeof(error);
      if (!waitReady(fd, POLLOUT, deadline))
        return ETIMEDOUT;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
      return error;
    }
    if (errno != EAGAIN)
      return errno;
    // The listener's queue is full: try again shortly.
    if (Clock::now() >= deadline)
      return ETIMEDOUT;
    ::poll(nullptr, 0, 10);
  }
}

} // namespace

// Only an identical effective uid passes; no uid, root included, gets an exception.
bool trustedPeer(uid_t peer, uid_t user) {
  return peer == user;
}

bool privateFolder(uid_t owner, mode_t mode, uid_t user) {
  // Masking with 077 rejects any group or other permission bit, even read or search, and S_ISDIR
  // rejects anything that is not a directory; because socketPath uses lstat, a symbolic link fails
  // here too.
  return S_ISDIR(mode) && owner == user && (mode & 077) == 0;
}

std::optional<std::string> socketPath(std::uint32_t window) {
  const std::string name = "/tessera-hwnd-" + std::to_string(window) + ".sock";
  const uid_t user = ::geteuid();
  const auto ownFolder = [user, &name](const std::string &folder) -> std::optional<std::string> {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !privateFolder(info.st_uid, info.st_mode, user))
      return std::nullopt;
    return folder + name;
  };
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  // A set but empty variable counts as unset. When it is set, only that folder is tried: if it
  // fails the check, there is no fallback to the temporary folder.
  if (runtime != nullptr && *runtime != '\0')
    return ownFolder(runtime);
  // Never directly in the shared folder: in a folder of the user's own there.
  const std::optional<std::string> temporary = tempfiles::tempPath();
  if (!temporary)
    return std::nullopt;
  const std::string own = *temporary + "/tessera-" + std::to_string(user);
  ::mkdir(own.c_str(), 0700);
  // mkdir's result is ignored, because an existing folder is acceptable; the lstat check in
  // ownFolder then decides, refusing a folder that belongs to another user or is open to others.
  return ownFolder(own);
}

std::optional<std::uint32_t> sendMessage(std::uint32_t window, std::uint32_t message,
                                         std::uint32_t wParam, std::uint32_t lParam,
                                         std::chrono::milliseconds timeout) {
  // One deadline covers connecting, sending and receiving, so timeout bounds the whole call rather
  // than each step.
  const auto deadline = Clock::now() + timeout;
  const std::optional<std::string> path = socketPath(window);
  if (!path)
    throw ERefused("the socket folder of the window " + std::to_string(window) +
                   " is not the user's own");
  const auto address = addressOf(*path);
  if (!address)
    throw ERefused("the socket path of the window " + std::to_string(window) + " is too long");
  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0)
    throw ERefused(std::string("no socket: ") + std::strerror(errno));
  const int failure = connectBefore(socket.get(), *address, deadline);
  // ENOENT means no socket file exists at the path. That case and a timeout give an empty result,
  // while any other connect error throws.
  if (failure == ENOENT || failure == ETIMEDOUT)
    return std::nullopt; // no such window, or one too busy to take the message in time
  if (failure != 0)
    throw ERefused("the window " + std::to_string(window) +
                   " refused the connection: " + std::strerror(failure));
  ucred peer{};
  socklen_t length = sizeof(peer);
  // The peer's uid comes from the kernel, not from anything the peer sends, and it must match
  // before any message byte is written.
  if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
      !trustedPeer(peer.uid, ::geteuid()))
    throw ERefused("the window " + std::to_string(window) + " belongs to another user");

  std::array<std::uint8_t, MessageSize> request{};
  le::setU32(request, 0, message);
  le::setU32(request, 4, wParam);
  le::setU32(request, 8, lParam);
  std::array<std::uint8_t, ResultSize> reply{};
  // Once connected, any failure, including a listener that closes without answering, is reported
  // as an empty result rather than ERefused.
  if (!sendAll(socket.get(), request.data(), request.size(), deadline) ||
      !receiveAll(socket.get(), reply.data(), reply.size(), deadline))
    return std::nullopt;
  return le::u32(reply, 0);
}

Listener::Listener(std::uint32_t window)
    : window_(window), path_(socketPath(window).value_or(std::string())) {
  // value_or turned a refused folder into an empty path, which is rejected here before any socket
  // is made.
  if (path_.empty())
    throw std::system_error(EACCES, std::generic_category(), "no private folder for the socket");
  auto address = addressOf(path_);
  if (!address)
    throw std::system_error(ENAMETOOLONG, std::generic_category(), path_);
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0)
    throw std::system_error(errno, std::generic_category(), "socket");
  ::unlink(path_.c_str());
  // Any old socket file at the path is unlinked first, because bind does not replace an existing
  // file. chmod 0600 limits connecting to the owner, and a failure in bind, chmod or listen closes
  // the socket and removes the path, with errno saved before cleanup.
  if (::bind(fd_, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0 ||
      ::chmod(path_.c_str(), 0600) != 0 || ::listen(fd_, 16) != 0) {
    int error = errno;
    ::close(fd_);
    ::unlink(path_.c_str());
    throw std::system_error(error, std::generic_category(), path_);
  }
}

Listener::~Listener() {
  ::close(fd_);
  ::unlink(path_.c_str());
}

std::optional<Message> Listener::serveOne(std::chrono::milliseconds timeout,
                                          const Handler &handler) {
  const auto deadline = Clock::now() + timeout;
  // Every pass waits on the listening socket against the same overall deadline; a failed accept or
  // an incomplete request just leads to another wait.
  while (waitReady(fd_, POLLIN, deadline)) {
    UniqueFd connection(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (connection.get() < 0)
      continue;
    // A sender writes its message right after connecting; one that does not
    // is dropped without holding up the window.
    std::array<std::uint8_t, MessageSize> request{};
    // The request read gets a fresh ReplyTimeout rather than the remaining overall time, so one
    // slow sender can keep serveOne past timeout by up to that long.
    if (!receiveAll(connection.get(), request.data(), request.size(), Clock::now() + ReplyTimeout))
      continue;
    Message received{le::u32(request, 0), le::u32(request, 4), le::u32(request, 8)};
    std::array<std::uint8_t, ResultSize> reply{};
    // A default-constructed Handler is empty and tests false, so the reply is 0 without any call.
    le::setU32(reply, 0, handler ? handler(received) : 0);
    // The send result is ignored: the message counts as served even if the sender left before
    // reading the reply.
    sendAll(connection.get(), reply.data(), reply.size(), Clock::now() + ReplyTimeout);
    return received;
  }
  return std::nullopt;
}

} // namespace hostmessages
