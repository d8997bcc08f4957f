/*
 * Times pairs of workloads against each other round by round, and provides the plain file
 * operations that serve as their limits. compare warms both sides once, then alternates which side
 * goes first each round and stops on the rounds, time or precision set in Rounds; the Comparison
 * overloads wrap void functions into millisecond timings. The process-wide flag fsyncsOn, cleared
 * for the lifetime of a FsyncsLeftOut, is read by the fsync defined at the end of the file, so
 * every fsync in the program can be skipped. run wraps a benchmark body with a ScratchFolder and
 * turns an exception into a failing exit status.
 */
#include "bench/bench_harness.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bench {

namespace {

// Reads errno when it builds the message, so it has to be called straight after the failing system
// call, before anything else can change errno.
[[noreturn]] void fail(const std::string &what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

double millisecondsOf(const std::function<void()> &f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Takes a copy so the caller's order is kept; with an even count it takes the upper middle value
// (4 values give index 2).
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median of the values and its 95% interval, from the order statistics around it.
struct MedianEstimate {
  double median, low, high;
};

// Takes the order statistics at ranks n/2 ± 1.96·√n/2. For n = 31 the spread is 5.46, so low is
// v[10], high is v[21] and the median is v[15]; clamping keeps small n in range, and n = 1 gives
// v[0] three times.
MedianEstimate estimateMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const auto n = static_cast<double>(v.size());
  const double spread = 1.96 * std::sqrt(n) / 2;
  const auto at = [&](double rank) {
    return v[static_cast<std::size_t>(std::clamp(rank, 0.0, n - 1))];
  };
  return {v[v.size() / 2], at(std::floor(n / 2 - spread)), at(std::ceil(n / 2 + spread))};
}

// Read on every fsync call in the process.
bool fsyncsOn = true;

// Closes a descriptor when it goes out of scope.
struct Fd {
  // A negative descriptor from a failed open is skipped, so callers can test for failure and throw
  // after constructing the Fd.
  int fd;
  ~Fd() {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

double compare(const MeasureComparison &c, const Rounds &rounds) {
  // Warm-up calls whose results are thrown away.
  c.work();
  c.limit();
  std::vector<double> work, limit, ratios;
  const auto start = std::chrono::steady_clock::now();
  MedianEstimate ratio{};
  for (;;) {
    // Every other round the limit goes first, so that neither side always follows the other.
    if (ratios.size() % 2 == 0) {
      work.push_back(c.work());
      limit.push_back(c.limit());
    } else {
      limit.push_back(c.limit());
      work.push_back(c.work());
    }
    // The ratio is taken per round, so each pair is measured close together in time.
    ratios.push_back(work.back() / limit.back());
    const int done = static_cast<int>(ratios.size());
    // Until minRounds are done, neither maxRounds nor the budget can end the loop, so minRounds
    // wins when it is the larger.
    if (done < rounds.minRounds)
      continue;
    ratio = estimateMedian(ratios);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Stops when half the interval is at most precision × median; with a median of 1.5 and
    // precision 0.02, that means a half-width of 0.03 or less.
    if (done >= rounds.maxRounds || seconds >= rounds.budgetSeconds ||
        (ratio.high - ratio.low) / 2 <= rounds.precision * ratio.median)
      break;
  }
  // The two printed medians are of each side alone; the ratio and its interval come from the
  // per-round ratios. A ratio over the goal only adds "over" and does not fail the program.
  std::printf("%s: %.3f %s; limit, %s: %.3f %s; ratio %.2f (%.2f-%.2f, %zu rounds; goal %.2f%s)\n",
              c.name.c_str(), median(work), c.unit.c_str(), c.limitName.c_str(), median(limit),
              c.unit.c_str(), ratio.median, ratio.low, ratio.high, ratios.size(), c.goal,
              ratio.median <= c.goal ? "" : ", over");
  // Flushed so each line shows at once when stdout is piped.
  std::fflush(stdout);
  return ratio.median;
}

double compare(const Comparison &c, const Rounds &rounds) {
  // The lambdas hold c by reference; c outlives the inner call that uses them.
  return compare(MeasureComparison{c.name, [&] { return millisecondsOf(c.work); }, c.limitName,
                                   [&] { return millisecondsOf(c.limit); }, c.goal, "ms"},
                 rounds);
}

double compare(const Comparison &c, int minRounds) {
  Rounds rounds;
  rounds.minRounds = minRounds;
  return compare(c, rounds);
}

// The order matters: the synced comparison runs first, then FsyncsLeftOut stays in scope for the
// second. Only the first ratio is returned; the unsynced one is only printed.
double compareWithAndWithoutFsync(const Comparison &c, const Rounds &rounds) {
  Comparison synced = c;
  synced.name += ", with fsync";
  const double ratio = compare(synced, rounds);
  const FsyncsLeftOut left;
  Comparison unsynced = c;
  unsynced.name += ", without fsync";
  compare(unsynced, rounds);
  return ratio;
}

FsyncsLeftOut::FsyncsLeftOut() {
  fsyncsOn = false;
}

FsyncsLeftOut::~FsyncsLeftOut() {
  fsyncsOn = true;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "war2-bench-XXXXXX").string();
  // mkdtemp replaces the Xs in place, so it is given the string's own writable buffer.
  if (::mkdtemp(pattern.data()) == nullptr)
    fail("cannot create a folder in " + std::filesystem::temp_directory_path().string());
  dir_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps the destructor from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

int run(const std::function<void(const ScratchFolder &)> &body) {
  try {
    // Built inside the try, so a failure to create the folder is also reported. On an exception
    // the folder is removed during unwinding, before the message is printed.
    const ScratchFolder folder;
    body(folder);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

void runHeadless(const ScratchFolder &folder) {
  // An existing QT_QPA_PLATFORM is kept; XDG_RUNTIME_DIR is always overwritten.
  if (!std::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_RUNTIME_DIR", folder.dir().c_str(), 1);
}

namespace {

// One open and one read of the whole file into a buffer that the read fills (no bytes cleared
// first): the least a program that holds the file's bytes can do.
struct WholeFile {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size;
};

WholeFile readWholeFile(const std::string &path) {
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0)
    fail("cannot open " + path);
  const auto size = static_cast<std::size_t>(st.st_size);
  // The buffer is left uninitialised; the read below fills it.
  WholeFile file{std::make_unique_for_overwrite<std::uint8_t[]>(size), size};
  // One read only: any short read counts as a failure. An empty file reads 0 bytes and passes.
  if (::read(in.fd, file.bytes.get(), size) != static_cast<ssize_t>(size))
    fail("cannot read " + path);
  return file;
}

} // namespace

std::vector<std::uint8_t> readWhole(const std::string &path) {
  const WholeFile file = readWholeFile(path);
  return {file.bytes.get(), file.bytes.get() + file.size};
}

// An empty span writes zero bytes and succeeds, leaving an empty file.
void writeWhole(const std::string &path, std::span<const std::uint8_t> data) {
  Fd out{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (out.fd < 0 || ::write(out.fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    fail("cannot write " + path);
}

void carefulSave(const std::string &path) {
  const WholeFile file = readWholeFile(path);
  // The temporary file goes beside the target, so the rename replaces the target within the same
  // folder.
  std::string temp = path + ".XXXXXX";
  {
    // This scope closes the temporary file before the rename.
    Fd out{::mkstemp(temp.data())};
    if (out.fd < 0 ||
        ::write(out.fd, file.bytes.get(), file.size) != static_cast<ssize_t>(file.size) ||
        ::fsync(out.fd) != 0)
      fail("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0)
    fail("cannot rename " + temp);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // Flushing the folder makes the rename itself reach the disk.
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0 || ::fsync(dir.fd) != 0)
    fail("cannot flush " + folder);
}

} // namespace bench

// Every fsync of a benchmark goes through here (a definition in the program comes before the C
// library's), so that FsyncsLeftOut can leave it out.
extern "C" int fsync(int fd) {
  // Makes the system call directly, because calling fsync here would call this same function.
  return bench::fsyncsOn ? static_cast<int>(::syscall(SYS_fsync, fd)) : 0;
}
