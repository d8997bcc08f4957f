/*
 * Builds Lite's about box in code: name, marker and version labels on one line, three text labels,
 * a word-wrapped notes memo and a single button. The button hides the box and brings the main form
 * back to the front, so frmMain must exist before it is clicked.
 */
#include "unitdata_lite/TheAboutBoxLite.h"

#include "platform/vcl/control_builders.h"
#include "unitdata_lite/mainform.h"

using namespace vcl;

namespace statwright_lite {

TfrmAbout *frmAbout = nullptr;

TfrmAbout::TfrmAbout(TComponent *owner) : TForm(owner, "frmAbout") {
  SetDialogFrame(*this, "About...", 240, 357, 0);

  ProgramName = AddLabel(this, "ProgramName", "Statwright", 8, 8);
  ProgramName->Font().SetHeight(19);
  ProgramName->SetHeight(24);
  // Placed at left 104 and three pixels lower than the name, with a smaller italic underlined
  // font, so it sits beside the 19-pixel title.
  LiteMark = AddLabel(this, "LiteMark", "Lite!", 104, 11);
  LiteMark->Font().SetHeight(16);
  LiteMark->Font().SetStyle(fsItalic | fsUnderline);
  LiteMark->SetHeight(20);
  // Right-justified, so the version text ends at the label's right edge rather than growing from
  // left 160.
  Version = AddLabel(this, "Version", "Version .91a", 160, 8);
  Version->Font().SetStyle(fsBold);
  Version->SetAlignment(TAlignment::taRightJustify);

  Author = AddLabel(this, "Author", "Written by the Statwright team", 8, 40);
  Contact1 = AddLabel(this, "Contact1", "Questions: the project's issue tracker", 8, 58);
  Contact2 = AddLabel(this, "Contact2", "Reports: the project's modding forum", 8, 74);

  Notes = new TMemo(this, "Notes");
  Notes->SetBounds(8, 96, 224, 218);
  Notes->SetWordWrap(true);
  Notes->SetScrollBars(TScrollStyle::ssVertical);
  // Each \r\n pair is a line break in the memo; the empty pair leaves a blank line before the
  // credits.
  Notes->SetText("This program is free.  If you like it, or have any comments, suggestions or "
                 "problems, please write to us.\r\n"
                 "\r\n"
                 "Credits:\r\n"
                 "Thanks to everyone who tested the unit tables in their maps and sent in their "
                 "findings, and to the authors of the map editor host.");

  Button1 = AddButton(this, "Button1", "Ok, that's enough!", {8, 324, 224, 25},
                      [this](TObject *s) { Button1Click(s); });
}

void TfrmAbout::Button1Click(TObject *) {
  Hide();
  // Showing and raising the main form returns the user to it after the box is hidden.
  frmMain->Show();
  frmMain->BringToFront();
}

} // namespace statwright_lite
