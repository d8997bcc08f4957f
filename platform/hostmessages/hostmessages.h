// Synchronous messages to a host window.
//
// The window with handle H listens on the Unix-domain stream socket
// $XDG_RUNTIME_DIR/tessera-hwnd-H.sock; without that variable the folder is
// tessera-UID in the temporary folder ($TMPDIR, else /tmp), made when missing.
// Either folder must be the user's own, closed to everyone else (mode 0700),
// and no link. Only a listener of the sender's own user is spoken to, as the
// system tells the peer's credentials.
// A message is 12 bytes: message, wParam and lParam as little-endian u32; the
// listener answers each one with a 4-byte little-endian result and the sender
// waits for it.
//
// A message to a window whose socket does not exist is lost, as one to a
// window that no longer exists. A window that exists but cannot be reached (its
// folder is not trusted, its socket refuses the connection, its listener is
// another user's) is a failure the sender learns of: ERefused.
//
//   sendMessage(window, msg, wParam, lParam)   // result, or nothing when lost
//   Listener listener(window);                  // the window's side
//   listener.serveOne(timeout, handler)         // answers one message
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/types.h>

namespace hostmessages {

// The window could not be reached: nothing was sent.
class ERefused : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Whether a listener running as `peer` may be sent messages by `user`.
bool trustedPeer(uid_t peer, uid_t user);
// Whether a folder with this owner and mode may hold the sockets of `user`.
bool privateFolder(uid_t owner, mode_t mode, uid_t user);

struct Message {
  std::uint32_t message = 0;
  std::uint32_t wParam = 0;
  std::uint32_t lParam = 0;
  bool operator==(const Message &) const = default;
};

// How long a sender waits for a window that does not answer.
inline constexpr std::chrono::milliseconds ReplyTimeout{5000};

// The socket's path; nothing when the folder is not the user's own.
std::optional<std::string> socketPath(std::uint32_t window);

// Sends a message and waits for the window's result. Nothing when no socket
// exists under that handle (the message is lost) or when no result arrives
// within the time limit. Throws ERefused when the socket's folder is not
// trusted, the socket refuses the connection or its listener belongs to
// another user.
std::optional<std::uint32_t> sendMessage(std::uint32_t window, std::uint32_t message,
                                         std::uint32_t wParam, std::uint32_t lParam,
                                         std::chrono::milliseconds timeout = ReplyTimeout);

// The receiving side of one window handle. Replaces a stale socket file of
// the same handle; removes its socket file when destroyed.
class Listener {
public:
  using Handler = std::function<std::uint32_t(const Message &)>;

  // Throws std::system_error when the socket cannot be set up. The socket can
  // be used by its user only.
  explicit Listener(std::uint32_t window);
  ~Listener();
  Listener(const Listener &) = delete;
  Listener &operator=(const Listener &) = delete;

  std::uint32_t window() const { return window_; }
  // Readable when a sender is waiting to connect; for poll loops.
  int fd() const { return fd_; }

  // Waits up to timeout for one message, passes it to the handler (no
  // handler: result 0) and sends the handler's result back. Nothing when no
  // complete message arrived in time.
  std::optional<Message> serveOne(std::chrono::milliseconds timeout, const Handler &handler = {});

private:
  std::uint32_t window_;
  std::string path_;
  int fd_ = -1;
};

} // namespace hostmessages
