// The user of form tests: acts on forms as a user does.
#pragma once

#include "platform/vcl/vcl.h"

namespace vcl::testing {

// Input goes in as Qt's own events, on the route a user's hand takes: keys to the widget with
// the focus (the modifiers held), mouse presses and releases at a point of the widget, the
// drop-down list and the menus opened with the mouse. While it exists, the program's activation
// does not follow the window system (see WindowActivation): the user turns to a window itself
// (Activate, and before a click into another window), as a window manager does.
class UserInput {
public:
  UserInput();
  ~UserInput();
  UserInput(const UserInput &) = delete;
  UserInput &operator=(const UserInput &) = delete;

  // Makes form the active window of the program (OnDeactivate/OnActivate), as the window
  // system does when the user turns to it.
  void Activate(TForm *form);
  // Switches to another program and back: no form event runs.
  void SwitchAway();
  void SwitchBack();
  // Focuses the control (activating its form; the cursor stays where it is) and types each
  // character as a key with its text; MaxLength and key preview apply. A character without a
  // key of its own comes as text alone, as an input method sends it.
  void Type(TWinControl *control, const std::string &text);
  // Selects the edit's whole text with a drag of the mouse, then types the text over it (an
  // empty text: Backspace).
  void Retype(TEdit *edit, const std::string &text);
  // Presses a key on a control (activating its form and focusing it), or on
  // a form (its active control, else the form itself). Keys that produce a
  // character (Enter, Esc, Backspace, Space, letters, digits) send it too.
  void PressKey(TWinControl *target, Word key, TShiftState shift = ssNone);
  // Clicks a control with the mouse, activating its form first: a button or speed button
  // runs its command, a check box toggles (a click on its box), a form's free surface or a
  // panel runs OnClick, a scroll bar is clicked on its thumb, a drop-down list opens and Esc
  // closes it again; each takes the focus as a click gives it.
  void Click(TControl *control);
  // Opens the drop-down list with a click and clicks the entry.
  void Choose(TComboBox *combo, int index);
  void Choose(TComboBox *combo, const std::string &item); // fails when missing
  // A click on an entry, scrolled into view first.
  void Select(TListBox *list, int index);
  void DoubleClick(TListBox *list, int index);
  // Clicks a menu item with the mouse: its menu's title in the menu bar, each submenu's item
  // on the way, the item. A disabled or hidden one fails the test.
  static void ClickMenu(TMenuItem *item);
  // Scrolls to a position in one step: the layer's scroll (no gesture of the mouse or the
  // keyboard reaches any position in one step).
  void Scroll(TScrollBar *bar, int pos, TScrollCode code = TScrollCode::scPosition);
  void MouseDown(TControl *c, int x, int y, TMouseButton b = TMouseButton::mbLeft);
  void MouseMove(TControl *c, int x, int y, TShiftState shift = ssLeft);
  void MouseUp(TControl *c, int x, int y, TMouseButton b = TMouseButton::mbLeft);
  // Press at the start, moves in steps, release at the end.
  void Drag(TControl *c, TPoint from, TPoint to, int steps = 4);
  // Turns the mouse wheel over the control's middle by notches (positive: away
  // from the user), delivered to its window as the window system delivers it;
  // the focus stays where it is.
  static void TurnWheel(TControl *over, int notches);
  // The window's close box: the window system's close request, the window not activated.
  void CloseWindow(TForm *form);

private:
  void Focus(TWinControl *c);
};

} // namespace vcl::testing
