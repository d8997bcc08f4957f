#include "hostlink/TesseraTools.h"
#include "tools/testhost/test_host.h"
#include "tools/testhost/view_contents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using namespace std::chrono_literals;
using hostmessages::Message;
using testhost::ViewChange;

namespace {

TEST(TestHostView, ChangesAreReportedByPart) {
  testhost::TestHost host;
  const auto before = host.snapshot();
  EXPECT_TRUE(testhost::viewChanges(before, host.snapshot()).empty());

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

TEST(TestHostPlugIn, PlugInWithoutAHostEndsWithoutTellingIt) {
  testhost::TestHost host;
  auto plugin = host.startPlugIn(PROBE_PLUGIN, {"save"},
                                 {{"TESSERA_MAPPING_NAME", testhost::uniqueMappingName()}});
  EXPECT_EQ(plugin.waitExit(10s), 2);
  EXPECT_FALSE(host.waitForMessageCount(1, 100ms));
}

TEST(TestHostPlugIn, ChildStillRunningAtTheTimeoutCanBeKilled) {
  auto child = testhost::ChildProcess::start("/bin/sleep", {"30"});
  EXPECT_EQ(child.waitExit(50ms), std::nullopt);
  child.kill();
  EXPECT_EQ(child.waitExit(0ms), 128 + SIGKILL);
  EXPECT_THROW(testhost::ChildProcess::start("/nonexistent/program", {}), std::system_error);
}

TEST(TestHostProgram, ReportsMessagesAndWhatThePlugInChanged) {
  const std::string output = ::testing::TempDir() + "testhost-output.txt";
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

} // namespace
