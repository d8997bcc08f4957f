/*
 * Starts a program with posix_spawn, giving it the parent's environment overlaid with extra
 * variables, and then follows it by pid until its status has been collected. pid_ and status_ are
 * the shared state. Once status_ is set, waitExit returns it and terminate and kill do nothing. A
 * moved-from object holds pid -1, so its destructor's kill() returns at once, while a live child
 * is killed and reaped on destruction.
 */
#include "tools/testhost/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <utility>

extern char **environ;

namespace testhost {
namespace {

// A child ended by signal 9 yields 137.
int statusOf(int raw) {
  if (WIFEXITED(raw))
    return WEXITSTATUS(raw);
  return 128 + WTERMSIG(raw);
}

} // namespace

ChildProcess ChildProcess::start(const std::string &program, const std::vector<std::string> &args,
                                 const Environment &extra) {
  // A map lets extra values replace inherited ones and sorts the result by name. Entries without
  // '=' are dropped.
  std::map<std::string, std::string> variables;
  for (char **entry = environ; *entry != nullptr; ++entry) {
    std::string text(*entry);
    auto equals = text.find('=');
    if (equals != std::string::npos)
      variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto &[name, value] : extra)
    variables[name] = value;

  std::vector<std::string> envText;
  for (const auto &[name, value] : variables)
    envText.push_back(name + "=" + value);
  // These pointers point into envText, which must stay unchanged until posix_spawn returns.
  std::vector<char *> envp;
  for (auto &text : envText)
    envp.push_back(text.data());
  envp.push_back(nullptr);

  std::vector<std::string> argText{program};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (auto &text : argText)
    argv.push_back(text.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawn does not search PATH, so program must name a file path.
  int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
  if (error != 0)
    throw std::system_error(error, std::generic_category(), "cannot start " + program);
  return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess &&other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(other.status_) {}

ChildProcess::~ChildProcess() {
  kill();
}

// Polls with WNOHANG every 5 ms until the deadline. An interrupted waitpid is retried, while any
// other waitpid error returns the current status_ before the deadline.
std::optional<int> ChildProcess::waitExit(std::chrono::milliseconds timeout) {
  if (status_ || pid_ < 0)
    return status_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int raw = 0;
    pid_t done = ::waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = statusOf(raw);
      return status_;
    }
    if (done < 0 && errno != EINTR)
      return status_;
    if (std::chrono::steady_clock::now() >= deadline)
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void ChildProcess::terminate() {
  if (pid_ > 0 && !status_)
    ::kill(pid_, SIGTERM);
}

void ChildProcess::kill() {
  if (pid_ <= 0 || status_)
    return;
  ::kill(pid_, SIGKILL);
  int raw = 0;
  // Blocks until the child is reaped, retrying only when a signal interrupts the wait.
  while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  status_ = statusOf(raw);
}

} // namespace testhost
