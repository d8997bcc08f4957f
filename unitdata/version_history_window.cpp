/*
 * Builds the version history dialog in code: a vertically scrolling rich edit filled from the
 * fixed HistoryText, with its first line set bold, and an Ok button that only hides the form.
 * frmVerHist is the shared instance pointer, null as defined here.
 */
#include "unitdata/version_history_window.h"

#include "platform/vcl/control_builders.h"

using namespace vcl;

namespace statwright {

TfrmVerHist *frmVerHist = nullptr;

namespace {

// A raw string, so its line breaks are kept as written; releases run newest first under the title
// line that the constructor bolds.
const char *const HistoryText = R"(Version History for Statwright
------------------------------------------------------------

14 April 2001 - Version 1.0
  1. Check for Updates (Options menu) asks the update server by finger whether a newer
     release exists, and tells where to get it.
  2. A scroll bar lets the whole window be reached on small screens.
  3. File Info shows the author and description of the open unit-data file.

25 February 2001 - Version .99.5
  1. A search box above the unit list finds a unit by the start of its name.
  2. Small fixes to the hints.

3 February 2001 - Version .99a
  1. Unit part files (.un) can be opened and saved.
  Fixed: Save as UDT no longer loses the description.

20 January 2001 - Version .99
  1. Unit-data files carry a header with the author's name and a description.
  2. The author's name is remembered for the next save.

30 December 2000 - Version .98
  1. The game folder is saved and asked for only when it cannot be found.
  2. Hints explain every field of the editor.

2 December 2000 - Version .95
  1. Scenarios saved by version 1.33 of the game are read and written.

5 November 2000 - Version .9
  1. The unit list takes its names from the game's string archive.

15 October 2000 - Version .85
  1. The selection box of a unit is sized by dragging it over the unit's sprite.

24 September 2000 - Version .8 (first release)
  1. Edits the unit data of scenarios: hit points, armor, damage, costs, ranges and the
     unit flags.

Credits: thanks to everyone in the Statwright project who tested the releases, wrote the
sprite sizing code and worked out the scenario format.)";

} // namespace

TfrmVerHist::TfrmVerHist(TComponent *owner) : TForm(owner, "frmVerHist") {
  SetDialogFrame(*this, "Statwright Version Histroy", 548, 376, 0);

  RichEdit1 = new TRichEdit(this, "RichEdit1");
  RichEdit1->SetBounds(8, 8, 532, 321);
  RichEdit1->SetScrollBars(TScrollStyle::ssVertical);
  RichEdit1->SetText(HistoryText);
  // Index 0 is the first line of the text just set, so this must come after SetText, or there
  // would be no title line to bold.
  RichEdit1->SetLineBold(0, true);

  // Centred under the editor: a left of 237 plus half the 75 width gives about 274, half the 548
  // window width.
  Button1 =
      AddButton(this, "Button1", "Ok", {237, 339, 75, 25}, [this](TObject *s) { Button1Click(s); });
}

void TfrmVerHist::Button1Click(TObject *) {
  // The form is hidden rather than freed, so the same instance can be shown again.
  Hide();
}

} // namespace statwright
