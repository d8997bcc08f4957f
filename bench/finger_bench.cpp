// Statwright's update check against a local finger server.
//
// The reply typed into the reply window's memo, of 64 and 128 KB, in one line (parts ended by
// CR alone, which the client drops) or in lines of 70 characters: each against what any reply
// costs, fetching the same bytes from the same server through a plain socket and setting the
// text once (goal 2); the reply of 128 KB against the reply of 64 KB (goal 2.2, the cost linear
// in the reply), also with the window shown.
//
// The whole check, from the click on Options > Check for Updates to the reply window shown
// after the result box, with replies of 64, 128 and 256 KB in lines of 68 characters and CR LF,
// in one line, and in lines of 68 characters ended by CR alone: each doubling of the reply
// against the reply of half its size (goal 2.2), and the reply of 256 KB against one second.
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimer>

#include "bench/bench_harness.h"
#include "platform/registry/registry.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "tests/unitdata/finger/local_finger_server.h"
#include "unitdata/TheMainForm.h"
#include "unitdata/finger_client.h"
#include "unitdata/finger_reply_window.h"
#include "unitdata/program_windows.h"

namespace {

// The reply of `size` bytes after `head`: parts of `part` characters, each ended by `end`.
std::string replyOf(std::size_t size, std::size_t part, const std::string &end,
                    const std::string &head = {}) {
  std::string reply = head;
  for (std::size_t k = 0; reply.size() < size; ++k)
    reply += std::string(part, static_cast<char>('a' + k % 26)) + end;
  reply.resize(size);
  return reply;
}

std::string withoutCr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The bytes a finger server on 127.0.0.1 sends for the request line, read with blocking calls
// until it closes.
std::string fetch(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  const std::string request = "bench\r\n";
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) {
    if (fd >= 0)
      ::close(fd);
    throw std::runtime_error("cannot reach the local finger server");
  }
  std::string reply;
  char buffer[65536];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
    reply.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return reply;
}

// Every box is closed with OK, every dialog cancelled.
class AnswerOk : public vcl::DialogHost {
public:
  vcl::BoxButton Message(const vcl::MessageRequest &) override { return vcl::BoxButton::OK; }
  std::optional<std::string> File(const vcl::FileRequest &) override { return std::nullopt; }
  std::optional<std::string> Input(const vcl::InputRequest &) override { return std::nullopt; }
  void Beep(unsigned) override {}
};

} // namespace

int main(int argc, char **argv) {
  return bench::run([&](const bench::ScratchFolder &folder) {
    bench::runHeadless(folder);
    ::setenv("XDG_CONFIG_HOME", folder.path("config").c_str(), 1);
    {
      platform::TRegistry settings;
      settings.OpenKey("\\Software\\Statwright", true);
      settings.WriteString("FingerQuery", "bench@127.0.0.1");
    }
    vcl::TApplication app(argc, argv);
    AnswerOk boxes; // the game folder's question at start-up, the check's result box
    app.SetDialogHost(&boxes);
    app.SetTitle("Statwright");
    app.CreateForm(statwright::frmMain);
    statwright::createWindowsAfterMain();
    statwright::TFingerInfo *window = statwright::FingerInfo;
    vcl::TMemo *memo = window->fingered;

    std::uint16_t port = 0;
    const statwright::TFinger::ServiceLookup localPort = [&port](const std::string &,
                                                                 const std::string &, auto answer) {
      QTimer::singleShot(0, [answer, p = port] { answer({false, p}); });
      return true;
    };
    statwright::TFinger finger(nullptr);
    finger.SetTerminal(memo);
    finger.SetQuery("bench@127.0.0.1");
    finger.LookupService = localPort;
    statwright::frmMain->Finger1->LookupService = localPort;

    auto fingerReply = [&](const std::string &reply) {
      return [&, reply] {
        finger_testing::LocalFingerServer server({{0, reply}});
        port = server.port();
        memo->Clear();
        finger.Execute();
      };
    };
    auto fetchAndSet = [&](const std::string &reply) {
      return [&, reply] {
        finger_testing::LocalFingerServer server({{0, reply}});
        memo->Clear();
        memo->SetText(withoutCr(fetch(server.port())));
      };
    };

    const struct {
      const char *name;
      std::size_t part;
      std::string end;
    } shapes[] = {{"one line", 63, "\r"}, {"lines of 70", 70, "\r\n"}};
    // As the first check runs, with the reply window hidden until the reply is in; then with
    // the window left open, where the memo shows the reply as it comes.
    for (const bool shown : {false, true}) {
      window->SetVisible(shown);
      for (const auto &shape : shapes) {
        const std::string name = std::string("finger reply, ") + shape.name +
                                 (shown ? ", window shown" : ", window hidden");
        const std::string small = replyOf(64 * 1024, shape.part, shape.end),
                          large = replyOf(128 * 1024, shape.part, shape.end);
        if (!shown)
          for (const std::string *reply : {&small, &large})
            bench::compare({name + ", " + std::to_string(reply->size() / 1024) + " KB",
                            fingerReply(*reply),
                            "the same bytes fetched with a plain socket and set at once",
                            fetchAndSet(*reply), 2.0});
        bench::compare(
            {name + ", 128 KB", fingerReply(large), "the reply of 64 KB", fingerReply(small), 2.2});
      }
    }
    window->Hide();

    // The whole check, as at the first check of a session: the reply window hidden at the
    // click, shown (and drawn) at the end.
    const std::string notice = "Statwright release notice\r\nnewest version:\r\n1.00\r\n";
    auto check = [&](const std::string &reply) {
      return [&, reply] {
        window->Hide();
        finger_testing::LocalFingerServer server({{0, reply}});
        port = server.port();
        statwright::frmMain->CheckforUpdates1->Click();
        app.ProcessMessages();
        if (!window->Visible())
          throw std::runtime_error("the update check showed no reply");
      };
    };
    const struct {
      const char *name;
      std::size_t part;
      std::string end;
    } checkShapes[] = {{"lines of 68 and CR LF", 68, "\r\n"},
                       {"one line", 0, ""},
                       {"lines of 68 ended by CR", 68, "\r"}};
    for (const auto &shape : checkShapes) {
      const std::string name = std::string("update check, ") + shape.name;
      auto reply = [&](std::size_t kb) {
        return shape.part == 0 ? notice + std::string(kb * 1024 - notice.size(), 'x')
                               : replyOf(kb * 1024, shape.part, shape.end, notice);
      };
      for (const std::size_t kb : {128u, 256u})
        bench::compare({name + ", " + std::to_string(kb) + " KB", check(reply(kb)),
                        "the check of " + std::to_string(kb / 2) + " KB", check(reply(kb / 2)),
                        2.2});
      bench::compare({name + ", 256 KB", check(reply(256)), "one second",
                      [] { std::this_thread::sleep_for(std::chrono::seconds(1)); }, 1.0},
                     5);
    }
  });
}
