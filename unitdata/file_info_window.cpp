#include "unitdata/file_info_window.h"

#include "unitdata/dialog_frame.h"

using namespace vcl;

namespace statwright {

TfrmInfo *frmInfo = nullptr;

TfrmInfo::TfrmInfo(TComponent *owner) : TForm(owner, "frmInfo") {
  setDialogFrame(*this, "UDT Save File Info...", 197, 117);

  Label1 = new TLabel(this, "Label1");
  Label1->SetAutoSize(false);
  Label1->SetBounds(8, 8, 181, 13);
  Label2 = new TLabel(this, "Label2");
  Label2->SetAutoSize(false);
  Label2->SetWordWrap(true);
  Label2->SetBounds(8, 28, 181, 39);

  cmdBye = new TButton(this, "cmdBye");
  cmdBye->SetBounds(61, 80, 75, 25);
  cmdBye->SetCaption("Ok");
  cmdBye->OnClick = [this](TObject *s) { cmdByeClick(s); };
}

void TfrmInfo::cmdByeClick(TObject *) {
  Hide();
}

} // namespace statwright
