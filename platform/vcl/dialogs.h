// Modal boxes and dialogs. All of them go through the application's
// DialogHost: real Qt dialogs in the programs, a recorded script in tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/classes.h"

namespace vcl {

// ---- Win32 message box flags and results ----------------------------------

constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                   MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10,
                   MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
                   MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40,
                   MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
                   MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
// MessageBeep kinds.
constexpr unsigned MB_BEEP_DEFAULT = 0xFFFFFFFF;

// ---- Message dialogs -----------------------------------------------------

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32,
                         mbIgnore = 64, mbAll = 128, mbHelp = 256;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel,
                         mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
              mrNo = 7, mrAll = 8;

// Caption "Warning", "Error", "Information", "Confirm" by kind, the
// application's title for mtCustom; the kind's icon. Returns mr*.
int MessageDlg(const std::string &text, TMsgDlgType type, TMsgDlgButtons buttons,
               int helpContext = 0);
// Plain box: the application's title, no icon, OK.
void ShowMessage(const std::string &text);
// Caption, prompt and an edit (at most 255 characters) holding value; true
// and value replaced on OK.
bool InputQuery(const std::string &caption, const std::string &prompt, std::string &value);
std::string InputBox(const std::string &caption, const std::string &prompt, const std::string &def);
// Plays a system sound (MB_ICON* kind, MB_OK or MB_BEEP_DEFAULT).
void MessageBeep(unsigned kind);

// ---- Open and save dialogs -------------------------------------------------

using TOpenOptions = unsigned;
constexpr TOpenOptions ofReadOnly = 1, ofOverwritePrompt = 2, ofHideReadOnly = 4, ofNoChangeDir = 8,
                       ofAllowMultiSelect = 16, ofPathMustExist = 32, ofFileMustExist = 64,
                       ofCreatePrompt = 128;

// The file dialog component. FileName keeps the last choice; Filter is
// "description|pattern|description|pattern..." (patterns split by ";").
// DefaultExt ("pud" or ".pud") is added to a chosen name without extension.
class TOpenDialog : public TComponent {
public:
  TOpenDialog(TComponent *owner, const std::string &name);
  std::string Title;
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  TOpenOptions Options = ofHideReadOnly;
  // true when the user chose a file (FileName holds it), false on Cancel.
  bool Execute();

protected:
  virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog {
public:
  using TOpenDialog::TOpenDialog;

protected:
  bool IsSave() const override { return true; }
};

// ---- The seam between the library and whoever answers ----------------------

enum class BoxKind { MessageBox, MessageDlg, ShowMessage, Exception };
enum class BoxIcon { None, Error, Warning, Information, Question };
enum class BoxButton { OK, Cancel, Yes, No, Abort, Retry, Ignore, All, Help };

struct MessageRequest {
  BoxKind kind = BoxKind::MessageBox;
  std::string caption;
  std::string text;
  BoxIcon icon = BoxIcon::None;
  std::vector<BoxButton> buttons; // in the order shown
  int defaultButton = 0;          // index into buttons
};

struct FileRequest {
  bool save = false;
  std::string title;
  std::string filter;
  int filterIndex = 1;
  std::string defaultExt;
  std::string initialDir;
  std::string fileName;
  TOpenOptions options = 0;
};

struct InputRequest {
  std::string caption;
  std::string prompt;
  std::string text;
  int maxLength = 255;
};

class DialogHost {
public:
  virtual ~DialogHost() = default;
  // The button that closed the box.
  virtual BoxButton Message(const MessageRequest &r) = 0;
  // The chosen file name as the dialog returns it, or nothing on Cancel.
  virtual std::optional<std::string> File(const FileRequest &r) = 0;
  // The text on OK, nothing on Cancel.
  virtual std::optional<std::string> Input(const InputRequest &r) = 0;
  virtual void Beep(unsigned kind) = 0;
};

// The real boxes and dialogs, Qt's own.
std::unique_ptr<DialogHost> MakeQtDialogHost();

// Text of a button ("OK", "Cancel", "Yes", ...).
std::string ButtonText(BoxButton b);
// Adds defaultExt to a name without extension.
std::string ApplyDefaultExt(const std::string &fileName, const std::string &defaultExt);

} // namespace vcl
