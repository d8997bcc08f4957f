// A stand-in for the map-editor host: it creates the shared view, listens on
// its window handle and starts plug-ins.
//
//   TestHost host;                          // unique mapping name and window
//   host.view()                             // the whole mapping, host side
//   auto plugin = host.startPlugIn(program, {more args});
//   host.waitForMessage(WM_PLUGIN_CLOSED, 5s);
//   viewChanges(before, host.snapshot())    // what the plug-in wrote back
//
// In-process plug-ins find the mapping by setting TESSERA_MAPPING_NAME to
// host.mappingName() (useMappingName() does that); started plug-ins get it in
// their environment.
#pragma once

#include "hostlink/plugin_view.h"
#include "platform/filemapping/filemapping.h"
#include "platform/hostmessages/hostmessages.h"
#include "tools/testhost/child_process.h"
#include "tools/testhost/view_contents.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace testhost {

using hostmessages::Message;

// Names that no other process uses, and different at each call.
std::string uniqueMappingName();
std::uint32_t uniqueWindow();

struct HostOptions {
  std::string mappingName = uniqueMappingName();
  std::uint32_t window = uniqueWindow();
  // The handle written into the view; the host listens on `window` either way.
  std::optional<std::uint32_t> hostWindowInView;
  std::vector<std::string> strings = syntheticStrings();
  std::uint32_t seed = 1;
  // The map record; without it the record is drawn from the seed like the rest of the view.
  std::optional<TPlugInRecord> record;
};

class TestHost {
public:
  // Creates the mapping with the view layout, filled from the seed and with
  // the strings as its string block, and starts listening. A mapping or a
  // socket of the same name left behind is replaced. Throws
  // std::system_error when the mapping or the socket cannot be made.
  explicit TestHost(HostOptions options = {});
  // Stops listening and removes the mapping's name and the socket.
  ~TestHost();
  TestHost(const TestHost &) = delete;
  TestHost &operator=(const TestHost &) = delete;

  const std::string &mappingName() const { return mappingName_.text; }
  std::uint32_t window() const { return window_; }
  std::span<std::uint8_t> view() const { return view_.bytes(); }
  TPlugInView layout() const { return TPlugInView(view_.bytes()); }
  std::vector<std::uint8_t> snapshot() const;

  // Points TESSERA_MAPPING_NAME of this process at the host's mapping.
  void useMappingName() const;

  // Starts program with the plug-in switch first, then args, with the
  // host's mapping name in its environment.
  ChildProcess startPlugIn(const std::string &program, const std::vector<std::string> &args = {},
                           const ChildProcess::Environment &extra = {}) const;

  // Every message received so far, in order of arrival.
  std::vector<Message> messages() const;
  // The first message with this number received so far or within the timeout.
  std::optional<Message> waitForMessage(std::uint32_t message, std::chrono::milliseconds timeout);
  // Waits until at least count messages have arrived.
  bool waitForMessageCount(std::size_t count, std::chrono::milliseconds timeout);

private:
  // Removes the mapping's name on every way out, a failed construction included.
  struct MappingName {
    std::string text;
    ~MappingName() { filemapping::remove(text); }
  };

  MappingName mappingName_;
  std::uint32_t window_;
  filemapping::Handle handle_;
  filemapping::View view_;
  hostmessages::Listener listener_;

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Message> messages_;
  std::jthread thread_;
};

} // namespace testhost
