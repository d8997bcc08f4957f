/*
 * Tests two platform pieces. The first is named shared memory, where a Handle is created or opened
 * by name and a View maps its bytes. The second is a one-request, one-answer message channel over
 * Unix-domain stream sockets, keyed by a window number. Window runs a Listener on its own thread
 * that serves a single message, so the test thread can send to it and then join. The message tests
 * check the answer, the exact bytes on the socket, and how fast a send fails when no one answers.
 */
#include "platform/filemapping/filemapping.h"
#include "platform/hostmessages/hostmessages.h"
#include "tools/testhost/test_host.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using hostmessages::Message;

namespace {

// Each test gets a fresh mapping name, and the mapping is removed when the test's scope ends, even
// after a failed assertion, so no mapping is left for later runs.
struct Name {
  std::string text = testhost::uniqueMappingName();
  ~Name() { filemapping::remove(text); }
};

TEST(FileMapping, TwoViewsOfOneMappingShareTheirBytes) {
  Name name;
  // A new mapping of 5000 bytes is expected to read as zeros to its last byte.
  auto created = filemapping::Handle::create(name.text, 5000);
  auto hostView = filemapping::View::map(created);
  ASSERT_TRUE(hostView);
  EXPECT_EQ(hostView.bytes().size(), 5000u);
  EXPECT_EQ(hostView.bytes()[4999], 0);

  // Opening the same name maps the same memory, so a write through either view shows in the other.
  auto opened = filemapping::Handle::open(name.text);
  ASSERT_TRUE(opened);
  auto plugInView = filemapping::View::map(opened);
  ASSERT_EQ(plugInView.bytes().size(), 5000u);
  hostView.bytes()[123] = 0x5A;
  plugInView.bytes()[4999] = 0xA5;
  EXPECT_EQ(plugInView.bytes()[123], 0x5A);
  EXPECT_EQ(hostView.bytes()[4999], 0xA5);

  // Unmapping and closing the second side leaves the first view and its bytes as they were.
  plugInView.unmap();
  opened.close();
  EXPECT_FALSE(plugInView);
  EXPECT_FALSE(opened);
  EXPECT_EQ(hostView.bytes()[4999], 0xA5);
}

TEST(FileMapping, MissingTakenAndEmptyMappings) {
  Name name;
  // Opening a name never created gives a false handle, and mapping an empty Handle gives a false
  // view.
  EXPECT_FALSE(filemapping::Handle::open(name.text));
  EXPECT_FALSE(filemapping::View::map(filemapping::Handle{}));

  // A zero-length mapping still takes the name, so a second create under it throws
  // std::system_error, while mapping it yields a false view.
  auto empty = filemapping::Handle::create(name.text, 0);
  EXPECT_THROW(filemapping::Handle::create(name.text, 10), std::system_error);
  EXPECT_FALSE(filemapping::View::map(filemapping::Handle::open(name.text)));

  // Remove reports true only while the name exists, so the second call is false.
  EXPECT_TRUE(filemapping::remove(name.text));
  EXPECT_FALSE(filemapping::Handle::open(name.text));
  EXPECT_FALSE(filemapping::remove(name.text));
}

// Answers one message on a thread of its own, as the host's window would.
struct Window {
  // The listener is built in the member list before the thread starts, so it is ready before any
  // sender connects; handle is declared above listener, so it is set first.
  explicit Window(std::uint32_t result) : listener(handle) {
    thread = std::thread([this, result] {
      // One message is served within 5 seconds, it is answered with the fixed result, and what
      // arrived is stored in received.
      received = listener.serveOne(5s, [result](const Message &) { return result; });
    });
  }
  // Joining here covers tests that fail before their own join; destroying a joinable std::thread
  // would terminate the process.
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
  // The join comes before received is read, because the server thread writes it.
  window.thread.join();
  EXPECT_EQ(result, 0xCAFEF00Du);
  EXPECT_EQ(window.received, (Message{0x402, 1, 0x80000001}));
}

// Opens a raw client socket so the test can check the bytes without sendMessage in between; the
// zeroed address and size minus one keep sun_path terminated.
int connectTo(const std::string &path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
  return fd;
}

TEST(HostMessages, WireFormatIsTwelveLittleEndianBytesAnsweredWithFour) {
  Window window(0x04030201);
  int fd = connectTo(hostmessages::socketPath(window.handle));
  // Three 32-bit little-endian values, 0x401, 1 and 0x12345678, make up one message.
  const std::uint8_t request[12] = {0x01, 0x04, 0, 0, 0x01, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
  ASSERT_EQ(::write(fd, request, sizeof request), 12);
  std::array<std::uint8_t, 8> reply{};
  ssize_t got = 0;
  // Reading until end of stream into 8 slots means a reply longer than 4 bytes would show up in
  // got.
  for (ssize_t n; (n = ::read(fd, reply.data() + got, reply.size() - got)) > 0;)
    got += n;
  ::close(fd);
  window.thread.join();
  EXPECT_EQ(window.received, (Message{0x401, 1, 0x12345678}));
  // The answer 0x04030201 comes back little-endian, first byte 0x01 and fourth byte 0x04.
  ASSERT_EQ(got, 4);
  EXPECT_EQ(reply[0], 0x01);
  EXPECT_EQ(reply[3], 0x04);
}

TEST(HostMessages, MessageToNoWindowIsLostAtOnce) {
  const auto handle = testhost::uniqueWindow();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(hostmessages::sendMessage(handle, 0x401, 0, 0));
  { hostmessages::Listener gone(handle); } // leaves no socket file behind
  // Both sends fail, and together they take under a second, so a missing window costs no waiting.
  EXPECT_FALSE(hostmessages::sendMessage(handle, 0x401, 0, 0));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

// A listener that never serves makes the send wait its full 300 ms limit and then fail, and no
// longer than 3 seconds in all.
TEST(HostMessages, WindowThatNeverAnswersCostsTheTimeLimitOnly) {
  hostmessages::Listener hung(testhost::uniqueWindow()); // listens, never serves
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(hostmessages::sendMessage(hung.window(), 0x402, 1, 0, 300ms));
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_GE(spent, 300ms);
  EXPECT_LT(spent, 3s);
}

} // namespace
