/*
 * Exercises the platform layer that a host and its plug-in share. This covers named file mappings,
 * the socket messages sent to a host window, and the owner and permission checks that decide
 * whether either is used. Mapping tests open two views of one name and check that their bytes are
 * shared. Message tests run a listener on a thread of its own and talk to it through sendMessage
 * or a raw socket. Tests that need another user are skipped unless run as root.
 */
#include "platform/filemapping/filemapping.h"
#include "platform/hostmessages/hostmessages.h"
#include "tests/fixtures/host_reach.h"
#include "tests/fixtures/test_folder.h"
#include "tools/testhost/test_host.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using hostmessages::Message;

namespace {

struct Name {
  // Each test gets a mapping name of its own, which is removed when the test ends whether or not a
  // mapping was made.
  std::string text = testhost::uniqueMappingName();
  ~Name() { filemapping::remove(text); }
};

TEST(FileMapping, TwoViewsOfOneMappingShareTheirBytes) {
  Name name;
  // A new mapping of 5000 bytes starts zeroed, as the check on its last byte shows.
  auto created = filemapping::Handle::create(name.text, 5000);
  auto hostView = filemapping::View::map(created);
  ASSERT_TRUE(hostView);
  EXPECT_EQ(hostView.bytes().size(), 5000u);
  EXPECT_EQ(hostView.bytes()[4999], 0);

  auto opened = filemapping::Handle::open(name.text);
  ASSERT_TRUE(opened);
  auto plugInView = filemapping::View::map(opened);
  ASSERT_EQ(plugInView.bytes().size(), 5000u);
  hostView.bytes()[123] = 0x5A;
  plugInView.bytes()[4999] = 0xA5;
  EXPECT_EQ(plugInView.bytes()[123], 0x5A);
  EXPECT_EQ(hostView.bytes()[4999], 0xA5);

  // Closing the second view and handle leaves the first view and its bytes intact.
  plugInView.unmap();
  opened.close();
  EXPECT_FALSE(plugInView);
  EXPECT_FALSE(opened);
  EXPECT_EQ(hostView.bytes()[4999], 0xA5);
}

TEST(FileMapping, MissingTakenAndEmptyMappings) {
  Name name;
  EXPECT_FALSE(filemapping::Handle::open(name.text));
  // A default Handle maps to nothing.
  EXPECT_FALSE(filemapping::View::map(filemapping::Handle{}));

  auto empty = filemapping::Handle::create(name.text, 0);
  // Creating a name that already exists throws, even when the existing mapping has size zero.
  EXPECT_THROW(filemapping::Handle::create(name.text, 10), std::system_error);
  // A mapping of size zero opens but gives no view.
  EXPECT_FALSE(filemapping::View::map(filemapping::Handle::open(name.text)));

  // remove succeeds once; after that, the name neither opens nor removes.
  EXPECT_TRUE(filemapping::remove(name.text));
  EXPECT_FALSE(filemapping::Handle::open(name.text));
  EXPECT_FALSE(filemapping::remove(name.text));
}

// Answers one message on a thread of its own, as the host's window would.
struct Window {
  // handle is declared before listener, so it is set before the listener is built from it. The
  // listener exists before the thread starts, so a sender can connect at once.
  explicit Window(std::uint32_t result) : listener(handle) {
    thread = std::thread([this, result] {
      // serveOne answers one message or gives up after 5 seconds, in which case received stays
      // empty.
      received = listener.serveOne(5s, [result](const Message &) { return result; });
    });
  }
  ~Window() {
    if (thread.joinable())
      thread.join();
  }
  std::uint32_t handle = testhost::uniqueWindow();
  hostmessages::Listener listener;
  std::optional<Message> received;
  std::thread thread;
};

TEST(HostMessages, SenderGetsTheWindowsResult) {
  Window window(0xCAFEF00D);
  auto result = hostmessages::sendMessage(window.handle, 0x402, 1, 0x80000001);
  // Joining before reading received keeps the check from racing the thread.
  window.thread.join();
  EXPECT_EQ(result, 0xCAFEF00Du);
  EXPECT_EQ(window.received, (Message{0x402, 1, 0x80000001}));
}

int connectTo(const std::string &path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // strncpy stops one byte short of sun_path's size, so the zero-filled address still ends in a
  // NUL.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
  return fd;
}

TEST(HostMessages, WireFormatIsTwelveLittleEndianBytesAnsweredWithFour) {
  Window window(0x04030201);
  int fd = connectTo(hostmessages::socketPath(window.handle).value());
  // Each field is four bytes, low byte first: 01 04 00 00 is 0x401, 01 00 00 00 is 1, and 78 56 34
  // 12 is 0x12345678.
  const std::uint8_t request[12] = {0x01, 0x04, 0, 0, 0x01, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
  ASSERT_EQ(::write(fd, request, sizeof request), 12);
  // The buffer holds eight bytes so that an answer longer than four would show up in got. The loop
  // reads until the window closes the connection.
  std::array<std::uint8_t, 8> reply{};
  ssize_t got = 0;
  for (ssize_t n; (n = ::read(fd, reply.data() + got, reply.size() - got)) > 0;)
    got += n;
  ::close(fd);
  window.thread.join();
  EXPECT_EQ(window.received, (Message{0x401, 1, 0x12345678}));
  ASSERT_EQ(got, 4);
  // 0x04030201 sent low byte first begins with 0x01 and ends with 0x04.
  EXPECT_EQ(reply[0], 0x01);
  EXPECT_EQ(reply[3], 0x04);
}

TEST(HostMessages, MessageToNoWindowIsLostAtOnce) {
  const auto handle = testhost::uniqueWindow();
  const auto start = std::chrono::steady_clock::now();
  // With no listener, the send fails without waiting out a time limit.
  EXPECT_FALSE(hostmessages::sendMessage(handle, 0x401, 0, 0));
  { hostmessages::Listener gone(handle); } // leaves no socket file behind
  EXPECT_FALSE(hostmessages::sendMessage(handle, 0x401, 0, 0));
  // Both failed sends together took under a second.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(HostMessages, WindowThatNeverAnswersCostsTheTimeLimitOnly) {
  hostmessages::Listener hung(testhost::uniqueWindow()); // listens, never serves
  const auto start = std::chrono::steady_clock::now();
  // The hung listener's socket takes the connection but nothing ever answers, so only the 300 ms
  // limit ends the wait. The two bounds check that the wait was neither cut short nor stretched.
  EXPECT_FALSE(hostmessages::sendMessage(hung.window(), 0x402, 1, 0, 300ms));
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_GE(spent, 300ms);
  EXPECT_LT(spent, 3s);
}

// ---- Trust: only the plug-in's own user ----------------------------------------------------

TEST(HostTrust, OwnerAndModeChecks) {
  // Per the table, a mapping is trusted when the user owns it and neither group nor others may
  // write, whatever its file type. A folder must also be a directory with no group or other bits
  // at all, so mode 0644 passes for a mapping but not for a folder.
  const uid_t me = 1000, other = 1001;
  struct Case {
    uid_t owner;
    mode_t mode;
    bool mapping, folder;
  } cases[] = {{me, S_IFDIR | 0700, true, true},   {me, S_IFDIR | 0600, true, true},
               {me, S_IFDIR | 0644, true, false},  {me, S_IFDIR | 0620, false, false},
               {me, S_IFDIR | 0602, false, false}, {other, S_IFDIR | 0700, false, false},
               {me, S_IFREG | 0700, true, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.owner) + " " + std::to_string(c.mode));
    EXPECT_EQ(c.mapping, filemapping::trustworthy(c.owner, c.mode, me));
    EXPECT_EQ(c.folder, hostmessages::privateFolder(c.owner, c.mode, me));
  }
  EXPECT_TRUE(hostmessages::trustedPeer(me, me));
  EXPECT_FALSE(hostmessages::trustedPeer(other, me));
  // Only the same user id counts as a trusted peer; root (id 0) is refused as well.
  EXPECT_FALSE(hostmessages::trustedPeer(0, me));
}

// A mapping that another user owns, or that others may write, is not opened.
TEST(HostTrust, AMappingOthersCanWriteOrOwnIsRefused) {
  Name name;
  auto created = filemapping::Handle::create(name.text, 100);
  ASSERT_TRUE(filemapping::Handle::open(name.text));
  // Mode 0622 lets group and others write, so the same mapping is refused until it is set back to
  // 0600.
  ASSERT_EQ(0, ::fchmod(created.fd(), 0622));
  EXPECT_FALSE(filemapping::Handle::open(name.text));
  ASSERT_EQ(0, ::fchmod(created.fd(), 0600));
  EXPECT_TRUE(filemapping::Handle::open(name.text));
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving the mapping to another user needs root";
  const passwd *nobody = ::getpwnam("nobody");
  ASSERT_NE(nullptr, nobody);
  ASSERT_EQ(0, ::fchown(created.fd(), nobody->pw_uid, nobody->pw_gid));
  EXPECT_FALSE(filemapping::Handle::open(name.text));
}

TEST(HostTrust, WithoutARuntimeFolderTheSocketLiesInAFolderOfTheUsersOwn) {
  fixtures::SocketFolder fallback;
  const std::string folder = fallback.path().string();
  // With no runtime folder, the socket folder is tessera-<effective uid> under the temporary
  // directory.
  ASSERT_EQ(folder,
            std::filesystem::temp_directory_path() / ("tessera-" + std::to_string(::geteuid())));
  // Removing the folder first shows that socketPath makes it again, with mode 0700 and the user as
  // its owner.
  std::filesystem::remove(folder); // made when missing
  const std::uint32_t handle = testhost::uniqueWindow();
  EXPECT_EQ(folder + "/tessera-hwnd-" + std::to_string(handle) + ".sock",
            hostmessages::socketPath(handle).value());
  struct stat info {};
  ASSERT_EQ(0, ::lstat(folder.c_str(), &info));
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(0700u, info.st_mode & 07777);
  EXPECT_EQ(::geteuid(), info.st_uid);

  hostmessages::Listener listener(handle);
  ASSERT_EQ(0, ::lstat(hostmessages::socketPath(handle)->c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777) << "only its user may connect";
}

// A listener that another user runs under the window's name gets no message, and the sender
// learns it, even where its socket stands in the sender's own folder.
TEST(HostTrust, AListenerOfAnotherUserIsRefused) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "starting a listener as another user needs root";
  const passwd *nobody = ::getpwnam("nobody");
  ASSERT_NE(nullptr, nobody);
  fixtures::TestFolder theirs; // before the socket folder sets TMPDIR: nobody reaches it
  fixtures::SocketFolder mine(fixtures::SocketFolder::Runtime);
  ASSERT_EQ(0, ::chown(theirs.dir().c_str(), nobody->pw_uid, nobody->pw_gid));
  std::filesystem::permissions(theirs.dir(), std::filesystem::perms::owner_all);
  const std::uint32_t handle = testhost::uniqueWindow();
  int ready[2];
  ASSERT_EQ(0, ::pipe(ready));
  // The child drops to nobody and listens in nobody's own runtime folder. It exits with 3 if it
  // cannot drop its ids, 0 if no message reached it within a second, and 1 if one did.
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0)
      ::_exit(3);
    ::setenv("XDG_RUNTIME_DIR", theirs.dir().c_str(), 1);
    hostmessages::Listener listener(handle);
    (void)!::write(ready[1], "r", 1);
    ::_exit(listener.serveOne(1s) ? 1 : 0);
  }
  ::close(ready[1]);
  char c = 0;
  // Waits until the child's listener socket exists before moving it.
  ASSERT_EQ(1, ::read(ready[0], &c, 1));
  const std::string socket = hostmessages::socketPath(handle).value();
  // The child's socket is moved into the sender's own folder under the window's name, so only the
  // peer check can tell it apart.
  std::filesystem::rename(theirs.path(std::filesystem::path(socket).filename()), socket);
  // The sender finds that the peer is another user and throws ERefused instead of sending.
  EXPECT_THROW(hostmessages::sendMessage(handle, 0x401, 7, 0), hostmessages::ERefused);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "1: the listener got the message";
}

} // namespace
