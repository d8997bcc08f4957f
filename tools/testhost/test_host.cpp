/*
 * Stands in for the map-editor host. The constructor creates a named mapping sized for the view
 * plus the string block, fills it from the seed and then the optional record, writes the host
 * window and the strings, and last starts a thread that serves the listener. That thread appends
 * each message to messages_ under mutex_ and wakes the waiters, and messages(), waitForMessage and
 * waitForMessageCount read the same list under that mutex. The destructor stops and joins the
 * thread before the listener and the list are destroyed.
 */
#include "tools/testhost/test_host.h"

#include "common/le_bytes.h"
#include "tools/testhost/view_contents.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace testhost {
namespace {

// Shared by both unique-name functions, so every call to either gets a new number.
std::atomic<std::uint32_t> counter{0};

// Removes any mapping of that name first, so that create does not run into it.
filemapping::Handle createMapping(const std::string &name, std::size_t size) {
  // A name left behind by a crashed run of this same process id is stale.
  filemapping::remove(name);
  return filemapping::Handle::create(name, size);
}

} // namespace

std::string uniqueMappingName() {
  // For example, process 4242 gets "TesseraFMF.DTA.4242.1" on its first call.
  return "TesseraFMF.DTA." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

std::uint32_t uniqueWindow() {
  // The low byte is the counter's low 7 bits with bit 7 set, so it lies in 0x80..0xFF and is never
  // zero. For example, pid 5 with counter 3 gives 0x500 | 0x83 = 0x583.
  return (static_cast<std::uint32_t>(::getpid()) << 8) | ((++counter & 0x7F) | 0x80);
}

// Members start in declaration order. mappingName_ comes first, so its destructor removes the name
// if a later member throws. The lambda builds the string block only to learn the mapping's size,
// StringBlockOffset plus the block length.
TestHost::TestHost(HostOptions options)
    : mappingName_{options.mappingName}, window_(options.window), handle_([&] {
        const auto block = buildStringBlock(options.strings);
        return createMapping(mappingName_.text, TPlugInView::StringBlockOffset + block.size());
      }()),
      view_(filemapping::View::map(handle_)), listener_(window_) {
  if (!view_)
    throw std::runtime_error("cannot map " + mappingName_.text);
  // The seed fills the record too, so a given record has to be written after this call to win.
  fillSynthetic(view(), options.seed);
  if (options.record)
    writePlugInRecord(*options.record, layout().MapRecord());
  // Written after the fill, which leaves this field alone. hostWindowInView lets a test put a
  // handle here other than the one listened on.
  layout().setHostWindow(options.hostWindowInView.value_or(window_));
  const auto block = buildStringBlock(options.strings);
  le::copy(block, 0, view(), TPlugInView::StringBlockOffset, block.size());

  // The thread starts last, once the view is complete. serveOne waits at most 20 ms, so a stop
  // request is seen within about that time.
  thread_ = std::jthread([this](std::stop_token stop) {
    while (!stop.stop_requested()) {
      listener_.serveOne(std::chrono::milliseconds(20), [this](const Message &message) {
        {
          std::lock_guard lock(mutex_);
          messages_.push_back(message);
        }
        // Notifies after the lock is released, so woken waiters can take it at once.
        arrived_.notify_all();
        return std::uint32_t{0};
      });
    }
  });
}

TestHost::~TestHost() {
  // The thread uses listener_ and messages_, so it must end before those members are destroyed.
  thread_.request_stop();
  thread_.join();
}

std::vector<std::uint8_t> TestHost::snapshot() const {
  return std::vector<std::uint8_t>(view().begin(), view().end());
}

void TestHost::useMappingName() const {
  ::setenv("TESSERA_MAPPING_NAME", mappingName_.text.c_str(), 1);
}

ChildProcess TestHost::startPlugIn(const std::string &program, const std::vector<std::string> &args,
                                   const ChildProcess::Environment &extra) const {
  // The plug-in switch always comes first, ahead of the caller's arguments.
  std::vector<std::string> all{"-TesseraPlugIn"};
  all.insert(all.end(), args.begin(), args.end());
  // The mapping name is placed first and the extra entries follow it.
  ChildProcess::Environment environment{{"TESSERA_MAPPING_NAME", mappingName_.text}};
  environment.insert(environment.end(), extra.begin(), extra.end());
  return ChildProcess::start(program, all, environment);
}

std::vector<Message> TestHost::messages() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so callers can read it while the listener thread keeps appending.
  return messages_;
}

std::optional<Message> TestHost::waitForMessage(std::uint32_t message,
                                                std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  std::optional<Message> found;
  // The predicate runs before any wait, so a message that has already arrived returns at once. It
  // finds the first match in arrival order, and found stays nullopt on timeout.
  arrived_.wait_for(lock, timeout, [&] {
    auto it = std::find_if(messages_.begin(), messages_.end(),
                           [&](const Message &m) { return m.message == message; });
    if (it != messages_.end())
      found = *it;
    return found.has_value();
  });
  return found;
}

bool TestHost::waitForMessageCount(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // False when fewer than count messages have arrived by the timeout.
  return arrived_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
}

} // namespace testhost
