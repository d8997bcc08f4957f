/*
 * Builds the status dialog, whose only control is a panel filling the client area; nothing here
 * sets its caption.
 */
#include "unitdata/finger_status_window.h"

#include "platform/vcl/control_builders.h"

using namespace vcl;

namespace statwright {

TFingerStatus *FingerStatus = nullptr;

TFingerStatus::TFingerStatus(TComponent *owner) : TForm(owner, "FingerStatus") {
  SetDialogFrame(*this, "FingerStatus", 345, 79, 0);
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetAlign(TAlign::alClient);
}

} // namespace statwright
