/*
 * Starts programs on a private Xvfb server run with openbox and measures how long each takes until
 * its first top-level window is viewable, optionally reading the resident memory of that window's
 * process afterwards. Children are started by fork and execvpe with this process's environment
 * overlaid, get SIGTERM if the benchmark dies, and are ended by SIGTERM and then SIGKILL. The
 * XSession constructor starts Xvfb, learns its display number through descriptor 3, connects with
 * xcb, watches the root window for new children and waits for openbox to announce itself. run then
 * reads the session's connection event by event, so calls on one session must not overlap.
 */
#include "bench/x_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

extern char **environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string &what) {
  throw std::runtime_error(what);
}

// This process's environment with `env` put over it.
std::vector<std::string> environmentWith(const Environment &env) {
  // Any inherited entry whose name is also a key of `env` is dropped and `env`'s entries are
  // appended, so `env` wins. For example, an inherited DISPLAY is replaced while PATH is kept.
  std::vector<std::string> out;
  for (char **e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    // An entry without '=' makes find return npos, so the whole entry is taken as the name.
    const std::string name = entry.substr(0, entry.find('='));
    if (std::none_of(env.begin(), env.end(), [&](const auto &v) { return v.first == name; }))
      out.push_back(entry);
  }
  for (const auto &[name, value] : env)
    out.push_back(name + "=" + value);
  return out;
}

// The pointers point into the strings' own buffers, so `strings` must outlive them and stay
// unresized. The trailing nullptr is the terminator that execvpe needs.
std::vector<char *> pointers(std::vector<std::string> &strings) {
  std::vector<char *> out;
  for (std::string &s : strings)
    out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Starts the program with its output thrown away; `displayFd`, when set, becomes descriptor 3.
// The program ends with the benchmark, however that ends.
pid_t spawn(std::vector<std::string> argv, const Environment &env, int displayFd = -1) {
  // Both arrays are built before fork, so the child only makes system calls between fork and exec.
  std::vector<std::string> envStrings = environmentWith(env);
  const std::vector<char *> args = pointers(argv), envp = pointers(envStrings);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0)
    fail("cannot start " + argv.front() + ": " + std::strerror(errno));
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, the death signal would never come; the child is
    // then reparented, and it exits at once instead.
    if (::getppid() != parent)
      ::_exit(127);
    // The dup2 copies on 1, 2 and 3 do not carry O_CLOEXEC, so they survive exec, while the
    // original descriptors close.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (displayFd >= 0)
      ::dup2(displayFd, 3);
    ::execvpe(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Waits for the process to end, at most `limit`; true when it has ended.
bool reap(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  for (;;) {
    // WNOHANG together with a 2 ms sleep makes a bounded wait. ECHILD counts as ended because the
    // process has already been reaped or is no child of ours.
    const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
    if (r == pid || (r < 0 && errno == ECHILD))
      return true;
    if (Clock::now() >= until)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Gives the process 5 s to honour SIGTERM, then SIGKILLs it and waits up to 5 s more, so this
// takes at most about 10 s.
void endProcess(pid_t pid) {
  ::kill(pid, SIGTERM);
  if (!reap(pid, std::chrono::seconds(5))) {
    ::kill(pid, SIGKILL);
    reap(pid, std::chrono::seconds(5));
  }
}

// xcb hands out replies allocated with malloc, which the caller frees with free.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

Process::Process(const std::vector<std::string> &argv, const Environment &env)
    : pid_(spawn(argv, env)) {}

Process::~Process() {
  end();
}

// Resetting pid_ makes a second call, such as the destructor's after an explicit end, do nothing.
void Process::end() {
  if (pid_ > 0)
    endProcess(pid_);
  pid_ = -1;
}

Memory memoryOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  Memory m;
  // After the line of the address range: "Name:  value kB" lines.
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string key;
    double kb = 0;
    if (!(fields >> key >> kb))
      continue;
    if (key == "Rss:")
      m.residentKb = kb;
  }
  // A zero result, whether from an unreadable file or a process that has gone, is treated as a
  // failure.
  if (m.residentKb == 0)
    fail("cannot read the memory of process " + std::to_string(pid));
  return m;
}

XSession::XSession() {
  int fds[2];
  // Xvfb gets the write end as descriptor 3 and, because of -displayfd 3, writes its display
  // number followed by a newline there.
  if (::pipe2(fds, O_CLOEXEC) != 0)
    fail("cannot make a pipe");
  try {
    server_ = spawn(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        {}, fds[1]);
  } catch (...) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw;
  }
  ::close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Each poll waits up to 15 s. The loop stops at the newline, at end of file or at a timeout; for
  // example, "99\n" gives the display ":99".
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, 15000) == 1) {
    char buffer[16];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0)
      break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    endProcess(server_);
    fail("Xvfb did not start (it comes with the package xvfb)");
  }
  display_ = ":" + number.substr(0, number.find('\n'));
  connection_ = xcb_connect(display_.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) {
    endProcess(server_);
    fail("cannot connect to the X server " + display_);
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // SubstructureNotify on the root reports CreateNotify for every new top-level window, which run
  // relies on. It is set before any program starts.
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  try {
    manager_ = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable"},
                                         environment());
    waitForWindowManager();
  } catch (...) {
    manager_.reset();
    xcb_disconnect(connection_);
    endProcess(server_);
    throw;
  }
}

XSession::~XSession() {
  manager_.reset();
  xcb_disconnect(connection_);
  endProcess(server_);
}

Environment XSession::environment() const {
  return {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}};
}

// only_if_exists is 0, so the atom is created when the server does not yet have it.
std::uint32_t XSession::atom(const char *name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection_,
          xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
          nullptr),
      &std::free);
  if (!reply)
    fail(std::string("no atom ") + name);
  return reply->atom;
}

// The window manager announces itself on the root window.
void XSession::waitForWindowManager() {
  // Polls every 20 ms for up to 15 s until the root property holds a window.
  const std::uint32_t check = atom("_NET_SUPPORTING_WM_CHECK");
  const auto until = Clock::now() + std::chrono::seconds(15);
  while (Clock::now() < until) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  fail("the window manager did not start (it comes with the package openbox)");
}

XSession::Shown XSession::run(const std::vector<std::string> &argv, const Environment &env,
                              std::chrono::milliseconds memoryAfter) {
  // The atom round trip is made before the clock starts, so it is not timed.
  const std::uint32_t pidAtom = atom("_NET_WM_PID");
  // Events left over from earlier runs are discarded so that their windows are not taken as
  // candidates.
  while (xcb_generic_event_t *ev = xcb_poll_for_event(connection_))
    std::free(ev);
  Environment all = environment();
  all.insert(all.end(), env.begin(), env.end());

  // Timing starts before the fork, so process creation is included.
  const auto start = Clock::now();
  Process program(argv, all);
  std::vector<std::uint32_t> candidates; // top-level windows made since the start
  std::uint32_t shown = 0;
  // A candidate that is viewable (mapped, in a mapped frame) and belongs to a program.
  const auto findShown = [&] {
    for (std::uint32_t w : candidates) {
      Reply<xcb_get_window_attributes_reply_t> a(
          xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w),
                                          nullptr),
          &std::free);
      if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE)
        continue;
      Reply<xcb_get_property_reply_t> p(
          xcb_get_property_reply(
              connection_, xcb_get_property(connection_, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
              nullptr),
          &std::free);
      // Only a window that has a 4-byte _NET_WM_PID is accepted, and candidates are tried in the
      // order they were created.
      if (p && xcb_get_property_value_length(p.get()) == 4)
        return w;
    }
    return std::uint32_t{0};
  };
  const auto until = start + std::chrono::seconds(30);
  while (shown == 0) {
    // The flush sends the queued event-mask requests before the wait.
    xcb_flush(connection_);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
    // A poll that times out returns 0; the next pass then finds no time left and fails.
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) < 0)
      fail("no window of " + argv.front() + " was shown within 30 s");
    if (xcb_connection_has_error(connection_))
      fail("the X server went away");
    bool mapped = false;
    while (xcb_generic_event_t *ev = xcb_poll_for_event(connection_)) {
      // Masking with 0x7F clears the bit that marks events sent with SendEvent.
      const std::uint8_t type = ev->response_type & 0x7F;
      if (type == XCB_CREATE_NOTIFY) {
        const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(ev);
        // Only direct children of the root count; override-redirect windows such as menus and
        // tooltips do not.
        if (created->parent == root_ && created->override_redirect == 0) {
          candidates.push_back(created->window);
          const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
          // StructureNotify on the window itself still delivers its MapNotify after openbox
          // reparents it away from the root.
          xcb_change_window_attributes(connection_, created->window, XCB_CW_EVENT_MASK, &mask);
          mapped = true; // it may have been mapped before it was watched
        }
      } else if (type == XCB_MAP_NOTIFY) {
        mapped = true;
      }
      std::free(ev);
    }
    if (mapped)
      shown = findShown();
  }
  Shown result;
  // The time is taken when the window is detected, so it includes event delivery and the
  // per-candidate round trips.
  result.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Reply<xcb_get_property_reply_t> p(
      xcb_get_property_reply(
          connection_, xcb_get_property(connection_, 0, shown, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
          nullptr),
      &std::free);
  result.windowPid =
      static_cast<pid_t>(*static_cast<std::uint32_t *>(xcb_get_property_value(p.get())));
  // The geometry is that of the client window, not of its frame, and stays 0x0 if the request
  // fails.
  Reply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, shown), nullptr),
      &std::free);
  if (g) {
    result.width = g->width;
    result.height = g->height;
  }
  // The memory is read memoryAfter after the window was shown; for example, shown at 420 ms with 1
  // s asked gives a read 1420 ms after the start. It is read from the window's process, which
  // under a host program differs from program's pid.
  if (memoryAfter.count() > 0) {
    std::this_thread::sleep_until(
        start +
        std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::milli>(result.milliseconds)) +
        memoryAfter);
    result.memory = memoryOf(result.windowPid);
  }
  program.end();
  return result;
}

} // namespace bench
