/*
 * Tests the test host, from its view diff up to its command-line program. viewChanges compares two
 * snapshots of the shared view and reports each named part with the count of differing bytes and
 * the offset of the first one. The plug-in tests start the probe plug-in as a child process of a
 * fresh host, then compare the posted messages and the changed parts with what each ending should
 * give. The program tests run the host binary through the shell with a unique mapping and window,
 * so no run meets another host, and read its standard output back from a file.
 */
#include "hostlink/TesseraTools.h"
#include "tests/fixtures/host_reach.h"
#include "tests/fixtures/test_folder.h"
#include "tools/testhost/test_host.h"
#include "tools/testhost/view_contents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace std::chrono_literals;
using hostmessages::Message;
using testhost::ViewChange;

namespace {

TEST(TestHostView, ChangesAreReportedByPart) {
  testhost::TestHost host;
  const auto before = host.snapshot();
  EXPECT_TRUE(testhost::viewChanges(before, host.snapshot()).empty());

  // Four bytes are flipped: one in StartOil at 4 + 7238 + 1 = 7243, offsets 126818 and 126820 in
  // HostValue, and the view's last byte. HostValue is reported with a count of 2 although its
  // changes reach over three offsets, so the count is of differing bytes, not the distance from
  // first to last.
  auto after = before;
  after[4 + 7238 + 1] ^= 0xFF; // StartOil slot 0, high byte
  after[126818] ^= 0x01;       // HostValue
  after[126820] ^= 0x01;
  after.back() ^= 0x01; // end of the string block
  EXPECT_EQ(testhost::viewChanges(before, after),
            (std::vector<ViewChange>{{"StartOil", 7243, 1},
                                     {"HostValue", 126818, 2},
                                     {"StringBlock", after.size() - 1, 1}}));
  EXPECT_NE(testhost::describe(testhost::viewChanges(before, after))
                .find("HostValue: 2 byte(s) changed, first at view offset 126818"),
            std::string::npos);
}

struct PlugInRun {
  const char *ending;
  std::vector<Message> messages;
  std::vector<std::string> changedParts;
};

TEST(TestHostPlugIn, HostRunsAPlugInProcessAndSeesItsEnding) {
  // Each ending expects an opened message and then a closed one. Only "save" closes with wParam 1
  // and leaves Version, StartLumber and SharedValue changed, in that order; "cancel" and "free"
  // leave the view as it was before the run.
  const PlugInRun runs[] = {
      {"save",
       {{WM_PLUGIN_OPENED, 0, 0}, {WM_PLUGIN_CLOSED, 1, 0}},
       {"Version", "StartLumber", "SharedValue"}},
      {"cancel", {{WM_PLUGIN_OPENED, 0, 0}, {WM_PLUGIN_CLOSED, 0, 0}}, {}},
      {"free", {{WM_PLUGIN_OPENED, 0, 0}, {WM_PLUGIN_CLOSED, 0, 0}}, {}},
  };
  for (const auto &run : runs) {
    SCOPED_TRACE(run.ending);
    testhost::TestHost host;
    const auto before = host.snapshot();
    auto plugin = host.startPlugIn(PROBE_PLUGIN, {run.ending});
    EXPECT_EQ(plugin.waitExit(10s), 0);
    EXPECT_EQ(host.messages(), run.messages);
    std::vector<std::string> parts;
    for (const auto &change : testhost::viewChanges(before, host.snapshot()))
      parts.push_back(change.part);
    EXPECT_EQ(parts, run.changedParts);
  }
}

// The extra environment points the plug-in at a mapping name no host created, so OpenPlugIn throws
// and the probe exits with 2 before posting anything; the host still has no message after waiting
// 100 ms.
TEST(TestHostPlugIn, PlugInWithoutAHostEndsWithoutTellingIt) {
  testhost::TestHost host;
  auto plugin = host.startPlugIn(PROBE_PLUGIN, {"save"},
                                 {{"TESSERA_MAPPING_NAME", testhost::uniqueMappingName()}});
  EXPECT_EQ(plugin.waitExit(10s), 2);
  EXPECT_FALSE(host.waitForMessageCount(1, 100ms));
}

// waitExit gives nullopt while the child runs past the timeout. After kill the status reads as 128
// plus the signal number, and a program that cannot be started makes start throw
// std::system_error.
TEST(TestHostPlugIn, ChildStillRunningAtTheTimeoutCanBeKilled) {
  auto child = testhost::ChildProcess::start("/bin/sleep", {"30"});
  EXPECT_EQ(child.waitExit(50ms), std::nullopt);
  child.kill();
  EXPECT_EQ(child.waitExit(0ms), 128 + SIGKILL);
  EXPECT_THROW(testhost::ChildProcess::start("/nonexistent/program", {}), std::system_error);
}

// The expected lines give view offsets: the version word at record offset 16 shows at 20, and slot
// 0's start lumber at record offset 7270 shows at 7274, because the record lies 4 bytes into the
// view.
TEST(TestHostProgram, ReportsMessagesAndWhatThePlugInChanged) {
  const fixtures::TestFolder folder;
  const std::string output = folder.path("testhost-output.txt");
  const std::string command = std::string(TESTHOST_PROGRAM) + " --mapping " +
                              testhost::uniqueMappingName() + " --window " +
                              std::to_string(testhost::uniqueWindow()) + " --timeout 20 " +
                              PROBE_PLUGIN + " save > " + output;
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::stringstream text;
  text << std::ifstream(output).rdbuf();
  for (const char *line :
       {"WM_PLUGIN_OPENED wParam=0 lParam=0\n", "WM_PLUGIN_CLOSED wParam=1 lParam=0\n",
        "Version: 2 byte(s) changed, first at view offset 20\n",
        "StartLumber: 2 byte(s) changed, first at view offset 7274\n",
        "SharedValue: 4 byte(s) changed, first at view offset 126814\n", "plug-in exited with 0\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << "in:\n" << text.str();
}

// Runs the test host program with these arguments, its standard output into a file; the exit
// status and the output.
std::pair<int, std::string> runTestHost(const std::string &arguments) {
  // The output file lives in a test folder and is read back after the shell returns; -1 stands for
  // a host that did not exit normally, such as one killed by a signal.
  const fixtures::TestFolder folder;
  const std::string output = folder.path("testhost-output.txt");
  const int status =
      std::system((std::string(TESTHOST_PROGRAM) + " " + arguments + " > " + output).c_str());
  std::stringstream text;
  text << std::ifstream(output).rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// --help prints the usage and touches no mapping and no socket: another host's under the
// default names stay as they are.
TEST(TestHostProgram, HelpPrintsTheUsageAndCreatesNothing) {
  // Another host is set up under the default names: a 16-byte mapping under the name in
  // TESSERA_MAPPING_NAME and a listener for window 1. The socket's inode is kept, so a recreated
  // socket would show as a new inode.
  fixtures::SocketFolder sockets;
  const std::string name = testhost::uniqueMappingName();
  fixtures::ScopedVariable mapping("TESSERA_MAPPING_NAME", name);
  auto other = filemapping::Handle::create(name, 16);
  hostmessages::Listener otherWindow(1); // the default window
  const std::string socket = hostmessages::socketPath(1).value();
  struct stat socketBefore {};
  ASSERT_EQ(0, ::stat(socket.c_str(), &socketBefore));

  // The second argument list checks that --help still wins after another option.
  for (const char *arguments : {"--help", "--seed 3 --help"}) {
    SCOPED_TRACE(arguments);
    const auto [status, output] = runTestHost(arguments);
    EXPECT_EQ(status, 0);
    // rfind from position 0 can only match at the start, so this checks that the output begins
    // with the usage line.
    EXPECT_EQ(output.rfind("usage: tessera-testhost", 0), 0u) << output;
    EXPECT_NE(output.find("--record-file FILE"), std::string::npos);
    struct stat socketAfter {};
    ASSERT_EQ(0, ::stat(socket.c_str(), &socketAfter));
    EXPECT_EQ(socketAfter.st_ino, socketBefore.st_ino) << "the other host's socket";
    EXPECT_EQ(filemapping::View::map(filemapping::Handle::open(name)).bytes().size(), 16u)
        << "the other host's mapping";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sockets.path()), {}), 1)
      << "no socket but the other host's";
  filemapping::remove(name);
}

// The record file holds the map record as the plug-in handed it back: the host's record with
// what the probe plug-in changes (the version word at record offset 16, start lumber of slot 0
// at 7270); a run that hands nothing back writes no file.
TEST(TestHostProgram, RecordFileHoldsTheRecordAsHandedBack) {
  fixtures::TestFolder folder;
  std::vector<std::uint8_t> view(TPlugInView::MinimumSize);
  // The host run with --seed 7 must build the same view as fillSynthetic with seed 7, or the
  // record could not match.
  testhost::fillSynthetic(view, 7);
  // The record is the 7318 bytes after the view's 4-byte prefix, with the probe's flips: Version
  // ^= 0x0101 toggles the low bit of the bytes at 16 and 17, and StartLumber[0] ^= 0xFFFF inverts
  // the bytes at 7270 and 7271.
  std::vector<std::uint8_t> expected(view.begin() + 4, view.begin() + 4 + 7318);
  expected[16] ^= 0x01;
  expected[17] ^= 0x01;
  expected[7270] ^= 0xFF;
  expected[7271] ^= 0xFF;

  for (const char *ending : {"save", "cancel"}) {
    SCOPED_TRACE(ending);
    const std::string file = folder.path(std::string(ending) + ".rec");
    const auto [status, output] =
        runTestHost("--mapping " + testhost::uniqueMappingName() + " --window " +
                    std::to_string(testhost::uniqueWindow()) + " --seed 7 --record-file " + file +
                    " --timeout 20 " + PROBE_PLUGIN + " " + ending);
    EXPECT_EQ(status, 0) << output;
    if (std::string(ending) == "save") {
      EXPECT_EQ(fixtures::TestFolder::bytes(file), expected);
      EXPECT_NE(output.find("record written to " + file + "\n"), std::string::npos) << output;
    } else {
      // "cancel" hands nothing back, so no record file may exist.
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
}

} // namespace
