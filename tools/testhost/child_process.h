// A child program run by the test host.
//
//   auto child = ChildProcess::start(program, {args...}, {{"NAME", "value"}});
//   std::optional<int> status = child.waitExit(5s);   // nothing while running
//   child.kill();                                     // also done by the destructor
//
// The child gets this process's environment with the given variables set,
// and its standard streams.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace testhost {

class ChildProcess {
public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Throws std::system_error when the program cannot be started.
  static ChildProcess start(const std::string &program, const std::vector<std::string> &args,
                            const Environment &extra = {});

  ChildProcess(ChildProcess &&other) noexcept;
  ChildProcess &operator=(ChildProcess &&other) = delete;
  ChildProcess(const ChildProcess &) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  // The exit code, or 128 + the signal number when a signal ended it; nothing
  // when it still runs after the timeout.
  std::optional<int> waitExit(std::chrono::milliseconds timeout);
  // Asks the child to end (SIGTERM).
  void terminate();
  // Ends the child at once and reaps it.
  void kill();

private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_ = -1;
  std::optional<int> status_;
};

} // namespace testhost
