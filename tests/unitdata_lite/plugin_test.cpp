// Statwright Lite under the test host: refused and failed starts, what each
// way of ending hands back, and the real program as a separate process.
#include "tests/unitdata_lite/lite_fixture.h"

#include "tests/fixtures/host_reach.h"
#include "tools/testhost/view_contents.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace vcl;
using namespace lite_test;
using namespace std::chrono_literals;
using statwright_lite::frmMain;
using testhost::viewChanges;
using vcl::testing::RecordKind;

namespace {

class PlugInTest : public LiteTest {
protected:
  // Runs the program's event loop as the program does after creating its forms; its result.
  int runLoop() { return Application->Run(); }
  // The program's exit status after a loop that returned loopResult: the forms are destroyed
  // first, as the program destroys them.
  int endRun(int loopResult) {
    restartApplication();
    return statwright_lite::liteExitStatus(loopResult);
  }

  // The record after the user's edits in expectEdits(): unit 4's hit points,
  // unit 9's gold and flag 13, unit 60's box width; unit 9's armor rejected.
  void makeEdits(TfrmMain *f) {
    pick(4);
    retype(f->HP, "4321");
    pick(60);
    retype(f->EdBoxX, "99");
    pick(9);
    retype(f->gold, "990");
    user.Click(f->f[13]);
    user.AnswerOk();
    retype(f->armor, "300"); // "3" and "30" accepted, "300" rejected
  }
  static TPlugInRecord expectEdits(TPlugInRecord r) {
    war2::TUnitData ud(r.UnitData);
    ud.set(UnitField::HitPoints, 4, 4321);
    ud.set(UnitField::GoldCost, 9, 99);
    ud.setFlag(9, 13, !ud.flag(9, 13));
    ud.set(UnitField::Armor, 9, 30);
    ud.set(UnitField::BoxSizeWidth, 60, 99);
    return r;
  }
};

class RefusedStartTest : public PlugInTest,
                         public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(RefusedStartTest, ShowsTheMessageAndTheEmptyWindowOnceAndTellsTheHostNothing) {
  const auto before = host().snapshot();
  int shows = 0;
  user.AnswerOk();
  createForms(GetParam());
  frmMain->OnShow = [&, show = frmMain->OnShow](TObject *s) {
    ++shows;
    show(s);
  };
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().kind, RecordKind::ShowMessage);
  EXPECT_EQ(user.LastBox().caption, "Statwright Lite - Tessera Plugin");
  EXPECT_EQ(user.LastBox().icon, BoxIcon::None);
  EXPECT_EQ(user.LastBox().text, "Statwright Lite MUST be run as a plugin!");

  const int loop = runLoop(); // returns: the quit request was taken
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(Application->Terminated());
  const TStrings &items = frmMain->UnitList->Items();
  ASSERT_EQ(items.Count(), 110);
  for (int k = 0; k < 110; ++k)
    EXPECT_EQ(items[k], "Unit" + std::to_string(k + 1));
  EXPECT_EQ(frmMain->HP->Text(), "0");
  EXPECT_EQ(frmMain->gold->Text(), "0");
  EXPECT_EQ(statwright_lite::Link->MapData, TPlugInRecord{});

  EXPECT_EQ(endRun(loop), 1); // the forms are destroyed, the link freed
  EXPECT_FALSE(host().waitForMessageCount(1, 100ms));
  EXPECT_TRUE(viewChanges(before, host().snapshot()).empty());
  EXPECT_EQ(user.Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Arguments, RefusedStartTest,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"-TesseraPlugInX"},
                                           std::vector<std::string>{" -TesseraPlugIn"},
                                           std::vector<std::string>{"TesseraPlugIn"},
                                           std::vector<std::string>{"-Tessera PlugIn"},
                                           std::vector<std::string>{"map.pud", "-TesseraPlugIn"}));

TEST_F(PlugInTest, TheSwitchInAnyCaseOpensTheLink) {
  TfrmMain *f = start({"-tESSERApLUGiN", "ignored"});
  const auto opened = host().waitForMessage(WM_PLUGIN_OPENED, 2s);
  ASSERT_TRUE(opened);
  EXPECT_EQ(f->UnitList->Items()[0], "Host unit 0");
  EXPECT_EQ(f->HP->Text(), "100");
  EXPECT_FALSE(Application->TerminateRequested());
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(PlugInTest, ALinkThatCannotBeOpenedShowsErrorAndTheMessage) {
  const auto before = host().snapshot();
  ::setenv("TESSERA_MAPPING_NAME", testhost::uniqueMappingName().c_str(), 1);
  user.AnswerOk();
  createForms({"-TesseraPlugIn"}, false);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Error);
  EXPECT_EQ(user.LastBox().text, "Error:Cannot communicate with Tessera.");
  const int loop = runLoop();
  EXPECT_EQ(frmMain->UnitList->Items()[0], "Unit1");
  EXPECT_EQ(endRun(loop), 1);
  EXPECT_FALSE(host().waitForMessageCount(1, 100ms));
  EXPECT_TRUE(viewChanges(before, host().snapshot()).empty());
}

// The host's window exists but its socket refuses the plug-in: the link fails as a missing
// mapping does, and the host is told nothing.
TEST_F(PlugInTest, AHostWindowThatRefusesTheConnectionFailsTheStart) {
  const std::function<void(const std::string &)> refusals[] = {
      fixtures::refuseConnections,
      [](const std::string &socket) {
        std::filesystem::permissions(socket, std::filesystem::perms::none);
      },
  };
  for (const auto &refuse : refusals) {
    restartApplication();
    useHost({});
    const auto before = host().snapshot();
    refuse(hostmessages::socketPath(host().window()).value());
    fixtures::FileModesBindRoot asAnyUser;
    user.AnswerOk();
    createForms({"-TesseraPlugIn"});
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
    EXPECT_EQ(user.LastBox().text, "Error:Cannot communicate with Tessera.");
    EXPECT_TRUE(Application->TerminateRequested());
    const int loop = runLoop();
    EXPECT_EQ(frmMain->UnitList->Items()[0], "Unit1") << "the link's copy stays empty";
    EXPECT_EQ(endRun(loop), 1);
    EXPECT_EQ(user.Boxes().size(), 1u);
    EXPECT_TRUE(host().messages().empty());
    EXPECT_TRUE(viewChanges(before, host().snapshot()).empty());
    user.ClearBoxes();
  }
}

// A host that cannot be reached any more when the run ends: the error box, and the program
// ends with a failure status; "Makes Changes..." has written the record all the same.
TEST_F(PlugInTest, AHostThatRefusesAtTheEndIsReported) {
  enum class End { MakesChanges, CloseBox };
  for (End end : {End::MakesChanges, End::CloseBox}) {
    restartApplication();
    useHost({});
    const TPlugInRecord expected = expectEdits(hostRecord());
    const auto before = host().snapshot();
    TfrmMain *f = start();
    ASSERT_TRUE(host().waitForMessage(WM_PLUGIN_OPENED, 2s));
    makeEdits(f);
    user.ClearBoxes();
    fixtures::refuseConnections(hostmessages::socketPath(host().window()).value());
    user.AnswerOk();
    if (end == End::MakesChanges) {
      user.ClickMenu(f->MakesChanges1);
      ASSERT_EQ(user.Boxes().size(), 1u);
      EXPECT_TRUE(Application->TerminateRequested());
      EXPECT_EQ(hostRecord(), expected);
    } else {
      f->Widget()->close();
      EXPECT_TRUE(user.Boxes().empty());
    }
    const int loop = runLoop();
    EXPECT_EQ(endRun(loop), 1);
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
    EXPECT_EQ(user.LastBox().icon, BoxIcon::Error);
    EXPECT_EQ(user.LastBox().text, "Error:Cannot communicate with Tessera.");
    EXPECT_EQ(host().messages().size(), 1u);
    if (end == End::CloseBox) {
      EXPECT_TRUE(viewChanges(before, host().snapshot()).empty());
    }
  }
}

TEST_F(PlugInTest, MakesChangesHandsBackExactlyTheEditedUnitData) {
  const auto before = host().snapshot();
  const TPlugInRecord expected = expectEdits(hostRecord());
  TfrmMain *f = start();
  ASSERT_TRUE(host().waitForMessage(WM_PLUGIN_OPENED, 2s));
  makeEdits(f);
  EXPECT_EQ(f->armor->Text(), "300");

  user.ClickMenu(f->MakesChanges1);
  const auto closed = host().waitForMessage(WM_PLUGIN_CLOSED, 2s);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->wParam, 1u);
  EXPECT_TRUE(Application->TerminateRequested());
  EXPECT_EQ(hostRecord(), expected);
  const auto changes = viewChanges(before, host().snapshot());
  ASSERT_EQ(changes.size(), 1u) << testhost::describe(changes);
  EXPECT_EQ(changes[0].part, "UnitData");

  // Nothing reaches the host after the program asked to end.
  const auto handedBack = host().snapshot();
  retype(f->HP, "7");
  user.CloseWindow(f);
  EXPECT_EQ(endRun(runLoop()), 0);
  EXPECT_FALSE(host().waitForMessageCount(3, 200ms));
  EXPECT_EQ(host().messages().size(), 2u);
  EXPECT_TRUE(viewChanges(handedBack, host().snapshot()).empty());
}

TEST_F(PlugInTest, CancelAndTheCloseBoxHandNothingBack) {
  enum class End { Cancel, CloseBox };
  for (End end : {End::Cancel, End::CloseBox}) {
    restartApplication();
    useHost({});
    const auto before = host().snapshot();
    TfrmMain *f = start();
    makeEdits(f);
    if (end == End::Cancel) {
      user.ClickMenu(f->CancelChanges1);
      EXPECT_TRUE(host().waitForMessage(WM_PLUGIN_CLOSED, 2s));
    } else {
      f->Widget()->close(); // the close box, as the window system sends it
      EXPECT_TRUE(Application->TerminateRequested());
      restartApplication(); // the forms are destroyed as the program ends
    }
    ASSERT_TRUE(host().waitForMessageCount(2, 2s));
    restartApplication();
    const auto messages = host().messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_PLUGIN_OPENED);
    EXPECT_EQ(messages[1].message, WM_PLUGIN_CLOSED);
    EXPECT_EQ(messages[1].wParam, 0u);
    const auto changes = viewChanges(before, host().snapshot());
    EXPECT_TRUE(changes.empty()) << testhost::describe(changes);
  }
}

TEST_F(PlugInTest, TheMenuBarTakesTheMouse) {
  TfrmMain *f = start();
  ASSERT_TRUE(host().waitForMessage(WM_PLUGIN_OPENED, 2s));
  user.AnswerOk();
  user.ClickMenu(f->Help2);
  EXPECT_EQ(user.LastBox().text, "Not done yet.");
  user.ClickMenu(f->About1);
  EXPECT_TRUE(statwright_lite::frmAbout->Visible());

  const auto before = host().snapshot();
  retype(f->HP, "55");
  user.ClickMenu(f->CancelChanges1);
  const auto closed = host().waitForMessage(WM_PLUGIN_CLOSED, 2s);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->wParam, 0u);
  EXPECT_TRUE(Application->TerminateRequested());
  EXPECT_TRUE(viewChanges(before, host().snapshot()).empty());
}

TEST_F(PlugInTest, TheProgramUnderTheHostEndsWithNothingHandedBack) {
  for (const char *end : {"cancel", "close"}) {
    useHost({});
    const auto before = host().snapshot();
    auto child = host().startPlugIn(STATWRIGHT_LITE_EXE, {},
                                    {{"QT_QPA_PLATFORM", "offscreen"},
                                     {"LD_PRELOAD", WINDOW_SCRIPT_LIB},
                                     {"LITE_WINDOW_SCRIPT", end}});
    ASSERT_TRUE(host().waitForMessage(WM_PLUGIN_OPENED, 20s)) << end;
    const auto closed = host().waitForMessage(WM_PLUGIN_CLOSED, 20s);
    ASSERT_TRUE(closed) << end;
    EXPECT_EQ(closed->wParam, 0u) << end;
    EXPECT_EQ(child.waitExit(20s), 0) << end;
    EXPECT_EQ(host().messages().size(), 2u) << end;
    EXPECT_TRUE(viewChanges(before, host().snapshot()).empty()) << end;
  }
}

// The program itself ends with a failure status when it is refused or its link fails; the
// script answers its box.
TEST_F(PlugInTest, TheProgramEndsWithAFailureStatusWhenRefusedOrUnlinked) {
  const testhost::ChildProcess::Environment script{{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"LD_PRELOAD", WINDOW_SCRIPT_LIB},
                                                   {"LITE_WINDOW_SCRIPT", "close"}};
  auto refused = testhost::ChildProcess::start(STATWRIGHT_LITE_EXE, {}, script);
  EXPECT_EQ(refused.waitExit(20s), 1);

  fixtures::refuseConnections(hostmessages::socketPath(host().window()).value());
  auto unlinked = host().startPlugIn(STATWRIGHT_LITE_EXE, {}, script);
  EXPECT_EQ(unlinked.waitExit(20s), 1);
  EXPECT_TRUE(host().messages().empty());
}

// A runtime folder that is not the user's own, one that others may write or one of another
// user, is a link failure as well, although the host's socket stands in it.
TEST_F(PlugInTest, ARuntimeFolderNotTheUsersOwnEndsWithAFailureStatus) {
  namespace fs = std::filesystem;
  const testhost::ChildProcess::Environment script{{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"LD_PRELOAD", WINDOW_SCRIPT_LIB},
                                                   {"LITE_WINDOW_SCRIPT", "close"}};
  ASSERT_TRUE(fs::exists(hostmessages::socketPath(host().window()).value()));
  fs::permissions(runtime.path(), fs::perms::all);
  auto openToEveryone = host().startPlugIn(STATWRIGHT_LITE_EXE, {}, script);
  EXPECT_EQ(openToEveryone.waitExit(20s), 1);
  fs::permissions(runtime.path(), fs::perms::owner_all);
  if (::geteuid() == 0) {
    ASSERT_EQ(0, ::chown(runtime.path().c_str(), 65534, 65534));
    auto another = host().startPlugIn(STATWRIGHT_LITE_EXE, {}, script);
    EXPECT_EQ(another.waitExit(20s), 1);
    ASSERT_EQ(0, ::chown(runtime.path().c_str(), 0, 0));
  }
  EXPECT_TRUE(host().messages().empty());
}

} // namespace
