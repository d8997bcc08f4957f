// A finger server for one connection on 127.0.0.1, run in its own thread: it
// accepts, reads the request line, plays its script and then closes, or keeps
// the connection open until the client closes it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace finger_testing {

struct ServerStep {
  int delayMs = 0;    // pause before the bytes
  std::string bytes;  // sent in one piece
  bool gated = false; // sent only after the pause and one more release()
};

enum class AtEnd { Close, WaitForClient };

class LocalFingerServer {
public:
  explicit LocalFingerServer(std::vector<ServerStep> script, AtEnd atEnd = AtEnd::Close);
  ~LocalFingerServer();
  LocalFingerServer(const LocalFingerServer &) = delete;
  LocalFingerServer &operator=(const LocalFingerServer &) = delete;

  std::uint16_t port() const { return port_; }
  // Lets the next gated step go (a release before the step is reached counts for it).
  void release() { ++released_; }
  // Everything the client sent before the server ended.
  std::string request() const;
  // With AtEnd::WaitForClient: waits up to `limit` for the client to close
  // its end and says whether it did.
  bool clientClosedWithin(std::chrono::milliseconds limit) const;

private:
  void serve(std::vector<ServerStep> script, AtEnd atEnd);

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> clientClosed_{false};
  std::atomic<int> released_{0};
  mutable std::mutex mutex_;
  std::string request_;
  std::thread thread_;
};

// The bytes as steps of `size` bytes each, every one after a pause of `delayMs`.
std::vector<ServerStep> inPieces(const std::string &bytes, std::size_t size, int delayMs = 0);

// A local port on which nothing listens: a connection there is refused.
std::uint16_t UnusedPort();

// A listener on 127.0.0.1 that accepts nothing and whose queue is full: a connect to its port
// stays pending (the system drops the attempts) until the listener is gone.
class FullListener {
public:
  FullListener();
  ~FullListener();
  FullListener(const FullListener &) = delete;
  FullListener &operator=(const FullListener &) = delete;
  std::uint16_t port() const { return port_; }

private:
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::vector<int> queued_; // the connections that fill the queue
};

} // namespace finger_testing
