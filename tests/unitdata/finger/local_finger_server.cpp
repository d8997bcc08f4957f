/*
 * Runs a finger server for one loopback connection on a background thread, and provides helpers
 * for refused and pending connections. The constructor binds and listens on the calling thread, so
 * port() is valid as soon as it returns. The thread then runs serve: wait for a client, collect
 * the request, play the script's steps in order, optionally wait for the client to close, then
 * close the connection. request_ is shared under mutex_, while stop_, released_ and clientClosed_
 * are atomics read across threads. The destructor raises stop_ so serve's waits end early, and
 * joins before closing the listener.
 */
#include "local_finger_server.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace finger_testing {

namespace {

// A TCP socket bound to 127.0.0.1 on a port the system picks.
int BoundSocket(std::uint16_t &port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0)
    throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // sin_port is still zero from the value-initialisation, so bind lets the system choose a port,
  // and getsockname reads the chosen one back into addr.
  if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
    close(fd);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// Waits up to ms for fd to become readable (or closed); false on time-out or stop.
bool Readable(int fd, int ms, const std::atomic<bool> &stop) {
  // waited grows in 50 ms polls, so the limit is rounded up to a multiple of 50 (2000 ms gives 40
  // polls), and stop_ is checked between polls. A closed peer also reports POLLIN; the caller's
  // recv then returns 0.
  for (int waited = 0; waited < ms && !stop; waited += 50) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) > 0)
      return true;
  }
  return false;
}

// Sleeps in 10 ms steps so a raised stop_ cuts the pause short; a delay of 800 ms is 80 sleeps.
void Pause(int ms, const std::atomic<bool> &stop) {
  for (int waited = 0; waited < ms && !stop; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

LocalFingerServer::LocalFingerServer(std::vector<ServerStep> script, AtEnd atEnd) {
  listener_ = BoundSocket(port_);
  if (listen(listener_, 1) != 0)
    throw std::runtime_error("listen failed");
  // The script is moved into the thread's lambda, and the thread starts only after the listener
  // exists.
  thread_ = std::thread(
      [this, script = std::move(script), atEnd]() mutable { serve(std::move(script), atEnd); });
}

LocalFingerServer::~LocalFingerServer() {
  // stop_ must be set before the join, or the join could wait out serve's 10 s accept wait or its
  // 20 s wait for the client.
  stop_ = true;
  thread_.join();
  // The listener is closed only after the join, because serve polls and accepts on it.
  close(listener_);
}

std::string LocalFingerServer::request() const {
  std::lock_guard lock(mutex_);
  return request_;
}

bool LocalFingerServer::clientClosedWithin(std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!clientClosed_ && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // clientClosed_ is read again after the loop, so a close that lands right at the limit still
  // counts.
  return clientClosed_;
}

void LocalFingerServer::serve(std::vector<ServerStep> script, AtEnd atEnd) {
  // With no client within 10 s, serve returns and request() stays empty.
  if (!Readable(listener_, 10000, stop_))
    return;
  const int conn = accept(listener_, nullptr, nullptr);
  if (conn < 0)
    return;
  // The request: up to its line end, or whatever came before a pause.
  char buffer[256];
  // Reading stops at the first CR LF anywhere in what has arrived so far, after 2 s with nothing
  // new, or when recv reports close or error.
  while (Readable(conn, 2000, stop_)) {
    const ssize_t n = recv(conn, buffer, sizeof buffer, 0);
    if (n <= 0)
      break;
    std::lock_guard lock(mutex_);
    request_.append(buffer, static_cast<std::size_t>(n));
    if (request_.find("\r\n") != std::string::npos)
      break;
  }
  // gates counts the gated steps reached so far. The k-th gated step waits until released_ reaches
  // k, so releases made earlier are already counted.
  int gates = 0;
  for (const ServerStep &step : script) {
    Pause(step.delayMs, stop_);
    if (step.gated)
      for (++gates; released_ < gates && !stop_;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A step with empty bytes is only a pause. MSG_NOSIGNAL keeps a vanished client from raising
    // SIGPIPE, and send's result is ignored.
    if (!step.bytes.empty())
      send(conn, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL);
  }
  if (atEnd == AtEnd::WaitForClient) {
    // The client's data is read and dropped until recv returns 0 or an error. Twenty seconds of
    // silence end the wait without setting clientClosed_.
    while (Readable(conn, 20000, stop_)) {
      if (recv(conn, buffer, sizeof buffer, 0) <= 0) {
        clientClosed_ = true;
        break;
      }
    }
  }
  close(conn);
}

std::vector<ServerStep> inPieces(const std::string &bytes, std::size_t size, int delayMs) {
  std::vector<ServerStep> steps;
  // The last piece holds what is left: 1300 bytes in pieces of 512 become 512, 512 and 276. Empty
  // bytes give no steps.
  for (std::size_t at = 0; at < bytes.size(); at += size)
    steps.push_back({delayMs, bytes.substr(at, size)});
  return steps;
}

std::uint16_t UnusedPort() {
  std::uint16_t port = 0;
  // The port is freed right after the system picks it, so nothing listens there.
  close(BoundSocket(port));
  return port;
}

FullListener::FullListener() {
  listener_ = BoundSocket(port_);
  if (listen(listener_, 0) != 0)
    throw std::runtime_error("listen failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port_);
  // Connects until one stays pending: the queue is full from then on.
  for (int tries = 0; tries < 16; ++tries) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    queued_.push_back(fd);
    connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 200) == 0)
      return;
  }
  throw std::runtime_error("the listener's queue does not fill");
}

FullListener::~FullListener() {
  for (const int fd : queued_)
    close(fd);
  close(listener_);
}

} // namespace finger_testing
