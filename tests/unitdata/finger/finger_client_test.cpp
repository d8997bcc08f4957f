// The finger client against servers of its own on 127.0.0.1.
#include <QAbstractSocket>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include "finger_fixture.h"
#include "local_finger_server.h"
#include "platform/sockets/service_port.h"

#include <set>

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

// The pieces come at the pace of the client's own countdown, whatever the machine's load: each
// after the tick that follows the one before, so that it comes two ticks before the time-out,
// and the whole reply lasts longer than the time-out.
TEST_F(FingerTest, SlowServerIsReadToItsEndWhileEachByteComesInTime) {
  std::vector<ServerStep> script{{0, "a"}};
  for (const char *piece : {"b", "\r\n", "c", "d", "e\r\n"})
    script.push_back({0, piece, true});
  LocalFingerServer server(script);
  TFinger *f = MakeFinger("slow@127.0.0.1", server.port(), 3);
  auto *timer = f->Find<vcl::TTimer>("Timer");
  ASSERT_TRUE(timer);
  timer->OnTimer = [this, &server, tick = timer->OnTimer](TObject *s) {
    tick(s);
    if (!form->memo->Text().empty()) // the reply has begun
      server.release();
  };
  EXPECT_EQ(Run(f), "");
  EXPECT_EQ(MemoLines(), (std::vector<std::string>{"ab", "cde"}));
  EXPECT_GT(seconds, 3.0);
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

// Notes every socket of the program as Qt gives it its first child.
class SocketWatch : public QObject {
public:
  SocketWatch() { qApp->installEventFilter(this); }
  ~SocketWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::ChildAdded)
      if (auto *s = qobject_cast<QAbstractSocket *>(o))
        sockets.insert(s);
    return false;
  }
  // Makes Qt's connect timers that run now lapse at once; returns how many did.
  int Lapse() {
    int lapsed = 0;
    for (const QPointer<QAbstractSocket> &s : sockets)
      if (s)
        for (QTimer *t : s->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
          if (t->isActive()) {
            t->start(0);
            ++lapsed;
          }
    return lapsed;
  }
  std::set<QPointer<QAbstractSocket>> sockets;
};

// Qt gives a pending connect up on its own timer, twice 30 seconds, which would race the
// countdown. The countdown decides: a connect still pending when it runs out ends with
// "Operation timed out". Here both of Qt's intervals are made to lapse early inside a short
// countdown.
TEST_F(FingerTest, AConnectStillPendingEndsWhenTheCountdownRunsOut) {
  FullListener listener;
  TFinger *f = MakeFinger("never@127.0.0.1", listener.port(), 2);
  SocketWatch watch;
  int lapsed = 0;
  QTimer::singleShot(200, [&] { lapsed += watch.Lapse(); });
  QTimer::singleShot(500, [&] { lapsed += watch.Lapse(); });
  EXPECT_EQ(Run(f), "Operation timed out");
  EXPECT_EQ(lapsed, 2) << "Qt's two connect intervals";
  EXPECT_EQ(events, (std::vector<std::string>{"Connecting", "Error: Operation timed out"}));
  EXPECT_GE(seconds, 1.5);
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

TEST_F(FingerTest, EventsAreHandledWhileOneLongPieceIsTyped) {
  const std::string reply(64 * 1024, 'x'); // arrives in few reads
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
  EXPECT_LT(typedWhenHandled, reply.size());
}

// The memo lays out the whole line that typed text goes into. However the reply's lines run,
// one line of 64 KB (parts ended by CR alone, which is dropped) or lines of 70 characters, and
// however it comes, in 512-byte pieces that the server sends apart, each a read of its own, the
// characters laid out stay within a few times the reply's length.
TEST_F(FingerTest, ALongReplyIsLaidOutInWorkLinearInItsLength) {
  std::string oneLine, manyLines;
  for (int i = 0; i < 1024; ++i)
    oneLine += std::string(63, static_cast<char>('a' + i % 26)) + "\r";
  for (int i = 0; i < 937; ++i)
    manyLines += std::string(68, static_cast<char>('a' + i % 26)) + "\r\n";
  auto withoutCr = [](std::string text) {
    std::erase(text, '\r');
    return text;
  };
  for (const std::string &reply : {oneLine, manyLines}) {
    SCOPED_TRACE(reply.size());
    form->memo->Clear();
    LocalFingerServer server(inPieces(reply, 512, 10));
    TFinger *f = MakeFinger("long@127.0.0.1", server.port());
    const LaidOutCount laidOut(form->memo);
    EXPECT_EQ(Run(f), "");
    const std::string text = withoutCr(reply);
    EXPECT_TRUE(withoutCr(form->memo->Text()) == text); // (too long to print)
    EXPECT_LE(laidOut.characters(), 4 * static_cast<std::int64_t>(text.size()));
  }
}

} // namespace
