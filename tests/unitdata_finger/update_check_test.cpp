// Options > Check for Updates against a finger server of the test's own.
#include <QTimer>

#include "finger_fixture.h"
#include "local_finger_server.h"
#include "unitdata/finger_reply_window.h"
#include "unitdata/finger_status_window.h"
#include "unitdata/update_check.h"

using namespace vcl;
using namespace finger_testing;
using vcl::testing::RecordKind;

namespace {

// The main window's part in the check: its finger component, wired as the
// program wires it, and the menu command.
class CheckWindow : public TForm {
public:
  // The four finger events call update_check's handlers directly, so these tests drive the same
  // status and reply flow as the program. The menu command hands Run the component and Query,
  // which stays empty until UseServer fills it.
  explicit CheckWindow(TComponent *owner) : TForm(owner, "frmMain") {
    Finger1 = new TFinger(this, "Finger1");
    Finger1->OnConnecting = [](TObject *) { update_check::Connecting(); };
    Finger1->OnReceiving = [](TObject *) { update_check::Receiving(); };
    Finger1->OnClosed = [](TObject *) { update_check::Closed(); };
    Finger1->OnError = [](TObject *, std::string) { update_check::Error(); };
    auto *menu = new TMainMenu(this, "MainformMenu");
    auto *options = new TMenuItem(&menu->Items(), "Options1", "Options");
    CheckforUpdates1 = new TMenuItem(options, "CheckforUpdates1", "Check for Updates");
    // The lambda captures this, so Finger1 and Query are read at click time, and UseServer's later
    // changes take effect.
    CheckforUpdates1->OnClick = [this](TObject *) { update_check::Run(*Finger1, Query); };
    SetMenu(menu);
  }
  TFinger *Finger1;
  TMenuItem *CheckforUpdates1;
  std::string Query;
};

class UpdateCheckTest : public vcl::testing::FormTest {
protected:
  // The title set here is the caption the failing run expects on its exception box.
  UpdateCheckTest() {
    Application->SetTitle("Statwright");
    Application->CreateForm(main);
    Application->CreateForm(FingerStatus);
    Application->CreateForm(FingerInfo);
    main->Show();
  }

  // Points the check at a local server on `port`.
  void UseServer(std::uint16_t port) {
    // The server receives only the part before "@" followed by CRLF, as the first test checks with
    // "release\r\n".
    main->Query = "release@127.0.0.1";
    // LookupService sends the connection to the local server's port in place of the usual finger
    // port.
    main->Finger1->LookupService = AnswerPort(port);
  }
  void StartCheck() { user.ClickMenu(main->CheckforUpdates1); }
  TFinger &Finger() { return *main->Finger1; }
  std::string Status() const { return FingerStatus->Panel1->Caption(); }
  std::vector<std::string> Reply() const { return FingerInfo->fingered->Lines().ToVector(); }

  // The version always lands on the third line, and rest supplies the lines after it. For example,
  // Notice("1.00", "more\r\n") is four lines, and only "more" reaches the reply window.
  static std::string Notice(const std::string &version, const std::string &rest = "") {
    return "Statwright release notice\r\nnewest version:\r\n" + version + "\r\n" + rest;
  }

  CheckWindow *main = nullptr;
};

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
    // Clearing the boxes and hiding the reply window each round means the count and visibility
    // checks only see this case's effects.
    user.ClearBoxes();
    FingerInfo->Hide();
    LocalFingerServer server({{0, Notice(c.version, "Get it from\r\nthe usual place\r\n")}});
    UseServer(server.port());
    // This queues one OK, for the single information box that is expected.
    user.AnswerOk();
    StartCheck();
    EXPECT_EQ(server.request(), "release\r\n");
    // ASSERT leaves the whole test, not just this case, when the count differs. The version is
    // printed so the failing case can be told apart.
    ASSERT_EQ(user.Boxes().size(), 1u) << c.version;
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
    EXPECT_EQ(user.LastBox().icon, BoxIcon::Information);
    EXPECT_EQ(user.LastBox().text, c.message);
    // Only the lines after the version are shown, and the trailing CRLF adds no empty last line.
    EXPECT_EQ(Reply(), (std::vector<std::string>{"Get it from", "the usual place"}));
    EXPECT_TRUE(FingerInfo->Visible());
    EXPECT_FALSE(FingerStatus->Visible());
  }
}

TEST_F(UpdateCheckTest, StatusShowsEachStepInOrder) {
  LocalFingerServer server({{0, Notice("1.00", "more\r\n")}});
  UseServer(server.port());
  // CheckWindow never sets OnSending, so the test can hook it without chaining to another handler.
  EXPECT_FALSE(Finger().OnSending);
  FingerInfo->fingered->SetText("a reply of an earlier check");

  // Each status text as it changes, looked at around every finger event.
  std::vector<std::string> seen;
  // Status is recorded only when it differs from the last entry, so repeated looks collapse into
  // one step.
  const auto look = [&] {
    if (seen.empty() || seen.back() != Status())
      seen.push_back(Status());
  };
  const auto watch = [&](TNotifyEvent &event) {
    // The previous handler is copied into inner by value, so the wrapper calls update_check's
    // handler instead of calling itself.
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
    // By the time sending starts, the earlier reply must already be cleared and the status window
    // shown.
    emptiedFirst = Reply().empty();
    statusShown = FingerStatus->Visible();
  };
  user.AnswerOk();
  StartCheck();
  // A final look catches any status set after the last watched event has returned.
  look();
  EXPECT_TRUE(emptiedFirst);
  EXPECT_TRUE(statusShown);
  EXPECT_EQ(seen, (std::vector<std::string>{"Initializing...", "Connecting...", "Recieving Data...",
                                            "Closing Connection...",
                                            "Data Downloaded.  Interpreting..."}));
  EXPECT_EQ(Reply(), std::vector<std::string>{"more"});
}

TEST_F(UpdateCheckTest, ExactlyThreeLinesLeaveTheReplyWindowEmpty) {
  // With rest empty the reply is exactly three lines, so the window opens with no text.
  LocalFingerServer server({{0, Notice("1.00")}});
  UseServer(server.port());
  user.AnswerOk();
  StartCheck();
  EXPECT_EQ(user.LastBox().text, update_check::UpToDateText);
  EXPECT_TRUE(FingerInfo->Visible());
  EXPECT_EQ(FingerInfo->fingered->Text(), "");
}

TEST_F(UpdateCheckTest, FailingRunTellsTheUserTwiceAndShowsNoReply) {
  // Connecting to an unused port is refused, and 10061 is Winsock's connection-refused code.
  UseServer(UnusedPort());
  FingerInfo->fingered->SetText("old");
  // Two OKs are queued, one for the error message and one for the exception box that follows it.
  user.AnswerOk().AnswerOk();
  StartCheck();
  ASSERT_EQ(user.Boxes().size(), 2u);
  EXPECT_EQ(user.Boxes()[0].kind, RecordKind::MessageDlg);
  EXPECT_EQ(user.Boxes()[0].icon, BoxIcon::Error);
  EXPECT_EQ(user.Boxes()[0].text,
            "An error occurred!  Be sure to be properly connected to the Internet!");
  EXPECT_EQ(user.Boxes()[1].kind, RecordKind::Exception);
  EXPECT_EQ(user.Boxes()[1].caption, "Statwright");
  EXPECT_EQ(user.Boxes()[1].text, "Winsock error no 10061.");
  EXPECT_EQ(Status(), "ERROR!");
  EXPECT_FALSE(FingerStatus->Visible());
  EXPECT_FALSE(FingerInfo->Visible());
  EXPECT_EQ(FingerInfo->fingered->Text(), "");
}

TEST_F(UpdateCheckTest, ReplyWithoutAVersionIsReportedAndEndsTheCheck) {
  // The three replies cover a reply of only two lines, a version that is not a number, and an
  // empty reply.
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

TEST_F(UpdateCheckTest, SecondRequestWhileWaitingStartsNoSecondRun) {
  LocalFingerServer server({{800, Notice("1.00")}});
  UseServer(server.port());
  int connects = 0;
  // This replaces update_check's Connecting handler, so it only counts connects.
  Finger().OnConnecting = [&](TObject *) { ++connects; };
  // While the first run is still waiting, the timer hides the status window and clicks the menu
  // again. Only one connect and one box may follow.
  QTimer::singleShot(300, [this] {
    FingerStatus->Hide();
    StartCheck();
  });
  user.AnswerOk();
  StartCheck();
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().text, update_check::UpToDateText);
}

} // namespace
