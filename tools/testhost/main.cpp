// tessera-testhost: plays the map-editor host for one plug-in run.
//
//   tessera-testhost [--mapping NAME] [--window HANDLE] [--seed N] [--pud FILE]
//                    [--timeout SECONDS] PROGRAM [ARG...]
//
// Creates the shared view (the map record from the scenario FILE, or synthetic from the
// seed; a synthetic string table), listens on
// the window handle, starts PROGRAM -TesseraPlugIn ARG..., prints every
// message it receives and, after WM_PLUGIN_CLOSED with 1, what the plug-in
// changed in the view. Exits with the plug-in's exit status, or 124 when it
// was still running after the timeout (0 = no limit, the default). Interrupted or
// terminated, it ends the plug-in and removes its mapping and socket first.
#include "common/file_io.h"
#include "hostlink/TesseraTools.h"
#include "scenario/pud_file.h"
#include "tools/testhost/scenario_record.h"
#include "tools/testhost/test_host.h"
#include "tools/testhost/view_contents.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void requestStop(int signal) {
  stopSignal = signal;
}

int usage() {
  std::cerr << "usage: tessera-testhost [--mapping NAME] [--window HANDLE] [--seed N] "
               "[--pud FILE] [--timeout SECONDS] PROGRAM [ARG...]\n";
  return 2;
}

std::string messageName(std::uint32_t message) {
  if (message == WM_PLUGIN_OPENED)
    return "WM_PLUGIN_OPENED";
  if (message == WM_PLUGIN_CLOSED)
    return "WM_PLUGIN_CLOSED";
  return "message " + std::to_string(message);
}

} // namespace

int main(int argc, char **argv) {
  testhost::HostOptions options;
  options.mappingName = tesseraMappingName();
  options.window = 1;
  long timeoutSeconds = 0;
  std::string pud;
  int next = 1;
  try {
    for (; next + 1 < argc && std::string(argv[next]).rfind("--", 0) == 0; next += 2) {
      const std::string option = argv[next];
      const std::string value = argv[next + 1];
      if (option == "--mapping")
        options.mappingName = value;
      else if (option == "--window")
        options.window = static_cast<std::uint32_t>(std::stoul(value));
      else if (option == "--seed")
        options.seed = static_cast<std::uint32_t>(std::stoul(value));
      else if (option == "--timeout")
        timeoutSeconds = std::stol(value);
      else if (option == "--pud")
        pud = value;
      else
        return usage();
    }
  } catch (const std::logic_error &) {
    return usage();
  }
  if (next >= argc)
    return usage();

  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    std::signal(signal, requestStop);
  try {
    if (!pud.empty())
      options.record = testhost::recordFromScenario(fileio::readFile(pud, war2::ScenarioSizeLimit));
  } catch (const std::exception &error) {
    std::cerr << "tessera-testhost: " << pud << ": " << error.what() << "\n";
    return 1;
  }
  try {
    testhost::TestHost host(options);
    const auto before = host.snapshot();
    std::cout << "mapping " << host.mappingName() << ", window " << host.window() << "\n";
    auto plugin =
        host.startPlugIn(argv[next], std::vector<std::string>(argv + next + 1, argv + argc));

    const auto started = std::chrono::steady_clock::now();
    std::size_t shown = 0;
    std::optional<int> status;
    while (!status) {
      status = plugin.waitExit(std::chrono::milliseconds(20));
      const auto messages = host.messages();
      for (; shown < messages.size(); ++shown) {
        const auto &message = messages[shown];
        std::cout << messageName(message.message) << " wParam=" << message.wParam
                  << " lParam=" << message.lParam << "\n";
        if (message.message == WM_PLUGIN_CLOSED && message.wParam == 1)
          std::cout << testhost::describe(testhost::viewChanges(before, host.snapshot()));
      }
      if (!status && stopSignal != 0) {
        plugin.kill();
        return 128 + stopSignal;
      }
      if (!status && timeoutSeconds > 0 &&
          std::chrono::steady_clock::now() - started > std::chrono::seconds(timeoutSeconds)) {
        std::cout << "plug-in still running after " << timeoutSeconds << " s, ended\n";
        plugin.kill();
        return 124;
      }
    }
    std::cout << "plug-in exited with " << *status << "\n";
    return *status;
  } catch (const std::exception &error) {
    std::cerr << "tessera-testhost: " << error.what() << "\n";
    return 1;
  }
}
