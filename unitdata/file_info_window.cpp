/*
 * Builds the small file-info dialog: two labels left empty here, the second word-wrapping in about
 * three lines' height, and an Ok button that only hides the window.
 */
#include "unitdata/file_info_window.h"

#include "platform/vcl/control_builders.h"

using namespace vcl;

namespace statwright {

TfrmInfo *frmInfo = nullptr;

TfrmInfo::TfrmInfo(TComponent *owner) : TForm(owner, "frmInfo") {
  SetDialogFrame(*this, "UDT Save File Info...", 197, 117, 0);
  Label1 = AddFixedLabel(this, "Label1", {}, {8, 8, 181, 13});
  Label2 = AddFixedLabel(this, "Label2", {}, {8, 28, 181, 39});
  Label2->SetWordWrap(true);
  cmdBye =
      AddButton(this, "cmdBye", "Ok", {61, 80, 75, 25}, [this](TObject *s) { cmdByeClick(s); });
}

void TfrmInfo::cmdByeClick(TObject *) {
  Hide();
}

} // namespace statwright
