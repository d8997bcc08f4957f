// The same behaviour when the input comes from Qt as real events.
#include <initializer_list>
#include <tuple>
#include <utility>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/vcl/testing/scripted_user.h"
#include "qt_input.h"
#include "test_forms.h"

using namespace vcl;
using vcltest::TEditorTestForm;
using vcltest::TMainTestForm;

namespace {

void SendKey(TControl *c, int key, Qt::KeyboardModifiers mods, const QString &text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(c->Widget(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(c->Widget(), &release);
}

void SendClick(QWidget *w, QPoint p) {
  QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

class QtEventsTest : public vcl::testing::FormTest {
protected:
  QtEventsTest() {
    Application->CreateForm(main);
    Application->CreateForm(editor);
    vcltest::showWithFreshLogs(main, editor);
  }
  // A drop-down list at "Air" and a scroll bar at 60 of 0 to 255, on the editor window.
  std::pair<TComboBox *, TScrollBar *> addListAndBar() {
    auto *combo = new TComboBox(editor, "ComboBox1");
    combo->SetBounds(8, 40, 120, 21);
    combo->Items().AddStrings({"Land", "Air", "Sea"});
    combo->SetItemIndex(1);
    auto *bar = new TScrollBar(editor, "ScrollBar1");
    bar->SetBounds(8, 70, 120, 16);
    bar->SetParams(60, 0, 255);
    return {combo, bar};
  }
  TMainTestForm *main = nullptr;
  TEditorTestForm *editor = nullptr;
};

TEST_F(QtEventsTest, KeyboardEventsTakeTheSameRoute) {
  int changes = 0;
  editor->Edit1->OnChange = [&](TObject *) { ++changes; };
  SendKey(editor->Edit1, Qt::Key_A, Qt::NoModifier, "a");
  SendKey(editor->Edit1, Qt::Key_O, Qt::ControlModifier, QString(QChar(15)));
  SendKey(editor->Edit1, Qt::Key_Backspace, Qt::NoModifier, "\b");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(editor->Edit1->Text(), "");
  EXPECT_EQ(main->log.Joined(), "Open1");

  SendKey(editor->Edit1, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  EXPECT_FALSE(editor->Visible());
  EXPECT_EQ(editor->log.Joined(), "EditKey65 EditKey8 Close Hide Close Deactivate Close");
}

TEST_F(QtEventsTest, ArrowKeysOnAScrollBarScrollIt) {
  auto *bar = new TScrollBar(editor, "Priority");
  bar->SetParams(5, 0, 255);
  vcltest::Log log;
  bar->OnScroll = [&](TObject *, TScrollCode code, int &pos) {
    log.Add((code == TScrollCode::scLineDown ? "down" : "other") + std::to_string(pos));
  };
  bar->OnChange = [&](TObject *) { log.Add("change" + std::to_string(bar->Position())); };
  SendKey(bar, Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(log.Joined(), "down6 change6");
  EXPECT_EQ(bar->Position(), 6);
}

TEST_F(QtEventsTest, MouseClicksRunCommandsAndFormClicks) {
  user.Activate(main);
  int before = 0;
  main->BeforeCommand = [&](TObject *) { ++before; };
  SendClick(main->Button1->Widget(), QPoint(5, 5));
  EXPECT_EQ(before, 1);
  SendClick(main->CheckBox1->Widget(), QPoint(5, 5));
  EXPECT_TRUE(main->CheckBox1->Checked());
  EXPECT_EQ(before, 1);
  SendClick(main->ClientWidget(), QPoint(300, 200));
  EXPECT_EQ(main->log.Joined(), "MainActivate Button1 MainClick");
}

TEST_F(QtEventsTest, TheSecondPressOfADoubleClickIsAMouseDownToo) {
  auto *box = new TPaintBox(editor, "PaintBox1");
  box->SetBounds(0, 0, 100, 100);
  vcltest::Log log;
  box->OnMouseDown = [&](TObject *, TMouseButton, TShiftState s, int x, int) {
    log.Add(std::string((s & ssDouble) ? "down2@" : "down@") + std::to_string(x));
  };
  box->OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int, int) { log.Add("up"); };
  box->OnClick = [&](TObject *) { log.Add("click"); };
  box->OnDblClick = [&](TObject *) { log.Add("dbl"); };
  vcltest::DoubleClick(box->Widget(), QPoint(30, 40));
  EXPECT_EQ(log.Joined(), "down@30 up click dbl down2@30 up");
}

TEST_F(QtEventsTest, TheCloseBoxClosesThroughOnClose) {
  QCloseEvent close;
  QCoreApplication::sendEvent(editor->Widget(), &close);
  EXPECT_FALSE(editor->Visible());
  EXPECT_EQ(editor->log.entries.front(), "Close");
}

TEST_F(QtEventsTest, FollowingTheWindowSystemQtWindowActivationDrivesTheForms) {
  Application->Activation().FollowWindowSystem(true);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(main->Widget(), &activate);
  QApplicationStateChangeEvent away(Qt::ApplicationInactive);
  QCoreApplication::sendEvent(qApp, &away);
  const bool activeAway = Application->Active();
  QApplicationStateChangeEvent back(Qt::ApplicationActive);
  QCoreApplication::sendEvent(qApp, &back);
  QCoreApplication::sendEvent(main->Widget(), &activate); // the same window again
  Application->Activation().FollowWindowSystem(false);
  EXPECT_FALSE(activeAway);
  EXPECT_TRUE(Application->Active());
  EXPECT_EQ(Application->ActiveForm(), main);
  EXPECT_EQ(main->log.Joined(), "MainActivate");
  EXPECT_EQ(editor->log.Joined(), "Deactivate Close Hide Close");
}

// A form the program shows stays the active one until the window system has activated its
// window: another window's activation before then is the window system handing the focus
// around. After that, or once the user clicks into another window, activation is followed.
TEST_F(QtEventsTest, AShownFormStaysActiveUntilTheWindowSystemHasActivatedIt) {
  QCoreApplication::processEvents();
  Application->Activation().FollowWindowSystem(true);
  QEvent activate(QEvent::WindowActivate);
  editor->Show(); // active already; asks the window system for its window
  QCoreApplication::sendEvent(main->Widget(), &activate);
  EXPECT_EQ(Application->ActiveForm(), editor);
  QCoreApplication::sendEvent(editor->Widget(), &activate);
  QCoreApplication::sendEvent(main->Widget(), &activate);
  EXPECT_EQ(Application->ActiveForm(), main);
  EXPECT_FALSE(editor->Visible());

  editor->Show();
  QCoreApplication::sendEvent(main->Widget(), &activate);
  EXPECT_TRUE(editor->Visible());
  QTest::mousePress(main->ClientWidget(), Qt::LeftButton, {}, QPoint(300, 200));
  QTest::mouseRelease(main->ClientWidget(), Qt::LeftButton, {}, QPoint(300, 200));
  Application->Activation().FollowWindowSystem(false);
  EXPECT_EQ(Application->ActiveForm(), main);
  EXPECT_FALSE(editor->Visible());
  EXPECT_EQ(editor->log.Joined(),
            "Deactivate Close Hide Close Show Activate Deactivate Close Hide Close");
}

// A window system that drops the program's request to activate the window it shows, and
// activates the main window instead (the window that had the focus has just closed): the
// program asks again, so that the window it showed gets the keyboard too, not only the name of
// the active form.
TEST_F(QtEventsTest, AShownFormIsAskedForAgainUntilTheWindowSystemHasActivatedIt) {
  editor->Close();
  QCoreApplication::processEvents();
  Application->Activation().FollowWindowSystem(true);
  QWindow *window = editor->Widget()->windowHandle();
  window->setFlag(Qt::WindowDoesNotAcceptFocus); // the request is dropped (Qt says so)
  editor->Show();
  main->Widget()->windowHandle()->requestActivate();
  window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
  QCoreApplication::processEvents();
  Application->Activation().FollowWindowSystem(false);
  EXPECT_TRUE(editor->Visible());
  EXPECT_EQ(Application->ActiveForm(), editor);
  EXPECT_EQ(QGuiApplication::focusWindow(), window);
}

// The wheel acts on a drop-down list or a scroll bar only while it has the
// focus; otherwise it changes nothing. Lists and memos scroll under it either way.
TEST_F(QtEventsTest, TheWheelChangesOnlyTheControlWithTheFocus) {
  TComboBox *combo = nullptr;
  TScrollBar *bar = nullptr;
  std::tie(combo, bar) = addListAndBar();
  auto *list = new TListBox(editor, "ListBox1");
  list->SetBounds(140, 8, 100, 80);
  auto *memo = new TMemo(editor, "Memo1");
  memo->SetBounds(250, 8, 100, 80);
  memo->SetScrollBars(TScrollStyle::ssVertical);
  for (int i = 0; i < 40; ++i) {
    list->Items().Add("unit " + std::to_string(i));
    memo->Lines().Add("line " + std::to_string(i));
  }
  list->SetItemIndex(2);
  vcltest::Log log;
  combo->OnChange = [&](TObject *) { log.Add("combo" + std::to_string(combo->ItemIndex())); };
  bar->OnChange = [&](TObject *) { log.Add("bar" + std::to_string(bar->Position())); };
  list->OnClick = [&](TObject *) { log.Add("list"); };

  user.Click(editor->Edit1);
  for (TControl *c : std::initializer_list<TControl *>{combo, bar, list, memo})
    user.TurnWheel(c, -2);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(bar->Position(), 60);
  EXPECT_EQ(log.Joined(), "");
  EXPECT_TRUE(editor->Edit1->Focused());
  EXPECT_GT(list->TopIndex(), 0);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_GT(static_cast<QAbstractScrollArea *>(memo->Widget())->verticalScrollBar()->value(), 0);

  user.Click(combo);
  user.TurnWheel(combo, -1);
  user.Click(bar);
  user.TurnWheel(bar, 1);
  EXPECT_NE(bar->Position(), 60);
  EXPECT_EQ(log.Joined(), "combo2 bar" + std::to_string(bar->Position()));
}

// A click gives a drop-down list or a scroll bar the focus, and with it the wheel; a click
// into another control takes both away again.
TEST_F(QtEventsTest, AClickGivesTheWheelAndAClickElsewhereTakesItAway) {
  TComboBox *combo = nullptr;
  TScrollBar *bar = nullptr;
  std::tie(combo, bar) = addListAndBar();
  QWidget *edit = editor->Edit1->Widget();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor->Widget()));

  QTest::mouseClick(bar->Widget(), Qt::LeftButton, {}, QPoint(119 - 4, 8)); // its right arrow
  EXPECT_TRUE(bar->Focused());
  EXPECT_EQ(bar->Position(), 61);
  user.TurnWheel(bar, -1);
  EXPECT_GT(bar->Position(), 61);
  const int scrolled = bar->Position();
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(editor->Edit1->Focused());
  user.TurnWheel(bar, -1);
  EXPECT_EQ(bar->Position(), scrolled);

  // A click opens the list; Esc closes it and leaves the focus there.
  QTest::mouseClick(combo->Widget(), Qt::LeftButton, {}, QPoint(20, 10));
  QWidget *popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_TRUE(combo->Focused());
  EXPECT_EQ(combo->ItemIndex(), 1);
  user.TurnWheel(combo, -1);
  EXPECT_EQ(combo->ItemIndex(), 2);
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
  user.TurnWheel(combo, 1);
  EXPECT_EQ(combo->ItemIndex(), 2);
}

} // namespace
