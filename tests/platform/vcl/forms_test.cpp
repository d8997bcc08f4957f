/*
 * Exercises application start-up, form activation, key routing, menu shortcuts, closing,
 * destruction, sizing and the message loop through two test forms. The fixture creates a main form
 * and an editor form, both hidden, and each test drives them through the scripted user inherited
 * from FormTest. Expectations compare the event names each form appended to its log, joined by
 * spaces. The first form created becomes the main form, so the creation order in the constructor
 * underlies every expectation about MainForm and ActiveForm.
 */
#include <chrono>
#include <ctime>
#include <thread>

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <unistd.h>

#include "platform/vcl/testing/scripted_user.h"
#include "test_forms.h"

using namespace vcl;
using vcltest::TEditorTestForm;
using vcltest::TMainTestForm;

namespace {

class FormsTest : public vcl::testing::FormTest {
protected:
  FormsTest() {
    Application->SetTitle("Tester");
    // Main must be created before the editor: the first created form is the main form, and closing
    // that form is what terminates the application.
    Application->CreateForm(main);
    Application->CreateForm(editor);
  }
  // Shows both forms and starts their logs empty, so later expectations hold only the events a
  // test itself causes.
  void ShowBoth() { vcltest::showWithFreshLogs(main, editor); }
  TMainTestForm *main = nullptr;
  TEditorTestForm *editor = nullptr;
};

TEST_F(FormsTest, FormsAreCreatedHiddenInOrderAndTheFirstIsTheMainForm) {
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(Application->FormCount(), 2);
  EXPECT_FALSE(main->Visible());
  EXPECT_FALSE(editor->Visible());
  EXPECT_EQ(main->log.Joined(), "Create");
  main->Show();
  EXPECT_EQ(main->log.Joined(), "Create MainShow MainActivate");
  EXPECT_EQ(Application->ActiveForm(), main);
}

// Showing a second form deactivates the first before the second activates, so main's log ends with
// MainDeactivate.
TEST_F(FormsTest, ActivationRunsDeactivateOfTheOldFormThenActivateOfTheNew) {
  main->Show();
  editor->Show();
  EXPECT_EQ(main->log.Joined(), "Create MainShow MainActivate MainDeactivate");
  EXPECT_EQ(editor->log.Joined(), "Show Activate");

  // Logs are cleared so the checks below see only what leaving the application, returning, and
  // re-activating the active form cause, which must be nothing.
  main->log.entries.clear();
  editor->log.entries.clear();
  user.SwitchAway();
  user.SwitchBack();
  user.Activate(editor); // already the active form
  EXPECT_EQ(main->log.Joined(), "");
  EXPECT_EQ(editor->log.Joined(), "");

  // Activating the main window closes the editor through its deactivation.
  user.Activate(main);
  // The editor's deactivation leads on to its close and hide, so those entries follow Deactivate
  // in its log.
  EXPECT_EQ(editor->log.Joined(), "Deactivate Close Hide Close");
  EXPECT_EQ(main->log.Joined(), "MainActivate");
  EXPECT_FALSE(editor->Visible());
  EXPECT_EQ(Application->ActiveForm(), main);
}

TEST_F(FormsTest, EscConsumedInKeyPreviewNeverReachesTheFocusedEdit) {
  ShowBoth();
  user.Type(editor->Edit1, "7");
  // Shift+F4 closes the editor through its key preview; the edit logged only the earlier typed
  // key, and hiding the active form adds a final deactivation and close.
  user.PressKey(editor->Edit1, VK_F4, ssShift);
  EXPECT_EQ(editor->log.Joined(), "EditKey55 Close Hide Close Deactivate Close");
  EXPECT_FALSE(editor->Visible());
  // Hiding the active form gives the activation back to the form before it.
  EXPECT_EQ(Application->ActiveForm(), main);
  EXPECT_EQ(main->log.Joined(), "MainActivate");

  editor->Show();
  editor->log.entries.clear();
  // Esc sent to the form gives the same closing sequence, and the edit keeps its "7", so the key
  // never reached it.
  user.PressKey(editor, VK_ESCAPE);
  EXPECT_EQ(editor->log.Joined(), "Close Hide Close Deactivate Close");
  EXPECT_EQ(editor->Edit1->Text(), "7");
}

TEST_F(FormsTest, KeysConsumedInKeyPreviewStillDeliverTheirCharacters) {
  ShowBoth();
  // Zeroing the key in the form's OnKeyDown consumes every key in the preview before any control
  // handles it.
  editor->OnKeyDown = [](TObject *, Word &key, TShiftState) { key = 0; };
  auto *owner = new TComboBox(editor, "p1_own");
  for (const char *s : {"neutral", "none", "computer"})
    owner->Items().Add(s);
  owner->SetItemIndex(1);
  int ownerChanges = 0;
  owner->OnChange = [&](TObject *) { ++ownerChanges; };
  // Down would move the combo box from index 1 to 2, but it is consumed, so the index stays and
  // OnChange never runs.
  user.PressKey(owner, VK_DOWN);
  EXPECT_EQ(owner->ItemIndex(), 1);
  EXPECT_EQ(ownerChanges, 0);

  // Worked through: "123" is typed; Left, Home and Delete are consumed, so the caret stays after
  // the 3 and nothing is deleted; Backspace still delivers its character and removes the 3,
  // leaving "12".
  user.Type(editor->Edit1, "123");
  for (Word key : {VK_LEFT, VK_HOME, VK_DELETE})
    user.PressKey(editor->Edit1, key);
  user.PressKey(editor->Edit1, VK_BACK);
  EXPECT_EQ(editor->Edit1->Text(), "12");
  EXPECT_EQ(editor->log.Joined(), ""); // the edit's own OnKeyDown never ran
}

TEST_F(FormsTest, MainMenuShortcutsActFromEveryWindowAheadOfKeyPreview) {
  ShowBoth();
  // Ctrl+O, Ctrl+Ins and F5 pressed in the editor's edit run the main form's menu items, which are
  // matched before the editor's key preview or the edit sees the key.
  user.PressKey(editor->Edit1, 'O', ssCtrl);
  user.PressKey(editor->Edit1, VK_INSERT, ssCtrl);
  user.PressKey(editor->Edit1, VK_F5);
  EXPECT_EQ(main->log.Joined(), "Open1 Store1 Window1");
  EXPECT_TRUE(editor->Visible()); // the shortcut did not reach the key preview
  EXPECT_EQ(editor->Edit1->Text(), "");

  // Disabled items (or items in a disabled submenu) leave the key to the control.
  editor->Edit1->SetText("ab");
  editor->Edit1->SetSelStart(0);
  user.PressKey(editor->Edit1, VK_DELETE);
  EXPECT_EQ(editor->Edit1->Text(), "b");
  // While Save1 is disabled, Ctrl+S runs nothing and main's log is unchanged; enabled again, the
  // same keys run SavePud.
  main->Save1->SetEnabled(false);
  user.PressKey(editor->Edit1, 'S', ssCtrl);
  EXPECT_EQ(main->log.Joined(), "Open1 Store1 Window1");
  main->Save1->SetEnabled(true);
  user.PressKey(editor->Edit1, 'S', ssCtrl);
  EXPECT_EQ(main->log.Joined(), "Open1 Store1 Window1 SavePud");
}

TEST_F(FormsTest, BeforeCommandRunsBeforeMenuShortcutAndButtonCommands) {
  ShowBoth();
  // The hook logs its sender's name and closes the editor, so the log shows each before: entry
  // ahead of its command, with activation changes caused by the closing in between.
  main->BeforeCommand = [this](TObject *sender) {
    main->log.Add("before:" + static_cast<TComponent *>(sender)->Name());
    editor->Close();
  };
  user.PressKey(editor->Edit1, 'O', ssCtrl);
  EXPECT_FALSE(editor->Visible());
  editor->Show();
  user.ClickMenu(main->Store1);
  user.Click(main->Button1);
  EXPECT_EQ(main->log.Joined(),
            "before:Open1 MainActivate Open1 MainDeactivate MainActivate before:Store1 Store1 "
            "before:Button1 Button1");
  // Clicking a disabled menu item records a non-fatal failure naming it disabled instead of
  // running it.
  EXPECT_NONFATAL_FAILURE(user.ClickMenu(main->Restore1), "disabled");
}

TEST_F(FormsTest, ClosingTheMainFormTerminatesTheApplication) {
  main->Show();
  int closes = 0;
  main->OnClose = [&](TObject *, TCloseAction &a) {
    ++closes;
    // OnClose of the main form receives caHide as its starting action.
    EXPECT_EQ(a, TCloseAction::caHide);
  };
  // OnCloseQuery refuses while closes is 0, so the first close neither runs OnClose nor requests
  // termination; setting closes to 1 lets the second through.
  main->OnCloseQuery = [&](TObject *, bool &can) { can = closes > 0; };
  user.CloseWindow(main);
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(Application->TerminateRequested());
  closes = 1;
  user.CloseWindow(main);
  EXPECT_TRUE(Application->TerminateRequested());
  // Closing only requests termination; Terminated turns true once ProcessMessages takes the
  // request.
  EXPECT_FALSE(Application->Terminated()); // until the loop takes the request
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormsTest, CloseActionNoneKeepsTheFormShown) {
  ShowBoth();
  // Setting the action to caNone in OnClose cancels the close that Esc starts.
  editor->OnClose = [](TObject *, TCloseAction &a) { a = TCloseAction::caNone; };
  user.PressKey(editor, VK_ESCAPE);
  EXPECT_TRUE(editor->Visible());
}

TEST_F(FormsTest, AClickOnTheFreeSurfaceRunsTheFormsClick) {
  ShowBoth();
  // The click activates main, which closes the editor through its deactivation, and then runs
  // main's OnClick.
  user.Click(main);
  EXPECT_EQ(main->log.Joined(), "MainActivate MainClick");
  EXPECT_FALSE(editor->Visible());
}

TEST_F(FormsTest, UsingAControlOfAHiddenWindowFailsTheTest) {
  // Typing into a control of a hidden form records a non-fatal failure mentioning "not shown" and
  // leaves the text untouched.
  EXPECT_NONFATAL_FAILURE(user.Type(editor->Edit1, "1"), "not shown");
  EXPECT_EQ(editor->Edit1->Text(), "");
}

TEST_F(FormsTest, DestroyingTheApplicationRunsOnDestroyLastFormFirst) {
  std::vector<std::string> order;
  main->OnDestroy = [&](TObject *) { order.push_back("main"); };
  editor->OnDestroy = [&](TObject *) { order.push_back("editor"); };
  // Resetting app_ destroys the application: OnDestroy runs in reverse creation order, and the
  // global Application becomes null.
  app_.reset();
  EXPECT_EQ(order, (std::vector<std::string>{"editor", "main"}));
  EXPECT_EQ(Application, nullptr);
}

TEST_F(FormsTest, SizeLimitsHoldForTheWholeWindow) {
  EXPECT_EQ(Screen->PixelsPerInch(),
            qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
  // Six inches in pixels, e.g. 576 at 96 pixels per inch.
  const int limit = 6 * Screen->PixelsPerInch();
  main->SetConstraints({0, 0, limit, limit});
  main->Show();
  const QMargins frame = main->Widget()->windowHandle()->frameMargins();
  // A nonzero frame lets the check below tell the outer size apart from the client size.
  ASSERT_GT(frame.left() + frame.top(), 0); // a frame to leave room for
  // The request for 900x1000 is clamped so the whole frame, not just the client area, measures
  // limit by limit.
  main->SetBounds(0, 0, 900, 1000);
  EXPECT_EQ(main->Widget()->frameGeometry().size(), QSize(limit, limit));
  // What the window system is told for the user's own resizing.
  EXPECT_EQ(main->Widget()->windowHandle()->maximumSize().grownBy(frame), QSize(limit, limit));
  // Sizes under the limit are kept as given; setting ClientHeight to 300 leaves Height larger.
  main->SetWidth(100);
  EXPECT_EQ(main->Width(), 100);
  main->SetClientHeight(300);
  EXPECT_EQ(main->ClientHeight(), 300);
  EXPECT_GT(main->Height(), 300); // the menu bar sits above the client area
}

TEST_F(FormsTest, HandleMessageWaitsWithoutUsingTheProcessor) {
  bool fired = false;
  QTimer::singleShot(300, [&] { fired = true; });
  const std::clock_t cpu = std::clock();
  const auto wall = std::chrono::steady_clock::now();
  // HandleMessage is called until the 300 ms timer fires; at least 250 ms of wall time with under
  // 100 ms of processor time shows that it blocks rather than polls.
  while (!fired)
    Application->HandleMessage();
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_GE(std::chrono::steady_clock::now() - wall, std::chrono::milliseconds(250));
  EXPECT_LT(cpuMs, 100.0);

  // A file descriptor that becomes readable (as a socket does) ends a wait too.
  int fds[2];
  // A pipe whose write end a second thread fills after 100 ms; the notifier on the read end must
  // wake HandleMessage.
  ASSERT_EQ(::pipe(fds), 0);
  bool readable = false;
  QSocketNotifier notifier(fds[0], QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] { readable = true; });
  std::thread writer([fd = fds[1]] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(::write(fd, "x", 1), 1);
  });
  while (!readable)
    Application->HandleMessage();
  // Both pipe ends are closed only after the writer thread has finished with its end.
  writer.join();
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(FormsTest, CommandLineAndRunShowTheMainFormUntilTerminated) {
  Application->SetCommandLine({"/opt/ranksmith/Ranksmith", "-TesseraPlugIn", "x"});
  // ParamCount excludes the program path, so three entries give 2, and ParamStr past the count
  // gives an empty string.
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(1), "-TesseraPlugIn");
  EXPECT_EQ(ParamStr(3), "");
  Application->Terminate(); // as a creation handler may do

  // With termination already requested, Run still shows the main form once, then returns 0.
  EXPECT_EQ(Application->Run(), 0);
  EXPECT_TRUE(main->Visible()); // shown once before the loop took the request
  EXPECT_TRUE(Application->Terminated());
}

} // namespace
