// The finger client against servers of its own on 127.0.0.1.
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include "finger_fixture.h"
#include "local_finger_server.h"
#include "platform/sockets/service_port.h"

using namespace finger_testing;
using vcl::TObject;

namespace {

const std::vector<std::string> AllEvents = {"Connecting", "Sending", "Receiving", "Closed"};

TEST_F(FingerTest, QuerySplitsAtTheFirstAtSign) {
  const std::string longUser(299, 'u'); // the at sign at position 300
  struct Case {
    std::string query, user, host;
  } cases[] = {
      {"release@updates.example.org", "release", "updates.example.org"},
      {"a@b@c", "a", "b@c"},
      {"@host", "", "host"},
      {"user@", "user", ""},
      {longUser + "@host", longUser, "host"},
      {std::string(255, 'v') + "@h", std::string(255, 'v'), "h"},
  };
  TFinger f(nullptr);
  for (const Case &c : cases) {
    f.SetQuery(c.query);
    EXPECT_EQ(f.User(), c.user) << c.query;
    EXPECT_EQ(f.Host(), c.host) << c.query;
    EXPECT_EQ(f.Query(), c.query);
  }
}

TEST_F(FingerTest, QueryWithoutAtSignRaisesAtAssignmentAndKeepsTheOldOne) {
  TFinger *f = MakeFinger("old@127.0.0.1", 1);
  for (const std::string bad : {"nobody", "", "user.example.org"}) {
    events.clear();
    try {
      f->SetQuery(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const EFingerError &e) {
      EXPECT_STREQ(e.what(), "Invalid query string format.\r\nValid format is user@domain");
    }
    EXPECT_EQ(events, std::vector<std::string>{"Error: " + std::string(InvalidQueryText)});
    EXPECT_EQ(f->Query(), "old@127.0.0.1");
    EXPECT_EQ(f->User(), "old");
    EXPECT_EQ(f->Host(), "127.0.0.1");
  }
}

TEST_F(FingerTest, ExchangeSendsTheUserLineAndTypesOneMemoLinePerReplyLine) {
  LocalFingerServer server(
      {{0, "Statwright releases\r\nnewest:\r\n"}, {50, "1.01\r\nfrom here\r\n"}});
  TFinger *f = MakeFinger("release@other@127.0.0.1", server.port());
  f->SetQuery("release@127.0.0.1"); // dotted: no host lookup
  form->memo->SetReadOnly(true);

  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(server.request(), "release\r\n");
  EXPECT_EQ(MemoLines(),
            (std::vector<std::string>{"Statwright releases", "newest:", "1.01", "from here"}));
  EXPECT_EQ(events, AllEvents);
  EXPECT_TRUE(hostLookups.empty());
  EXPECT_EQ(serviceLookups, 1);
  EXPECT_EQ(f->Port(), server.port());
  EXPECT_TRUE(form->memo->ReadOnly());
  EXPECT_FALSE(f->Running());
}

TEST_F(FingerTest, HostNameGoesThroughTheHostLookup) {
  LocalFingerServer server({{0, "hello\n"}});
  TFinger *f = MakeFinger("who@updates.test", server.port());
  f->LookupHost = [this](const std::string &host,
                         std::function<void(const FingerHostAnswer &)> answer) {
    hostLookups.push_back(host);
    QTimer::singleShot(0, [answer] { answer({0, {0x7F000001u, 0x0A000001u}}); });
  };
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(hostLookups, std::vector<std::string>{"updates.test"});
  EXPECT_EQ(serviceLookups, 1);
  EXPECT_EQ(server.request(), "who\r\n");
  EXPECT_EQ(MemoLines(), std::vector<std::string>{"hello"});
}

TEST_F(FingerTest, SystemHostLookupFindsLocalhost) {
  LocalFingerServer server({{0, "local\n"}});
  TFinger *f = MakeFinger("me@localhost", server.port());
  f->LookupHost = nullptr; // the system's lookup
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(MemoLines(), std::vector<std::string>{"local"});
}

TEST_F(FingerTest, HostLookupFailures) {
  struct Case {
    const char *name;
    std::function<void(std::function<void(const FingerHostAnswer &)>)> lookup;
    std::string error;
  } cases[] = {
      {"not found", [](auto answer) { QTimer::singleShot(0, [answer] {
                                        answer({11001, {}});
                                      }); },
       "Winsock error no 11001"},
      {"no answer", [](auto) {}, "Operation timed out"},
      {"broadcast address",
       [](auto answer) { QTimer::singleShot(0, [answer] {
                           answer({0, {0xFFFFFFFFu}});
                         }); },
       "Error resolving remote host"},
  };
  for (const Case &c : cases) {
    events.clear();
    TFinger *f = MakeFinger("x@somewhere.test", 1, 1);
    f->LookupHost = [&c](const std::string &, auto answer) { c.lookup(answer); };
    EXPECT_EQ(Run(f), c.error) << c.name;
    EXPECT_EQ(events, (std::vector<std::string>{"Connecting", "Error: " + c.error})) << c.name;
  }
}

TEST_F(FingerTest, ServiceLookupThatFailsFallsBackToPort79) {
  struct Case {
    const char *name;
    TFinger::ServiceLookup lookup;
  } cases[] = {
      {"cannot start", [](auto &, auto &, auto) { return false; }},
      {"no entry",
       [](auto &, auto &, auto answer) {
         QTimer::singleShot(0, [answer] { answer({true, 0}); });
         return true;
       }},
      {"no answer", [](auto &, auto &, auto) { return true; }},
  };
  for (const Case &c : cases) {
    TFinger *f = MakeFinger("x@127.0.0.1", 1, 1);
    f->LookupService = c.lookup;
    Run(f); // whatever answers on port 79 of this machine
    EXPECT_EQ(f->Port(), 79) << c.name;
  }
}

TEST_F(FingerTest, ServicesDatabase) {
  EXPECT_FALSE(sockets::ServicePort("no-such-service-here", "tcp"));
  if (const auto ssh = sockets::ServicePort("ssh", "tcp")) {
    EXPECT_EQ(*ssh, 22);
  }
}

TEST_F(FingerTest, SlowServerIsReadToItsEndWhileEachByteComesInTime) {
  LocalFingerServer server(
      {{0, "a"}, {500, "b"}, {500, "\r\n"}, {500, "c"}, {500, "d"}, {500, "e\r\n"}});
  TFinger *f = MakeFinger("slow@127.0.0.1", server.port(), 2);
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(MemoLines(), (std::vector<std::string>{"ab", "cde"}));
  EXPECT_GE(seconds, 2.4);
}

TEST_F(FingerTest, GapLongerThanTimeOutEndsWithTimeOutAndKeepsWhatCame) {
  LocalFingerServer server({{0, "first\n"}, {6000, "late\n"}});
  TFinger *f = MakeFinger("gap@127.0.0.1", server.port(), 2);
  EXPECT_EQ(Run(f), "Operation timed out");
  EXPECT_EQ(MemoLines(), std::vector<std::string>{"first"});
  EXPECT_EQ(events, (std::vector<std::string>{"Connecting", "Sending", "Receiving",
                                              "Error: Operation timed out"}));
  EXPECT_LT(seconds, 5.0);
}

TEST_F(FingerTest, TimeOutZeroNeverEndsAWaitByTime) {
  LocalFingerServer server({{1500, "patient\n"}});
  TFinger *f = MakeFinger("wait@127.0.0.1", server.port(), 0);
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(MemoLines(), std::vector<std::string>{"patient"});
}

TEST_F(FingerTest, ServerClosingWithoutReplyEndsAtOnceWithEmptyReply) {
  LocalFingerServer server({});
  TFinger *f = MakeFinger("quiet@127.0.0.1", server.port(), 10);
  form->memo->SetText("old");
  form->memo->Clear();
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(events, AllEvents);
  EXPECT_EQ(form->memo->Text(), "");
  EXPECT_LT(seconds, 2.0);
}

TEST_F(FingerTest, RefusedConnectionEndsAtOnceWithItsWinsockError) {
  TFinger *f = MakeFinger("nobody@127.0.0.1", UnusedPort(), 10);
  EXPECT_EQ(Run(f), "Winsock error no 10061");
  EXPECT_EQ(events, (std::vector<std::string>{"Connecting", "Error: Winsock error no 10061"}));
  EXPECT_LT(seconds, 2.0);
}

TEST_F(FingerTest, ErrorEventRunsBeforeTheExceptionLeavesAndTheSocketIsClosed) {
  LocalFingerServer server({{0, "partial"}}, AtEnd::WaitForClient);
  TFinger *f = MakeFinger("hold@127.0.0.1", server.port(), 1);
  f->OnError = [&](TObject *, std::string msg) {
    events.push_back("Error: " + msg);
    errorBeforeThrowLeft = executing;
    vcl::MessageDlg("told", vcl::TMsgDlgType::mtError, vcl::mbOK); // a modal box in the handler
    EXPECT_FALSE(server.clientClosedWithin(std::chrono::milliseconds(0)));
  };
  user.AnswerOk();
  EXPECT_EQ(Run(f), "Operation timed out");
  EXPECT_TRUE(errorBeforeThrowLeft);
  EXPECT_EQ(user.LastBox().text, "told");
  EXPECT_TRUE(server.clientClosedWithin(std::chrono::milliseconds(1000)));
  EXPECT_EQ(MemoLines(), std::vector<std::string>{"partial"});
  EXPECT_FALSE(f->Running());
}

TEST_F(FingerTest, OtherWindowsGetTheirEventsWhileAWaitRuns) {
  // The server keeps its reply back until the click has been handled: once it holds the
  // request, ending it sends the rest of its script at once. No step waits on the clock (the
  // limits are there only so that a fault cannot hang the suite).
  auto server = std::make_unique<LocalFingerServer>(std::vector<ServerStep>{{60000, "done\n"}});
  TFinger *f = MakeFinger("busy@127.0.0.1", server->port(), 60);
  TerminalForm *other;
  vcl::Application->CreateForm(other);
  auto *button = new vcl::TButton(other, "Button1");
  button->SetBounds(10, 220, 80, 25);
  button->OnClick = [&](TObject *) {
    events.push_back("click");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server->request().find("\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.reset();
  };
  other->Show();
  // A real mouse click, posted when the finger starts to wait for the reply and delivered by
  // that wait.
  f->OnReceiving = [this, button](TObject *) {
    events.push_back("Receiving");
    QTimer::singleShot(0, [button] {
      QTest::mouseClick(button->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    });
  };
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(events,
            (std::vector<std::string>{"Connecting", "Sending", "Receiving", "click", "Closed"}));
  EXPECT_EQ(MemoLines(), std::vector<std::string>{"done"});
}

TEST_F(FingerTest, EventsAreHandledBetweenTheBytesOfOneLongPiece) {
  const std::string reply(1000, 'x'); // arrives in one read
  LocalFingerServer server({{0, reply}});
  TFinger *f = MakeFinger("long@127.0.0.1", server.port());
  std::size_t typedWhenHandled = 0;
  bool posted = false;
  form->memo->OnChange = [&](TObject *) {
    if (!std::exchange(posted, true))
      QTimer::singleShot(0, [&] { typedWhenHandled = form->memo->Text().size(); });
  };
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(form->memo->Text(), reply);
  EXPECT_GT(typedWhenHandled, 0u);
  EXPECT_LT(typedWhenHandled, 10u);
}

} // namespace
