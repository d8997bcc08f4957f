// A finger reply typed into the update check's reply window, of 64 and 128 KB, in two shapes:
// one line (parts ended by CR alone, which the client drops) and lines of 70 characters. Each
// is held to one plain setting of the same text in the same memo (goal 2), and the reply of
// 128 KB to the reply of 64 KB: doubling the text may cost at most 2.2 times the time, also
// with the window shown.
#include <string>

#include <QTimer>

#include "bench/bench_harness.h"
#include "platform/vcl/forms.h"
#include "tests/unitdata/finger/local_finger_server.h"
#include "unitdata/finger_client.h"
#include "unitdata/finger_reply_window.h"

namespace {

// The reply of `size` bytes: parts of `part` characters, each ended by `end`.
std::string replyOf(std::size_t size, std::size_t part, const std::string &end) {
  std::string reply;
  for (std::size_t k = 0; reply.size() < size; ++k)
    reply += std::string(part, static_cast<char>('a' + k % 26)) + end;
  reply.resize(size);
  return reply;
}

std::string withoutCr(std::string text) {
  std::erase(text, '\r');
  return text;
}

} // namespace

int main(int argc, char **argv) {
  return bench::run([&](const bench::ScratchFolder &folder) {
    bench::runHeadless(folder);
    vcl::TApplication app(argc, argv);
    statwright::TFingerInfo *window = nullptr;
    app.CreateForm(window);
    vcl::TMemo *memo = window->fingered;

    statwright::TFinger finger(nullptr);
    finger.SetTerminal(memo);
    finger.SetQuery("bench@127.0.0.1");
    std::uint16_t port = 0;
    finger.LookupService = [&port](const std::string &, const std::string &, auto answer) {
      QTimer::singleShot(0, [answer, p = port] { answer({false, p}); });
      return true;
    };
    auto fingerReply = [&](const std::string &reply) {
      return [&, reply] {
        finger_testing::LocalFingerServer server({{0, reply}});
        port = server.port();
        memo->Clear();
        finger.Execute();
      };
    };
    auto plainSetting = [memo](const std::string &text) {
      return [memo, text] {
        memo->Clear();
        memo->SetText(text);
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
                            fingerReply(*reply), "one plain setting of the same text",
                            plainSetting(withoutCr(*reply)), 2.0});
        bench::compare(
            {name + ", 128 KB", fingerReply(large), "the reply of 64 KB", fingerReply(small), 2.2});
      }
    }
  });
}
