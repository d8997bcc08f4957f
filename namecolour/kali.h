// Huebadge's window: the name entry, the name list with its file, the location of WAR2.INI,
// Use Name and the preview.
//
// The window moves values between its controls and the model (namecolour/*.h) and paints the
// preview into Image1. col.ini and wc2names.txt lie in the program's folder: ProgramFilePath
// takes it from Application->ExeName(), so a test that sets the application's command line
// (ParamStr(0)) points the program at a folder of its own.
//
// Every box goes through ShowMessageBox; a file that cannot be written escapes the handler as an
// exception naming the file, which the form layer shows in its error box.
#pragma once

#include "platform/vcl/vcl.h"

#include <string>

namespace huebadge {

class TForm1 : public vcl::TForm {
public:
  explicit TForm1(vcl::TComponent *owner);

  vcl::TLabel *Label1;
  vcl::TMemo *Memo1;
  vcl::TLabel *Label2;
  vcl::TEdit *Edit1;
  vcl::TLabel *Label3;
  vcl::TListBox *ListBox1;
  vcl::TLabel *Label4;
  vcl::TPanel *Panel1;
  vcl::TImage *Image1;
  vcl::TSpeedButton *SpeedButton1;
  vcl::TSpeedButton *SpeedButton2;
  vcl::TSpeedButton *SpeedButton7;
  vcl::TSpeedButton *SpeedButton4;
  vcl::TSpeedButton *SpeedButton6;
  vcl::TSpeedButton *SpeedButton3;
  vcl::TSpeedButton *SpeedButton5;
  vcl::TEdit *Edit2;
  vcl::TMemo *Memo2;
  vcl::TMemo *re1;
  vcl::TOpenDialog *opd;

  void FormCreate(vcl::TObject *Sender);
  void SpeedButton1Click(vcl::TObject *Sender); // Add
  void SpeedButton2Click(vcl::TObject *Sender); // Remove
  void SpeedButton7Click(vcl::TObject *Sender); // Edit Name
  void SpeedButton4Click(vcl::TObject *Sender); // Use Name
  void SpeedButton6Click(vcl::TObject *Sender); // Clear List
  void SpeedButton3Click(vcl::TObject *Sender); // Exit
  void SpeedButton5Click(vcl::TObject *Sender); // location of WAR2.INI
  void ListBox1DblClick(vcl::TObject *Sender);  // preview

private:
  void CreateControls();
  void WireEvents();
  void WriteNameList();
  void CreateLocationFileIfMissing();
  // wc2names.txt exists but could not be read at start-up: it is never written over.
  bool NameListUnread = false;
  // The first selected entry, or -1.
  int SelectedEntry() const;
};

extern TForm1 *Form1;

// The folder of the program's own file, up to and including its last separator, followed by
// name.
std::string ProgramFilePath(const std::string &name);

// A modal box owned by the application. IconKind: 1 stop, 2 question, 3 exclamation,
// 4 information, else none. ButtonCode, three decimal digits: hundreds 1 system-modal,
// 2 task-modal, else application-modal; tens 2 or 3 the default button, else the first; units
// 1 OK, 2 OK Cancel, 3 Retry Cancel, 4 Yes No, 5 Yes No Cancel, 6 Abort Retry Ignore, else OK.
// BeepKind, played first: 1 asterisk, 2 exclamation, 3 critical stop, 4 question, 5 default,
// else none. Every "~" of text is a line break, "~~" a "~". Returns the ID* of the button that
// closed it.
int ShowMessageBox(const std::string &text, const std::string &caption, int IconKind,
                   int ButtonCode, int BeepKind);

} // namespace huebadge
