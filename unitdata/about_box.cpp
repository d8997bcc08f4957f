/*
 * Builds the about dialog: five centred labels for the name, version, author and contact lines, a
 * read-only memo with the credits that scrolls vertically, and two buttons. The Ok button hides
 * the box and brings back the application's main form. The other button shows the version-history
 * window through the global frmVerHist, which has to exist by the time it is clicked.
 */
#include "unitdata/about_box.h"

#include "platform/vcl/control_builders.h"
#include "unitdata/release_version.h"
#include "unitdata/version_history_window.h"

using namespace vcl;

namespace statwright {

TfrmAbout *frmAbout = nullptr;

namespace {

const char *const AboutText =
    "Statwright is free of charge: use it, share it and build your own Warcraft II "
    "units with it.\r\n"
    "\r\n"
    "Comments, suggestions and reports of problems are always welcome; write to the "
    "address above.\r\n"
    "\r\n"
    "Credits: thanks to the testers of the Statwright project for their patience, to the "
    "authors of the sprite sizing code, and to the modding community that worked out the "
    "scenario format.";

// Each line is 224 pixels wide at left 8 and twice its font size tall. The 20-point name therefore
// takes 8 to 48, and the version line can start at 50.
TLabel *AddLine(TForm *form, const std::string &name, int top, const std::string &text, int size,
                TFontStyles style) {
  auto *label = AddFixedLabel(form, name, text, {8, top, 224, size * 2}, TAlignment::taCenter);
  label->Font().SetSize(size);
  label->Font().SetStyle(style);
  return label;
}

} // namespace

TfrmAbout::TfrmAbout(TComponent *owner) : TForm(owner, "frmAbout") {
  SetDialogFrame(*this, "About...", 240, 358, 0);

  lblName = AddLine(this, "lblName", 8, "Statwright", 20, fsBold);
  lblVersion = AddLine(this, "lblVersion", 50, "v" + std::string(ProgramVersion), 10, fsBold);
  lblAuthor = AddLine(this, "lblAuthor", 76, "Written by the Statwright project", 8, 0);
  lblMail = AddLine(this, "lblMail", 94, "statwright@example.org", 8, fsBold);
  lblWeb = AddLine(this, "lblWeb", 112, "https://example.org/statwright", 8, fsBold);

  Memo1 = new TMemo(this, "Memo1");
  Memo1->SetBounds(8, 136, 224, 150);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(TScrollStyle::ssVertical);
  Memo1->SetText(AboutText);

  Button1 = AddButton(this, "Button1", "Ok, that's enough!", {8, 294, 224, 25},
                      [this](TObject *s) { Button1Click(s); });
  Button2 = AddButton(this, "Button2", "Read Version History", {8, 325, 224, 25},
                      [this](TObject *s) { Button2Click(s); });
}

// Hides rather than closes, so the same form can be shown again; when MainForm() is null, only the
// hide happens.
void TfrmAbout::Button1Click(TObject *) {
  Hide();
  if (TForm *main = Application->MainForm())
    main->Show();
}

void TfrmAbout::Button2Click(TObject *) {
  frmVerHist->Show();
}

} // namespace statwright
