// Forms, the application object and the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/window_activation.h"

class QApplication;
class QObject;

namespace vcl {

class TApplication;
class DialogHost;

// Size limits of a form (0: none).
struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

// A top-level window. A program's form class derives from TForm, creates its
// components in its constructor and wires their events; create it through
// Application->CreateForm(), which runs OnCreate after the constructor.
// Forms start hidden.
class TForm : public TWinControl {
public:
  explicit TForm(TComponent *owner, const std::string &name = {});
  ~TForm() override;

  // Width/Height are the window's outer size; ClientWidth/ClientHeight the
  // area below the menu bar.
  void SetClientWidth(int w);
  void SetClientHeight(int h);
  void SetWidth(int v) override;
  void SetHeight(int v) override;
  void SetBounds(int left, int top, int width, int height) override;
  std::string Caption() const override;
  void SetCaption(const std::string &c) override;
  void SetColor(TColor c) override;

  // Showing: OnShow, then the form becomes the active form (OnActivate).
  void SetVisible(bool v) override;
  void Show();
  // Hiding: OnHide; when it was the active form, the form active before it
  // becomes active again.
  void Hide();
  // OnClose with caHide (OnCloseQuery first); caHide hides, caNone keeps the
  // form; closing the main form terminates the application.
  void Close();
  // Raises the window and asks the window system to activate it (see WindowActivation).
  void BringToFront();
  bool Active() const;

  TControl *ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl *c);

  TMainMenu *Menu() const { return menu_; }
  void SetMenu(TMainMenu *m);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons b);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  // Limits of the whole window, its frame included.
  TSizeConstraints Constraints() const { return constraints_; }
  void SetConstraints(const TSizeConstraints &c);
  // The resolution the form was designed at (the screen's: Screen).
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }

  // Runs before each command of this form: its menu items (also when reached
  // by shortcut from another window), its buttons and speed buttons.
  TNotifyEvent BeforeCommand;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;

  QWidget *ClientWidget() const override { return client_; }

  // Used by the layer.
  void DoCreate();
  void DoDestroy();
  void DoActivate();
  void DoDeactivate();
  void RunBeforeCommand(TObject *sender);
  // The whole key-down pipeline for a key aimed at target (a control of this
  // form or the form): main-menu shortcuts, key preview, the control.
  // Returns true when a menu shortcut took the key (no character follows).
  bool HandleKeyDown(TWinControl *target, Word key, TShiftState shift);
  // The character pipeline: key preview, the control's OnKeyPress, the
  // control's default action.
  void HandleChar(TWinControl *target, char ch);
  void FocusChanged(TWinControl *c);
  void FrameMayHaveChanged();

private:
  void ApplyWindowFlags();
  void ApplyConstraints();
  void LayoutClient();
  QWidget *client_ = nullptr;
  TMainMenu *menu_ = nullptr;
  TWinControl *activeControl_ = nullptr;
  bool keyPreview_ = false;
  bool hiding_ = false;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = TPosition::poDesigned;
  TSizeConstraints constraints_;
  int frameWidth_ = 0, frameHeight_ = 0; // the window system's frame
  int pixelsPerInch_ = 96;
};

class TScreen : public TObject {
public:
  // Setting crHourGlass shows the wait cursor over the whole application;
  // crDefault restores the normal one.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  // The screen's logical dots per inch.
  int PixelsPerInch() const;
  TForm *ActiveForm() const;
  int FormCount() const;
  TForm *Forms(int index) const;
  int Width() const;
  int Height() const;

private:
  TCursor cursor_ = TCursor::crDefault;
};

// The application: title, forms, which of its forms is active, message boxes,
// termination. One exists at a time (the global Application); creating it
// creates the QApplication when there is none.
class TApplication : public TComponent {
public:
  // Uses the running QApplication (tests); the command line is empty.
  TApplication();
  // Creates the QApplication from the program's arguments when there is none.
  TApplication(int &argc, char **argv);
  ~TApplication() override; // destroys the forms, last created first (OnDestroy)

  void Initialize() {}
  const std::string &Title() const { return title_; }
  void SetTitle(const std::string &t) { title_ = t; }
  std::string ExeName() const; // the program's own path

  // Creates a form: constructs it (owner: the application), assigns it to
  // ref, then runs its OnCreate. The first form created is the main form.
  template <class T> T *CreateForm(T *&ref) {
    T *form = new T(this);
    ref = form;
    AddForm(form);
    form->DoCreate();
    return form;
  }
  TForm *MainForm() const { return mainForm_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm *Forms(int index) const { return forms_.at(index); }

  // Shows the main form (unless the application has terminated) and runs the
  // event loop until Terminate() is taken. Returns the exit code.
  int Run();
  // Asks the event loop to end; Terminated() is true once it has taken the
  // request (at once when no loop runs).
  void Terminate();
  bool Terminated() const { return terminated_; }
  bool TerminateRequested() const { return terminateRequested_; }
  // Handles every pending event.
  void ProcessMessages();
  // Waits, without using the processor, until an event comes (input, a
  // timer, a socket), handles it with any others pending, and returns.
  void HandleMessage();

  // Win32-style message box (MB_* flags, ID* result).
  int MessageBox(const std::string &text, const std::string &caption, unsigned flags);
  // The standard error box for an exception that a handler let escape: error
  // icon, OK, the application's title, the message (a full stop is added when
  // its last character comes after "." in the character table).
  void ShowException(const std::exception &e);

  // Which form of the program is active (see WindowActivation).
  TForm *ActiveForm() const { return activation_.ActiveForm(); }
  // False while another program is active.
  bool Active() const { return activation_.ApplicationActive(); }
  WindowActivation &Activation() { return activation_; }

  // Where boxes and dialogs go: real Qt dialogs, or a test's script.
  DialogHost &Dialogs();
  void SetDialogHost(DialogHost *host); // nullptr: back to the real dialogs

  // The command line (ParamStr(0) is the program's path).
  void SetCommandLine(const std::vector<std::string> &args) { args_ = args; }
  const std::vector<std::string> &CommandLine() const { return args_; }

  // Used by the layer.
  void AddForm(TForm *form);
  void FormDestroyed(TForm *form);

private:
  std::string title_;
  std::vector<TForm *> forms_;
  TForm *mainForm_ = nullptr;
  WindowActivation activation_;
  bool terminated_ = false;
  bool terminateRequested_ = false;
  bool running_ = false;
  std::vector<std::string> args_;
  std::unique_ptr<DialogHost> qtHost_;
  DialogHost *scriptedHost_ = nullptr;
  std::unique_ptr<QApplication> ownQApp_;
  std::unique_ptr<QObject> context_;
};

extern TApplication *Application;
extern TScreen *Screen;

int ParamCount();
std::string ParamStr(int index);

// Runs a handler; an exception it throws is shown by the application's error
// box and swallowed, so the caller goes on.
template <class F, class... Args> void SafeCall(const F &handler, Args &&...args) {
  if (!handler)
    return;
  try {
    handler(std::forward<Args>(args)...);
  } catch (const std::exception &e) {
    if (Application)
      Application->ShowException(e);
  } catch (...) {
    if (Application)
      Application->ShowException(Exception("Unknown exception"));
  }
}

} // namespace vcl
