// tessera-testhost: plays the map-editor host for one plug-in run.
//
//   tessera-testhost [--mapping NAME] [--window HANDLE] [--seed N] [--pud FILE]
//                    [--record-file FILE] [--timeout SECONDS] PROGRAM [ARG...]
//   tessera-testhost --help
//
// Creates the shared view (the map record from the scenario FILE, or synthetic from the
// seed; a synthetic string table), listens on
// the window handle, starts PROGRAM -TesseraPlugIn ARG..., prints every
// message it receives and, after WM_PLUGIN_CLOSED with 1, what the plug-in
// changed in the view, and writes the record as handed back to the record file. Exits with
// the plug-in's exit status, or 124 when it was still running after the timeout (0 = no
// limit, the default). Interrupted or terminated, it ends the plug-in and removes its mapping
// and socket first. --help prints the usage and creates nothing.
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

const char *const Usage =
    "usage: tessera-testhost [--mapping NAME] [--window HANDLE] [--seed N] [--pud FILE]\n"
    "                        [--record-file FILE] [--timeout SECONDS] PROGRAM [ARG...]\n"
    "       tessera-testhost --help\n"
    "\n"
    "Plays the map-editor host for one run of PROGRAM -TesseraPlugIn ARG...: creates the\n"
    "shared mapping and the host window's socket, prints the messages the plug-in sends and,\n"
    "when it hands the record back, which parts of the view it changed.\n"
    "\n"
    "  --mapping NAME       the mapping's name (default: $TESSERA_MAPPING_NAME or TesseraFMF.DTA)\n"
    "  --window HANDLE      the host window's handle (default 1)\n"
    "  --seed N             fills the view from this seed (default 1)\n"
    "  --pud FILE           takes the map record from this scenario\n"
    "  --record-file FILE   writes the map record as handed back (7318 bytes) to FILE\n"
    "  --timeout SECONDS    ends the plug-in after this time (default 0: no limit)\n"
    "  --help               prints this text\n";

int usage() {
  std::cerr << Usage;
  return 2;
}

// The map record of the view, packed as the view holds it. A file that cannot be written is
// reported; the run goes on.
void writeRecord(const testhost::TestHost &host, const std::string &path) {
  try {
    fileio::save(path, host.layout().MapRecord());
    std::cout << "record written to " << path << "\n";
  } catch (const fileio::ESaveError &error) {
    std::cerr << "tessera-testhost: " << path << ": " << error.what() << "\n";
  }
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
  std::string recordFile;
  int next = 1;
  try {
    for (; next < argc && std::string(argv[next]).rfind("--", 0) == 0; next += 2) {
      const std::string option = argv[next];
      if (option == "--help") {
        std::cout << Usage;
        return 0;
      }
      if (next + 1 >= argc)
        return usage();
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
      else if (option == "--record-file")
        recordFile = value;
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
        if (message.message == WM_PLUGIN_CLOSED && message.wParam == 1) {
          std::cout << testhost::describe(testhost::viewChanges(before, host.snapshot()));
          if (!recordFile.empty())
            writeRecord(host, recordFile);
        }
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
