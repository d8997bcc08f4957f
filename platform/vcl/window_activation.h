// Which form of the program is active, and what changes it.
#pragma once

#include <vector>

namespace vcl {

class TForm;

// Activation is the program's own notion: activating another form runs the old form's
// OnDeactivate, then the new form's OnActivate; switching to another program and back runs
// neither. Its inputs are the program's (a form shown, hidden or destroyed), the window
// system's (a window activated, the program as a whole activated or left) and the user's (a
// press of the mouse in a window).
//
// The window system's inputs count only while it is followed, as in the programs. Tests switch
// that off: the offscreen platform activates windows on its own terms, so the program and the
// test's own steps (Activate, SetApplicationActive) decide alone, and showing a form asks the
// window system for nothing.
class WindowActivation {
public:
  TForm *ActiveForm() const { return active_; }
  // False while another program is active.
  bool ApplicationActive() const { return applicationActive_; }

  void FollowWindowSystem(bool on);

  // Makes the form the active one (nullptr: none). The same form again runs nothing.
  void Activate(TForm *form);
  // Switching to another program (false) and back: no form event runs.
  void SetApplicationActive(bool active) { applicationActive_ = active; }

  // The program has shown the form: it becomes the active one. Following the window system,
  // its window is asked for, and until the window system has activated it, the activation of
  // another window of the program (the main window, after the window that had the focus has
  // closed) is not followed: the form stays active and its window is asked for again. A
  // press of the mouse into another window ends the wait.
  void Shown(TForm *form);
  // The program has hidden the form: when it was active, the form active before it that is
  // still shown becomes active.
  void Hidden(TForm *form);
  void Destroyed(TForm *form);
  // Asks the window system to raise and activate the form's window (following it only).
  void AskForWindow(TForm *form);

  // The window system has activated the form's window.
  void WindowActivated(TForm *form);
  // The window system says whether the program as a whole is active.
  void ApplicationActivated(bool active);
  // The user has pressed a mouse button in the form's window.
  void Clicked(TForm *form);

private:
  std::vector<TForm *> order_; // most recently active last
  TForm *active_ = nullptr;
  TForm *awaited_ = nullptr; // shown, its window not yet activated by the window system
  bool applicationActive_ = true;
  bool followWindowSystem_ = true;
};

} // namespace vcl
