#include "unitdata_lite/TheAboutBoxLite.h"

#include "unitdata_lite/mainform.h"

using namespace vcl;

namespace statwright_lite {

TfrmAbout *frmAbout = nullptr;

namespace {

TLabel *MakeLine(TfrmAbout *form, const std::string &name, const std::string &caption, int left,
                 int top, int width) {
  auto *l = new TLabel(form, name);
  l->SetBounds(left, top, width, 16);
  l->SetCaption(caption);
  return l;
}

} // namespace

TfrmAbout::TfrmAbout(TComponent *owner) : TForm(owner, "frmAbout") {
  SetCaption("About...");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(0);
  SetClientWidth(240);
  SetClientHeight(357);

  ProgramName = MakeLine(this, "ProgramName", "Statwright", 8, 8, 96);
  ProgramName->Font().SetHeight(19);
  ProgramName->SetHeight(24);
  LiteMark = MakeLine(this, "LiteMark", "Lite!", 104, 11, 40);
  LiteMark->Font().SetHeight(16);
  LiteMark->Font().SetStyle(fsItalic | fsUnderline);
  LiteMark->SetHeight(20);
  Version = MakeLine(this, "Version", "Version .91a", 160, 8, 76);
  Version->Font().SetStyle(fsBold);
  Version->SetAlignment(TAlignment::taRightJustify);

  Author = MakeLine(this, "Author", "Written by the Statwright team", 8, 40, 224);
  Contact1 = MakeLine(this, "Contact1", "Questions: the project's issue tracker", 8, 58, 224);
  Contact2 = MakeLine(this, "Contact2", "Reports: the project's modding forum", 8, 74, 224);

  Notes = new TMemo(this, "Notes");
  Notes->SetBounds(8, 96, 224, 218);
  Notes->SetWordWrap(true);
  Notes->SetScrollBars(TScrollStyle::ssVertical);
  Notes->SetText("This program is free.  If you like it, or have any comments, suggestions or "
                 "problems, please write to us.\r\n"
                 "\r\n"
                 "Credits:\r\n"
                 "Thanks to everyone who tested the unit tables in their maps and sent in their "
                 "findings, and to the authors of the map editor host.");

  Button1 = new TButton(this, "Button1");
  Button1->SetBounds(8, 324, 224, 25);
  Button1->SetCaption("Ok, that's enough!");
  Button1->OnClick = [this](TObject *s) { Button1Click(s); };
}

void TfrmAbout::Button1Click(TObject *) {
  Hide();
  frmMain->Show();
  frmMain->BringToFront();
}

} // namespace statwright_lite
