// The user of form tests: acts on forms as a user does.
#pragma once

#include "platform/vcl/vcl.h"

namespace vcl::testing {

// While it exists, the program's activation does not follow the window system (see
// WindowActivation): the test's own steps activate the forms.
class UserInput {
public:
  UserInput();
  ~UserInput();
  UserInput(const UserInput &) = delete;
  UserInput &operator=(const UserInput &) = delete;

  // Makes form the active window of the program (OnDeactivate/OnActivate).
  void Activate(TForm *form);
  // Switches to another program and back: no form event runs.
  void SwitchAway();
  void SwitchBack();
  // Focuses the control (activating its form) and types each character
  // through key-down and key-press; MaxLength and key preview apply.
  void Type(TWinControl *control, const std::string &text);
  // Empties the edit from code, then types the text (nothing is typed for an empty text).
  void Retype(TEdit *edit, const std::string &text);
  // Presses a key on a control (activating its form and focusing it), or on
  // a form (its active control, else the form itself). Keys that produce a
  // character (Enter, Esc, Backspace, Space, letters, digits) send it too.
  void PressKey(TWinControl *target, Word key, TShiftState shift = ssNone);
  // Clicks a control: a button or speed button runs its command, a check box
  // toggles, a form's free surface or a panel runs OnClick. Activates the
  // control's form first.
  void Click(TControl *control);
  void Choose(TComboBox *combo, int index);
  void Choose(TComboBox *combo, const std::string &item); // fails when missing
  void Select(TListBox *list, int index);                 // a click on an entry
  void DoubleClick(TListBox *list, int index);
  // Clicks a menu item; a disabled or hidden one fails the test.
  void ClickMenu(TMenuItem *item);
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
  // The window's close box.
  void CloseWindow(TForm *form);

private:
  void Focus(TWinControl *c);
};

} // namespace vcl::testing
