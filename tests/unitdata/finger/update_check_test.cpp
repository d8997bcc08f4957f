// Options > Check for Updates of the main window against a finger server of the test's own.
#include <QTimer>

#include "finger_fixture.h"
#include "info_commands_fixture.h"
#include "local_finger_server.h"
#include "unitdata/update_check.h"

using namespace vcl;
using namespace finger_testing;
using vcl::testing::RecordKind;

namespace {

// Adds helpers that point the update check at the test's own server and read its two windows.
class UpdateCheckTest : public InfoCommandsTest {
protected:
  // Points the check at a local server on `port` through the settings store.
  void UseServer(std::uint16_t port) {
    // The user part "release" becomes the request line "release\r\n". The finger service lookup is
    // answered through AnswerPort with the test server's port.
    storeSetting("FingerQuery", "release@127.0.0.1");
    frmMain->Finger1->LookupService = AnswerPort(port);
  }
  void StartCheck() { ClickMenuWithMouse(frmMain->CheckforUpdates1); }
  TFinger &Finger() { return *frmMain->Finger1; }
  std::string Status() const { return FingerStatus->Panel1->Caption(); }
  std::vector<std::string> Reply() const { return FingerInfo->fingered->Lines().ToVector(); }

  // Builds a reply whose third line is the version; rest follows it. With rest "Get it from\r\nthe
  // usual place\r\n", the reply window shows just those two lines.
  static std::string Notice(const std::string &version, const std::string &rest = "") {
    return "Statwright release notice\r\nnewest version:\r\n" + version + "\r\n" + rest;
  }
};

TEST_F(UpdateCheckTest, FingerComponentSettings) {
  EXPECT_EQ(Finger().TimeOut(), 60);
  EXPECT_TRUE(Finger().OnConnecting && Finger().OnReceiving && Finger().OnClosed &&
              Finger().OnError);
  EXPECT_FALSE(Finger().OnSending);
  EXPECT_EQ(frmMain->Find<TFinger>("Finger1"), &Finger());
}

TEST_F(UpdateCheckTest, QueryComesFromTheSettingsWithOurServerAsDefault) {
  std::vector<std::string> hosts;
  // The host lookup records the host and answers later with code 11001 and no address, so each
  // check fails; two Oks are queued for the failing run's two boxes.
  Finger().LookupHost = [&](const std::string &host, auto answer) {
    hosts.push_back(host);
    QTimer::singleShot(0, [answer] { answer({11001, {}}); });
  };
  user.AnswerOk().AnswerOk();
  StartCheck();
  // With no stored setting, the default query is used; the host recorded is the part after '@'.
  EXPECT_EQ(Finger().Query(), "statwright@updates.example.org");
  storeSetting("FingerQuery", "news@releases.test");
  user.AnswerOk().AnswerOk();
  StartCheck();
  EXPECT_EQ(Finger().Query(), "news@releases.test");
  EXPECT_EQ(hosts, (std::vector<std::string>{"updates.example.org", "releases.test"}));
}

TEST_F(UpdateCheckTest, VersionOnTheThirdLineChoosesTheMessage) {
  struct Case {
    std::string version;
    const char *message;
  } cases[] = {
      {"1.01", update_check::NewerText},
      {"1.00", update_check::UpToDateText},
      {"0.99", update_check::UpToDateText},
  };
  for (const Case &c : cases) {
    // Boxes are cleared and the reply window hidden each pass, so the checks see only this run.
    user.ClearBoxes();
    FingerInfo->Hide();
    LocalFingerServer server({{0, Notice(c.version, "Get it from\r\nthe usual place\r\n")}});
    UseServer(server.port());
    user.AnswerOk();
    StartCheck();
    EXPECT_EQ(server.request(), "release\r\n");
    ASSERT_EQ(user.Boxes().size(), 1u) << c.version;
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
    EXPECT_EQ(user.LastBox().icon, BoxIcon::Information);
    EXPECT_EQ(user.LastBox().text, c.message);
    // The three notice lines are removed and the rest is shown without its line ends.
    EXPECT_EQ(Reply(), (std::vector<std::string>{"Get it from", "the usual place"}));
    EXPECT_TRUE(FingerInfo->Visible());
    EXPECT_FALSE(FingerStatus->Visible());
  }
}

TEST_F(UpdateCheckTest, StatusShowsEachStepInOrder) {
  LocalFingerServer server({{0, Notice("1.00", "more\r\n")}});
  UseServer(server.port());
  EXPECT_FALSE(Finger().OnSending);
  FingerInfo->fingered->SetText("a reply of an earlier check");

  // Each status text as it changes, looked at around every finger event.
  std::vector<std::string> seen;
  // look records a status text only when it differs from the last one recorded, so repeats
  // collapse into one entry.
  const auto look = [&] {
    if (seen.empty() || seen.back() != Status())
      seen.push_back(Status());
  };
  // Wraps an event handler so the status is looked at both before and after the original runs.
  // inner keeps a copy of the handler from before the reassignment.
  const auto watch = [&](TNotifyEvent &event) {
    event = [look, inner = event](TObject *s) {
      look();
      inner(s);
      look();
    };
  };
  watch(Finger().OnConnecting);
  watch(Finger().OnReceiving);
  watch(Finger().OnClosed);
  bool emptiedFirst = false, statusShown = false;
  Finger().OnSending = [&](TObject *) {
    emptiedFirst = Reply().empty();
    statusShown = FingerStatus->Visible();
  };
  user.AnswerOk();
  StartCheck();
  // One last look after the check picks up the status set after the last event.
  look();
  EXPECT_TRUE(emptiedFirst);
  EXPECT_TRUE(statusShown);
  EXPECT_EQ(seen, (std::vector<std::string>{"Initializing...", "Connecting...", "Recieving Data...",
                                            "Closing Connection...",
                                            "Data Downloaded.  Interpreting..."}));
  EXPECT_EQ(Reply(), std::vector<std::string>{"more"});
}

TEST_F(UpdateCheckTest, ExactlyThreeLinesLeaveTheReplyWindowEmpty) {
  // A notice with nothing after its third line still gives the up-to-date box and shows the reply
  // window, empty.
  LocalFingerServer server({{0, Notice("1.00")}});
  UseServer(server.port());
  user.AnswerOk();
  StartCheck();
  EXPECT_EQ(user.LastBox().text, update_check::UpToDateText);
  EXPECT_TRUE(FingerInfo->Visible());
  EXPECT_EQ(FingerInfo->fingered->Text(), "");
}

TEST_F(UpdateCheckTest, FailingRunTellsTheUserTwiceAndShowsNoReply) {
  // Nothing listens on this port, so the connection is refused. The run shows the error dialog and
  // then the exception box, and Port() shows the lookup's port was used.
  const std::uint16_t port = UnusedPort();
  UseServer(port);
  FingerInfo->fingered->SetText("old");
  user.AnswerOk().AnswerOk();
  StartCheck();
  ASSERT_EQ(user.Boxes().size(), 2u);
  EXPECT_EQ(user.Boxes()[0].kind, RecordKind::MessageDlg);
  EXPECT_EQ(user.Boxes()[0].icon, BoxIcon::Error);
  EXPECT_EQ(user.Boxes()[0].text,
            "An error occurred!  Be sure to be properly connected to the Internet!");
  EXPECT_EQ(user.Boxes()[1].kind, RecordKind::Exception);
  EXPECT_EQ(user.Boxes()[1].caption, "Statwright");
  EXPECT_EQ(Finger().Port(), port);
  EXPECT_EQ(user.Boxes()[1].text, "Winsock error no 10061.");
  EXPECT_EQ(Status(), "ERROR!");
  EXPECT_FALSE(FingerStatus->Visible());
  EXPECT_FALSE(FingerInfo->Visible());
  // The earlier text "old" is cleared even though the run failed.
  EXPECT_EQ(FingerInfo->fingered->Text(), "");
}

TEST_F(UpdateCheckTest, ReplyWithoutAVersionIsReportedAndEndsTheCheck) {
  // A reply of two lines, one whose third line is not a number, and an empty reply each give one
  // error box and leave both windows hidden.
  for (const std::string &reply :
       std::vector<std::string>{"only\r\ntwo lines\r\n", Notice("soon", "x\r\n"), ""}) {
    user.ClearBoxes();
    LocalFingerServer server({{0, reply}});
    UseServer(server.port());
    user.AnswerOk();
    StartCheck();
    ASSERT_EQ(user.Boxes().size(), 1u) << reply;
    EXPECT_EQ(user.LastBox().icon, BoxIcon::Error);
    EXPECT_EQ(user.LastBox().text, update_check::UnreadableReplyText);
    EXPECT_FALSE(FingerStatus->Visible());
    EXPECT_FALSE(FingerInfo->Visible());
  }
}

// From the click to the reply window, the check reads the reply's lines and deletes three of
// them in work linear in the reply, however its lines run: the memo splits its text into lines
// as often for a reply of 64 KB as for one of 4 KB, and lays out each character a few times.
TEST_F(UpdateCheckTest, ALongReplyIsCheckedInWorkLinearInItsLength) {
  TMemo *memo = FingerInfo->fingered;
  for (const std::string end : {"\r", "\r\n"}) {
    std::vector<int> splits;
    for (const std::size_t size : {4096u, 65536u}) {
      SCOPED_TRACE(std::to_string(size) + (end == "\r" ? " in one line" : " in lines"));
      std::string rest;
      // Lines of 68 letters plus the line end are added until size is reached. For 4096 with
      // "\r\n" that is 59 lines of 70 bytes, 4130 bytes. With "\r" alone, dropping the CRs leaves
      // one long line.
      for (std::size_t i = 0; rest.size() < size; ++i)
        rest += std::string(68, static_cast<char>('a' + i % 26)) + end;
      const std::string reply = Notice("1.00", rest);
      // Sent in 512-byte pieces, so the reply arrives over many receives.
      LocalFingerServer server(inPieces(reply, 512));
      UseServer(server.port());
      FingerInfo->Hide();
      const LaidOutCount laidOut(memo);
      const int splitsBefore = memo->LineSplits();
      user.AnswerOk();
      StartCheck();
      splits.push_back(memo->LineSplits() - splitsBefore);
      EXPECT_TRUE(FingerInfo->Visible());
      std::erase(rest, '\r'); // the client drops every CR
      TStringList shown;
      shown.SetText(rest);
      EXPECT_TRUE(memo->Lines().ToVector() == shown.ToVector());
      // Layout may touch each reply byte at most about 8 times.
      EXPECT_LE(laidOut.characters(), 8 * static_cast<std::int64_t>(reply.size()));
    }
    // The same number of line splits for 4 KB and 64 KB, and at most 4, so splitting does not grow
    // with the reply.
    EXPECT_EQ(splits.front(), splits.back());
    EXPECT_LE(splits.back(), 4);
  }
}

TEST_F(UpdateCheckTest, SecondRequestWhileWaitingStartsNoSecondRun) {
  // The server waits 800 ms before replying. At 300 ms the timer hides the status window and
  // clicks again, while the first run is still waiting.
  LocalFingerServer server({{800, Notice("1.00")}});
  UseServer(server.port());
  int connects = 0;
  Finger().OnConnecting = [&](TObject *) { ++connects; };
  bool broughtBack = false;
  QTimer::singleShot(300, [&] {
    FingerStatus->Hide();
    StartCheck();
    broughtBack = FingerStatus->Visible() && Application->ActiveForm() == FingerStatus;
  });
  user.AnswerOk();
  StartCheck();
  // The second click must not connect again or add a box; it only shows the status window again
  // and activates it.
  EXPECT_EQ(connects, 1);
  EXPECT_TRUE(broughtBack);
  EXPECT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().text, update_check::UpToDateText);
}

} // namespace
