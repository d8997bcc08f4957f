// The framing of the host window's socket, both ways, over real sockets. The first byte picks
// the side, the rest are the bytes the other end writes before it closes:
//   0  a sender's bytes to the window (Listener::serveOne): the first 12 bytes, when there are
//      12, are the message, answered by exactly the handler's 4-byte result; fewer are no
//      message and get no answer.
//   1  the window's answer to sendMessage: its first 4 bytes, when there are 4, are the
//      result; fewer are no result. What the window received is the 12-byte message.
#include "common/le_bytes.h"
#include "platform/hostmessages/hostmessages.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Window numbers for the listener under test and for the answering thread. The handler always
// returns HandlerResult, so the sender side can check that exactly those four bytes came back.
constexpr std::uint32_t ListenerWindow = 1;
constexpr std::uint32_t AnsweringWindow = 2;
constexpr std::uint32_t HandlerResult = 0xA1B2C3D4;

// sun_path is zero-filled first and at most its size minus one bytes are copied, so the path
// always ends in a NUL. A longer path is cut short.
sockaddr_un addressOf(const std::string &path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  return address;
}

void writeAll(int fd, const std::uint8_t *data, std::size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a peer that has closed into an error return instead of a SIGPIPE. On an
    // error or a zero, the rest of the data is dropped silently.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0)
      return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

std::vector<std::uint8_t> readToEnd(int fd) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[64];
  // Reads until the peer closes (zero) or an error occurs, so the call blocks until the other end
  // is done.
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  return bytes;
}

// A window of its own that reads a message and answers with the bytes it was given.
class AnsweringWindowThread {
public:
  explicit AnsweringWindowThread(const std::string &path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd_, 4) != 0)
      std::abort();
    thread_ = std::thread([this] { serve(); });
  }
  // stop_ is set before the join, and serve checks it at least once per 20 ms poll, so the join
  // ends promptly. The socket is closed only after the thread can no longer use it.
  ~AnsweringWindowThread() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }

  void setAnswer(std::vector<std::uint8_t> answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  std::vector<std::uint8_t> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

private:
  void serve() {
    while (!stop_) {
      pollfd entry{fd_, POLLIN, 0};
      // A timeout or a poll error just loops back to check stop_.
      if (::poll(&entry, 1, 20) <= 0)
        continue;
      const int connection = ::accept(fd_, nullptr, nullptr);
      if (connection < 0)
        continue;
      std::array<std::uint8_t, 12> message{};
      std::size_t got = 0;
      // Reads until 12 bytes have arrived or the sender shuts its side down, so a short message is
      // recorded exactly as it came.
      for (ssize_t n; got < message.size() &&
                      (n = ::recv(connection, message.data() + got, message.size() - got, 0)) > 0;)
        got += static_cast<std::size_t>(n);
      std::vector<std::uint8_t> answer;
      {
        std::lock_guard lock(mutex_);
        received_.assign(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(got));
        // The answer is copied under the lock and written after the lock is released, so setAnswer
        // never waits on a slow peer.
        answer = answer_;
      }
      // Closing after the write is what ends the sender's read, so an answer shorter or longer
      // than 4 bytes reaches sendMessage as it is.
      writeAll(connection, answer.data(), answer.size());
      ::close(connection);
    }
  }

  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::uint8_t> answer_, received_;
  std::thread thread_;
};

// Built once for the whole fuzz run. A fresh folder becomes the runtime folder before the listener
// and the answering window open their sockets, so both sockets are placed inside it.
struct Setup {
  Setup() {
    std::string pattern = "/tmp/fhm-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
      std::abort();
    folder = pattern;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    listener = std::make_unique<hostmessages::Listener>(ListenerWindow);
    answering =
        std::make_unique<AnsweringWindowThread>(hostmessages::socketPath(AnsweringWindow).value());
  }
  ~Setup() {
    // The answering thread is joined before the listener goes and before the folder is removed.
    // Errors from the removal are ignored.
    answering.reset();
    listener.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
  std::unique_ptr<hostmessages::Listener> listener;
  std::unique_ptr<AnsweringWindowThread> answering;
};

void senderSide(Setup &setup, const std::uint8_t *bytes, std::size_t size) {
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = addressOf(hostmessages::socketPath(ListenerWindow).value());
  if (::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
    std::abort();
  // The bytes are written and the write side is shut down before serveOne runs. The listener
  // therefore finds the connection already pending, and with fewer than 12 bytes it sees the end
  // of input instead of waiting for more.
  writeAll(client, bytes, size);
  ::shutdown(client, SHUT_WR);
  int calls = 0;
  const auto received = setup.listener->serveOne(2ms, [&](const hostmessages::Message &) {
    ++calls;
    return HandlerResult;
  });
  // Reading to the end relies on the listener having closed the connection by the time serveOne
  // returns.
  const std::vector<std::uint8_t> answer = readToEnd(client);
  ::close(client);
  if (size < 12) {
    if (received || calls != 0 || !answer.empty())
      std::abort();
    return;
  }
  // The three fields are read as 32-bit little-endian numbers at offsets 0, 4 and 8. Any bytes
  // past the twelfth are ignored.
  const hostmessages::Message expected{le::u32(le::ConstBytes(bytes, size), 0),
                                       le::u32(le::ConstBytes(bytes, size), 4),
                                       le::u32(le::ConstBytes(bytes, size), 8)};
  if (!received || !(*received == expected) || calls != 1 || answer.size() != 4 ||
      le::u32(answer, 0) != HandlerResult)
    std::abort();
}

void windowSide(Setup &setup, const std::uint8_t *bytes, std::size_t size) {
  setup.answering->setAnswer(std::vector<std::uint8_t>(bytes, bytes + size));
  const auto result = hostmessages::sendMessage(AnsweringWindow, 0x402, 1, 0x80000002, 5s);
  // Each of 0x402, 1 and 0x80000002 goes out as four bytes, low byte first; for example, 0x402
  // becomes 02 04 00 00.
  const std::vector<std::uint8_t> wire{0x02, 0x04, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0x80};
  if (setup.answering->received() != wire)
    std::abort();
  // An answer of fewer than 4 bytes must give no result. Otherwise the first four bytes, read
  // little-endian, are the result, and any further bytes are ignored.
  if (size < 4 ? result.has_value()
               : result != std::optional(le::u32(le::ConstBytes(bytes, size), 0)))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static Setup setup;
  if (size < 1)
    return 0;
  // Only the lowest bit of the first byte picks the side: an odd byte goes to the window side, an
  // even one to the sender side.
  if (data[0] & 1)
    windowSide(setup, data + 1, size - 1);
  else
    senderSide(setup, data + 1, size - 1);
  return 0;
}
