// A form with a terminal memo and finger components whose service lookup
// gives a local test server's port; every event is recorded.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/vcl/testing/scripted_user.h"
#include "unitdata/finger_client.h"

using namespace statwright;

namespace finger_testing {

class TerminalForm : public vcl::TForm {
public:
  explicit TerminalForm(vcl::TComponent *owner) : vcl::TForm(owner, "TerminalForm") {
    memo = new vcl::TMemo(this, "memo");
    memo->SetBounds(0, 0, 300, 200);
  }
  vcl::TMemo *memo;
};

// A service lookup that answers with `port` from the event loop.
inline TFinger::ServiceLookup AnswerPort(std::uint16_t port, int *calls = nullptr) {
  return [port, calls](const std::string &name, const std::string &protocol,
                       std::function<void(const FingerServiceAnswer &)> answer) {
    EXPECT_EQ(name, "finger");
    EXPECT_EQ(protocol, "tcp");
    if (calls)
      ++*calls;
    QTimer::singleShot(0, [answer, port] { answer(FingerServiceAnswer{false, port}); });
    return true;
  };
}

// Counts the characters that a memo lays out while it lives: the whole of every line that a
// change of the text touches.
class LaidOutCount {
public:
  explicit LaidOutCount(vcl::TMemo *memo) {
    auto *widget = qobject_cast<QPlainTextEdit *>(memo->Widget());
    EXPECT_TRUE(widget);
    QTextDocument *doc = widget->document();
    connection_ = QObject::connect(
        doc, &QTextDocument::contentsChange, [this, doc](int position, int, int added) {
          for (QTextBlock b = doc->findBlock(position);
               b.isValid() && b.position() <= position + added; b = b.next())
            count_ += b.length();
        });
  }
  ~LaidOutCount() { QObject::disconnect(connection_); }
  LaidOutCount(const LaidOutCount &) = delete;
  LaidOutCount &operator=(const LaidOutCount &) = delete;
  std::int64_t characters() const { return count_; }

private:
  QMetaObject::Connection connection_;
  std::int64_t count_ = 0;
};

class FingerTest : public vcl::testing::FormTest {
protected:
  FingerTest() { vcl::Application->CreateForm(form); }

  // A finger on the form, typing into its memo, asking `query` at `port`.
  TFinger *MakeFinger(const std::string &query, std::uint16_t port, int timeOut = 5) {
    auto *f = new TFinger(form, "Finger" + std::to_string(++fingers_));
    f->SetTerminal(form->memo);
    f->SetTimeOut(timeOut);
    f->SetQuery(query);
    f->LookupService = AnswerPort(port, &serviceLookups);
    f->LookupHost = [this](const std::string &host, auto) { hostLookups.push_back(host); };
    f->OnConnecting = [this](vcl::TObject *) { events.push_back("Connecting"); };
    f->OnSending = [this](vcl::TObject *) { events.push_back("Sending"); };
    f->OnReceiving = [this](vcl::TObject *) { events.push_back("Receiving"); };
    f->OnClosed = [this](vcl::TObject *) { events.push_back("Closed"); };
    f->OnError = [this](vcl::TObject *, std::string msg) {
      events.push_back("Error: " + msg);
      errorBeforeThrowLeft = executing;
    };
    return f;
  }

  // Runs the finger; the EFingerError's text, or empty when it completed.
  std::string Run(TFinger *f) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    executing = true;
    try {
      f->Execute();
    } catch (const EFingerError &e) {
      error = e.what();
    }
    executing = false;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return error;
  }

  std::vector<std::string> MemoLines() const { return form->memo->Lines().ToVector(); }

  TerminalForm *form = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> hostLookups;
  int serviceLookups = 0;
  bool executing = false;
  bool errorBeforeThrowLeft = false;
  double seconds = 0; // how long the last Run took

private:
  int fingers_ = 0;
};

} // namespace finger_testing
