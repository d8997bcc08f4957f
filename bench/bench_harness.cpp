#include "bench/bench_harness.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

[[noreturn]] void fail(const std::string &what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

double millisecondsOf(const std::function<void()> &f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

double compare(const Comparison &c, int rounds) {
  c.work();
  c.limit();
  std::vector<double> work, limit;
  for (int i = 0; i < rounds; ++i) {
    work.push_back(millisecondsOf(c.work));
    limit.push_back(millisecondsOf(c.limit));
  }
  const double w = median(work), l = median(limit), ratio = w / l;
  std::printf("%s: %.3f ms; limit, %s: %.3f ms; ratio %.2f (goal %.2f%s)\n", c.name.c_str(), w,
              c.limitName.c_str(), l, ratio, c.goal, ratio <= c.goal ? "" : ", over");
  std::fflush(stdout);
  return ratio;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "war2-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    fail("cannot create a folder in " + std::filesystem::temp_directory_path().string());
  dir_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

int run(const std::function<void(const ScratchFolder &)> &body) {
  try {
    const ScratchFolder folder;
    body(folder);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

void runHeadless(const ScratchFolder &folder) {
  if (!std::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_RUNTIME_DIR", folder.dir().c_str(), 1);
}

std::vector<std::uint8_t> readWhole(const std::string &path) {
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0)
    fail("cannot open " + path);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size));
  if (::read(in.fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    fail("cannot read " + path);
  return data;
}

void writeWhole(const std::string &path, std::span<const std::uint8_t> data) {
  Fd out{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (out.fd < 0 || ::write(out.fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    fail("cannot write " + path);
}

void carefulSave(const std::string &path) {
  const std::vector<std::uint8_t> bytes = readWhole(path);
  std::string temp = path + ".XXXXXX";
  {
    Fd out{::mkstemp(temp.data())};
    if (out.fd < 0 ||
        ::write(out.fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(out.fd) != 0)
      fail("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0)
    fail("cannot rename " + temp);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0 || ::fsync(dir.fd) != 0)
    fail("cannot flush " + folder);
}

} // namespace bench
