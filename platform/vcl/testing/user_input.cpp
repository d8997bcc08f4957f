/*
 * Drives forms the way a user's hand does, by feeding Qt events marked spontaneous so that widgets
 * treat them as input from the window system. Each public action first checks through Usable or
 * Shown that its target exists, is shown and is enabled; otherwise it adds a non-fatal gtest
 * failure and does nothing. Because the constructor stops activation from following the window
 * system, the actions turn to the target's form themselves with TurnTo, and the destructor
 * restores following. Mouse actions compute a point from style or item geometry and send press and
 * release pairs. Typing maps each byte to a US-layout key and sends its press and release to the
 * control's widget.
 */
#include "platform/vcl/testing/user_input.h"

#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include "platform/vcl/key_private.h"

namespace vcl::testing {

namespace {

// Checks that an action can reach the control: it exists, its form is shown, it is showing, and
// neither it nor any parent is disabled. Each failure names the action and the control, and the
// caller returns.
bool Usable(TControl *c, const char *action) {
  if (!c) {
    ADD_FAILURE() << action << ": no control";
    return false;
  }
  TForm *f = c->Form();
  if (!f || !f->Visible()) {
    ADD_FAILURE() << action << " '" << c->Name() << "': its window is not shown";
    return false;
  }
  if (!c->Showing()) {
    ADD_FAILURE() << action << " '" << c->Name() << "': the control is hidden";
    return false;
  }
  // Walks up the parent chain because a control inside a disabled container takes no input even
  // while its own Enabled is true.
  for (TControl *p = c; p; p = p->Parent())
    if (!p->Enabled()) {
      ADD_FAILURE() << action << " '" << c->Name() << "': the control is disabled";
      return false;
    }
  return true;
}

bool Shown(TForm *form, const char *action) {
  if (!form || !form->Visible()) {
    ADD_FAILURE() << action << ": the window '" << (form ? form->Name() : std::string())
                  << "' is not shown";
    return false;
  }
  return true;
}

// What the window system does when the user turns to a window (switched off in tests, so the
// user does it): the form becomes the active one, and its window Qt's active window, which
// takes the keyboard focus of a click.
void TurnTo(TForm *form) {
  Application->Activation().Activate(form);
  QApplication::setActiveWindow(form->Widget());
}

// A mouse event as the window system delivers it to the widget under the pointer.
void SendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
  // Marking the event spontaneous makes Qt handle it as window-system input. notify delivers it
  // synchronously, bypassing the event queue, so its effect is in place when SendMouse returns.
  QSpontaneKeyEvent::setSpontaneous(&event);
  QApplication::instance()->notify(w, &event);
}

void MouseClick(QWidget *w, QPoint at) {
  SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  // The release reports no buttons held, since the button is up once released.
  SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The second click of a double-click: Qt turns its press into a double-click event.
void SecondClick(QWidget *w, QPoint at) {
  // Qt expects a double-click event in place of the second press; it follows a complete first
  // click.
  SendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

Qt::MouseButton QtButton(TMouseButton b) {
  // Any button other than right or middle maps to left.
  return b == TMouseButton::mbRight    ? Qt::RightButton
         : b == TMouseButton::mbMiddle ? Qt::MiddleButton
                                       : Qt::LeftButton;
}

// Only the mouse-button flags of the shift state are carried; keyboard modifiers do not reach the
// event.
Qt::MouseButtons QtButtons(TShiftState s) {
  Qt::MouseButtons b = Qt::NoButton;
  if (s & ssLeft)
    b |= Qt::LeftButton;
  if (s & ssRight)
    b |= Qt::RightButton;
  if (s & ssMiddle)
    b |= Qt::MiddleButton;
  return b;
}

// A point of the widget where none of its children lies, or nothing.
std::optional<QPoint> FreePoint(QWidget *w) {
  // The centre is tried first. Otherwise a grid of points every 4 pixels, starting at (2,2), is
  // searched row by row: a 10x10 widget whose centre is covered tries (2,2), (6,2), (2,6) and
  // (6,6). A widget 2 pixels wide or high, or less, has no grid points.
  const QPoint centre = w->rect().center();
  if (!w->childAt(centre))
    return centre;
  for (int y = 2; y < w->height(); y += 4)
    for (int x = 2; x < w->width(); x += 4)
      if (!w->childAt(x, y))
        return QPoint(x, y);
  return std::nullopt;
}

// A key as the keyboard delivers it to the widget with the focus: its press, with its text, and
// its release, the modifiers held down (their own presses came before the focus did).
void SendKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text) {
  // The press's handler may destroy the widget. QPointer turns null in that case, and the release
  // is then skipped rather than sent to a freed widget.
  const QPointer<QWidget> alive(w);
  // true marks a press; the final false means the key is not an auto-repeat.
  QTest::simulateEvent(w, true, key, modifiers, text, false);
  if (alive)
    QTest::simulateEvent(w, false, key, modifiers, text, false);
}

// The key that types a character on a US layout; characters without one come as text alone,
// as an input method delivers them.
Qt::Key KeyForCharacter(unsigned char c, Qt::KeyboardModifiers &modifiers) {
  modifiers = Qt::NoModifier;
  // Qt's Key_A to Key_Z are consecutive, so 'c' gives Key_A + 2, which is Key_C, with no modifier.
  if (c >= 'a' && c <= 'z')
    return static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
  if (c >= 'A' && c <= 'Z') {
    modifiers = Qt::ShiftModifier;
    // Capitals use their own codes as key codes and come with Shift held, as typed on a keyboard.
    return static_cast<Qt::Key>(c);
  }
  switch (c) {
  case '\b':
    return Qt::Key_Backspace;
  case '\r':
  case '\n':
    return Qt::Key_Return;
  // 27 is the ASCII escape character.
  case 27:
    return Qt::Key_Escape;
  // Other control codes and bytes from 128 up get Key_unknown; SendKey still carries their text.
  default:
    // Qt's keys of the printable ASCII characters are their codes.
    return c >= 32 && c < 127 ? static_cast<Qt::Key>(c) : Qt::Key_unknown;
  }
}

// Clicks on the drop-down list's entry with the mouse: the list opens at a click on the box,
// and closes with the click on the entry.
void ClickEntryOfDropDown(QComboBox *box, int index) {
  // A click on the box's centre opens the popup; if the popup does not open, the check below fails
  // the test.
  MouseClick(box, box->rect().center());
  QAbstractItemView *view = box->view();
  if (!view->isVisible()) {
    ADD_FAILURE() << "The drop-down list did not open";
    return;
  }
  // The entry is addressed in the box's model column and root, so a box showing another column, or
  // a subtree of its model, finds the right row.
  const QModelIndex entry = view->model()->index(index, box->modelColumn(), box->rootModelIndex());
  view->scrollTo(entry);
  const QPoint at = view->visualRect(entry).center();
  // A move over the entry comes first and makes it the hovered one, as the pointer passes over it
  // before the click.
  SendMouse(view->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  MouseClick(view->viewport(), at);
  // If the list is still visible, the click did not choose an entry; the popup is then closed so
  // that later steps of the test do not meet an open list.
  if (view->isVisible()) {
    ADD_FAILURE() << "The drop-down list did not take the click on entry " << index;
    box->hidePopup();
  }
}

// A click on a list's entry, scrolled into view first as a user scrolls to it.
QPoint EntryOfList(QListWidget *list, int index) {
  list->scrollToItem(list->item(index));
  return list->visualItemRect(list->item(index)).center();
}

} // namespace

UserInput::UserInput() {
  // Application may not exist yet. When it does, its activation stops following the window system,
  // so that only TurnTo and the actions here change the active form.
  if (Application)
    Application->Activation().FollowWindowSystem(false);
}

UserInput::~UserInput() {
  // Restores following the window system.
  if (Application)
    Application->Activation().FollowWindowSystem(true);
}

void UserInput::Activate(TForm *form) {
  if (!form || !form->Visible()) {
    ADD_FAILURE() << "Activate: the window is not shown";
    return;
  }
  TurnTo(form);
}

void UserInput::SwitchAway() {
  Application->Activation().SetApplicationActive(false);
}
void UserInput::SwitchBack() {
  Application->Activation().SetApplicationActive(true);
}

void UserInput::Focus(TWinControl *c) {
  TForm *f = c->Form();
  // The form is turned to only when another form is active. Callers have already passed the
  // control through Usable, so c and its form exist.
  if (Application->ActiveForm() != f)
    TurnTo(f);
  // When the control is the form itself, activating it is enough.
  if (c != f)
    c->SetFocus();
}

void UserInput::Retype(TEdit *edit, const std::string &text) {
  if (!Usable(edit, "Retype"))
    return;
  TurnTo(edit->Form());
  // The mouse drawn from the edit's left end to far past its right one selects the text, and
  // what is typed replaces it. A text the drag could not select whole fails the test.
  QWidget *w = edit->Widget();
  const int middle = w->height() / 2;
  // The drag's end point lies 10000 pixels past the right edge, so it falls beyond the last
  // character whatever the edit's width.
  const QPoint pastTheEnd(w->width() + 10000, middle);
  SendMouse(w, QEvent::MouseButtonPress, QPoint(1, middle), Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, pastTheEnd, Qt::NoButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, pastTheEnd, Qt::LeftButton, Qt::NoButton);
  if (auto *line = qobject_cast<QLineEdit *>(w); line && line->selectedText() != line->text())
    ADD_FAILURE() << "Retype '" << edit->Name() << "': the drag selected \""
                  << line->selectedText().toStdString() << "\" of \"" << line->text().toStdString()
                  << "\"";
  // An empty replacement is typed as Backspace, which deletes the selection; typing an empty
  // string would leave the selection in place.
  Type(edit, text.empty() ? std::string("\b") : text);
}

void UserInput::Type(TWinControl *control, const std::string &text) {
  if (!Usable(control, "Type into"))
    return;
  Focus(control);
  // Text is taken byte by byte, each byte becoming the character of that code in Latin-1, so a
  // multi-byte sequence arrives as several characters.
  for (const char ch : text) {
    Qt::KeyboardModifiers modifiers;
    const auto c = static_cast<unsigned char>(ch);
    const Qt::Key key = KeyForCharacter(c, modifiers);
    SendKey(control->Widget(), key, modifiers, QString(QChar(c)));
  }
}

void UserInput::PressKey(TWinControl *target, Word key, TShiftState shift) {
  TWinControl *control = target;
  if (auto *f = dynamic_cast<TForm *>(target)) {
    if (!Shown(f, "PressKey"))
      return;
    if (Application->ActiveForm() != f)
      TurnTo(f);
    // On a form, the key goes to its active control, as the keyboard focus would. It goes to the
    // form itself when there is no active control or the active control is not windowed.
    control = dynamic_cast<TWinControl *>(f->ActiveControl());
    if (!control)
      control = f;
  } else {
    if (!Usable(target, "PressKey on"))
      return;
    Focus(target);
  }
  // CharForKey gives the character the key types under the shift state, or 0. Only a nonzero
  // character travels as the event's text, so keys such as the arrows send none.
  const char ch = detail::CharForKey(key, shift);
  const QString text = ch ? QString(QChar(static_cast<unsigned char>(ch))) : QString();
  SendKey(control->Widget(), static_cast<Qt::Key>(detail::QtKey(key)),
          detail::ModifiersFromShift(shift), text);
}

void UserInput::Click(TControl *control) {
  if (auto *f = dynamic_cast<TForm *>(control)) {
    if (!Shown(f, "Click"))
      return;
    // A form is turned to even when it is already active, before its free surface takes the click.
    TurnTo(f);
    // Points are searched on the client widget, so the click misses the form's child controls and
    // lands on the form itself.
    const std::optional<QPoint> free = FreePoint(f->ClientWidget());
    if (!free) {
      ADD_FAILURE() << "Click: the window '" << f->Name() << "' has no free surface";
      return;
    }
    MouseClick(f->ClientWidget(), *free);
    return;
  }
  if (!Usable(control, "Click"))
    return;
  TurnTo(control->Form());
  QWidget *w = control->Widget();
  // Clicking the indicator rather than the label toggles the box whatever the label's extent.
  if (auto *box = qobject_cast<QCheckBox *>(w)) {
    QStyleOptionButton option;
    option.initFrom(box);
    MouseClick(w,
               box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
  } else if (auto *bar = qobject_cast<QScrollBar *>(w)) {
    // The slider option is filled by hand with the bar's range, position and steps, so that the
    // style can place the thumb where the bar shows it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    // initFrom does not set the horizontal flag, so horizontal bars get it added here.
    if (bar->orientation() == Qt::Horizontal)
      option.state |= QStyle::State_Horizontal;
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, bar);
    MouseClick(w, thumb.center());
  } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
    // The list opens, and Esc closes it again.
    MouseClick(w, w->rect().center());
    // Esc is sent only if the list opened. Its text is the escape character, so widgets reading
    // the event's text see it as well.
    if (combo->view()->isVisible())
      SendKey(combo->view(), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  } else if (const std::optional<QPoint> free = FreePoint(w)) {
    MouseClick(w, *free);
  } else {
    ADD_FAILURE() << "Click: '" << control->Name() << "' is covered by its controls";
  }
}

void UserInput::Choose(TComboBox *combo, int index) {
  if (!Usable(combo, "Choose in"))
    return;
  // The index is checked against the item list before any click, so an out-of-range index fails
  // without opening the list.
  if (index < 0 || index >= combo->Items().Count()) {
    ADD_FAILURE() << "Choose: '" << combo->Name() << "' has no entry " << index;
    return;
  }
  TurnTo(combo->Form());
  ClickEntryOfDropDown(static_cast<QComboBox *>(combo->Widget()), index);
}

void UserInput::Choose(TComboBox *combo, const std::string &item) {
  // A null combo goes to the index overload, where the Usable check records the failure.
  if (!combo)
    return Choose(combo, 0);
  // When items repeat, the first exact match wins.
  for (int i = 0; i < combo->Items().Count(); ++i)
    if (combo->Items().Get(i) == item)
      return Choose(combo, i);
  ADD_FAILURE() << "Choose: '" << combo->Name() << "' has no entry \"" << item << "\"";
}

void UserInput::Select(TListBox *list, int index) {
  if (!Usable(list, "Select in"))
    return;
  if (index < 0 || index >= list->Items().Count()) {
    ADD_FAILURE() << "Select: '" << list->Name() << "' has no entry " << index;
    return;
  }
  TurnTo(list->Form());
  auto *w = static_cast<QListWidget *>(list->Widget());
  // Clicks land on the viewport, the widget that takes the mouse in an item view; EntryOfList
  // gives the point in viewport coordinates.
  MouseClick(w->viewport(), EntryOfList(w, index));
}

void UserInput::DoubleClick(TListBox *list, int index) {
  Select(list, index);
  // The second click is sent only when the first one left the entry selected, which also rules out
  // a null list or a failed Select.
  if (list && list->ItemIndex() == index) {
    auto *w = static_cast<QListWidget *>(list->Widget());
    SecondClick(w->viewport(), EntryOfList(w, index));
  }
}

void UserInput::ClickMenu(TMenuItem *item) {
  if (!item || !item->EffectivelyEnabled()) {
    ADD_FAILURE() << "ClickMenu: the item '" << (item ? item->Caption() : std::string())
                  << "' is disabled, hidden or a separator";
    return;
  }
  // An item without a menu gives a null form, and Shown reports it as a window that is not shown.
  TForm *f = item->Menu() ? item->Menu()->Form() : nullptr;
  if (!Shown(f, "ClickMenu"))
    return;
  TurnTo(f);
  // The way from the menu bar: the item's menu's title, each submenu's item, the item.
  std::vector<TMenuItem *> way;
  // Climbs to the item without a parent, which is not clicked itself: for an item under a submenu
  // under a title, the way is the title, then the submenu, then the item.
  for (TMenuItem *i = item; i->Parent(); i = i->Parent())
    way.insert(way.begin(), i);
  QMenuBar *bar = item->Menu()->Bar();
  if (!bar || !bar->isVisible()) {
    ADD_FAILURE() << "ClickMenu: the window '" << f->Name() << "' shows no menu bar";
    return;
  }
  // way.front() is the title in the menu bar; clicking it opens its menu.
  MouseClick(bar, bar->actionGeometry(way.front()->Action()).center());
  for (std::size_t k = 1; k < way.size(); ++k) {
    QMenu *menu = way[k - 1]->Action()->menu();
    // A submenu opens as the pointer rests on its item, after the menu's delay.
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); })) {
      ADD_FAILURE() << "ClickMenu: the menu '" << way[k - 1]->Caption() << "' did not open";
      return;
    }
    const QPoint at = menu->actionGeometry(way[k]->Action()).center();
    // The move makes the item the active one, which opens its submenu when it has one; the click
    // then triggers a leaf item.
    SendMouse(menu, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    MouseClick(menu, at);
  }
}

void UserInput::Scroll(TScrollBar *bar, int pos, TScrollCode code) {
  if (!Usable(bar, "Scroll"))
    return;
  TForm *f = bar->Form();
  if (Application->ActiveForm() != f)
    TurnTo(f);
  // This calls the control directly rather than sending an event; the position is set in one step
  // with the given scroll code.
  bar->UserScroll(code, pos);
}

void UserInput::MouseDown(TControl *c, int x, int y, TMouseButton b) {
  if (!Usable(c, "MouseDown on"))
    return;
  TForm *f = c->Form();
  if (Application->ActiveForm() != f)
    TurnTo(f);
  // The press reports its own button as held. Only MouseDown turns to the form; MouseMove and
  // MouseUp send to the control as it stands.
  SendMouse(c->Widget(), QEvent::MouseButtonPress, QPoint(x, y), QtButton(b), QtButton(b));
}

void UserInput::MouseMove(TControl *c, int x, int y, TShiftState shift) {
  if (Usable(c, "MouseMove on"))
    SendMouse(c->Widget(), QEvent::MouseMove, QPoint(x, y), Qt::NoButton, QtButtons(shift));
}

void UserInput::MouseUp(TControl *c, int x, int y, TMouseButton b) {
  if (Usable(c, "MouseUp on"))
    SendMouse(c->Widget(), QEvent::MouseButtonRelease, QPoint(x, y), QtButton(b), Qt::NoButton);
}

void UserInput::Drag(TControl *c, TPoint from, TPoint to, int steps) {
  MouseDown(c, from.X, from.Y);
  for (int i = 1; i <= steps; ++i)
    MouseMove(c, from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
  MouseUp(c, to.X, to.Y);
}

void UserInput::TurnWheel(TControl *over, int notches) {
  if (!Usable(over, "TurnWheel over"))
    return;
  QWidget *window = over->Widget()->window();
  // The wheel event goes to the top-level window at the control's centre, mapped into window
  // coordinates, so that Qt routes it to the widget under that point.
  const QPoint at = over->Widget()->mapTo(window, over->Widget()->rect().center());
  // Each notch is 120 units of angle delta: 3 notches give 360, and negative notches turn towards
  // the user.
  QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QCoreApplication::instance()->notify(window->windowHandle(), &wheel);
}

void UserInput::CloseWindow(TForm *form) {
  if (!Shown(form, "CloseWindow"))
    return;
  // A spontaneous close event is what the close box sends; the form's close handling may accept or
  // ignore it.
  QCloseEvent close;
  QSpontaneKeyEvent::setSpontaneous(&close);
  QApplication::instance()->notify(form->Widget(), &close);
}

} // namespace vcl::testing
