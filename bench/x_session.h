// An X server of the benchmark's own (Xvfb, on a free display) with a window manager
// (openbox), and programs started on it: how long each takes to show its first window, and how
// much memory it holds a while later.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

struct xcb_connection_t;

namespace bench {

using Environment = std::vector<std::pair<std::string, std::string>>;

// A process started with this process's environment and `env` added; ended (SIGTERM, then
// SIGKILL) with the object.
class Process {
public:
  Process(const std::vector<std::string> &argv, const Environment &env);
  ~Process();
  Process(const Process &) = delete;
  Process &operator=(const Process &) = delete;
  pid_t pid() const { return pid_; }
  // Ends the process and waits for it.
  void end();

private:
  pid_t pid_ = -1;
};

// The memory a process holds resident, in KB.
struct Memory {
  double residentKb = 0;
};
Memory memoryOf(pid_t pid);

class XSession {
public:
  // Starts the server and the window manager; throws when either cannot start.
  XSession();
  ~XSession();
  XSession(const XSession &) = delete;
  XSession &operator=(const XSession &) = delete;

  // DISPLAY, and the Qt platform, for programs to start on this server.
  Environment environment() const;

  // A program started until its first top-level window is shown (mapped with its frame).
  struct Shown {
    double milliseconds = 0; // from the start to the window shown
    pid_t windowPid = -1;    // the process that owns the window (_NET_WM_PID)
    int width = 0, height = 0;
    Memory memory; // `memoryAfter` after the window was shown, when asked for
  };
  // Starts the program, waits (at most 30 s) for its first window and, when `memoryAfter` is
  // not zero, that long more to read the memory of the window's process; then ends it.
  Shown run(const std::vector<std::string> &argv, const Environment &env,
            std::chrono::milliseconds memoryAfter = {});

private:
  void waitForWindowManager();
  std::uint32_t atom(const char *name);
  std::string display_;
  pid_t server_ = -1;
  std::unique_ptr<Process> manager_;
  xcb_connection_t *connection_ = nullptr;
  std::uint32_t root_ = 0;
};

} // namespace bench
