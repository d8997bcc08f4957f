#include "unitdata/finger_status_window.h"

#include "unitdata/dialog_frame.h"

using namespace vcl;

namespace statwright {

TFingerStatus *FingerStatus = nullptr;

TFingerStatus::TFingerStatus(TComponent *owner) : TForm(owner, "FingerStatus") {
  setDialogFrame(*this, "FingerStatus", 345, 79);
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetAlign(TAlign::alClient);
}

} // namespace statwright
