#include "unitdata/finger_status_window.h"

using namespace vcl;

TFingerStatus *FingerStatus = nullptr;

TFingerStatus::TFingerStatus(TComponent *owner) : TForm(owner, "FingerStatus") {
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(0);
  SetCaption("FingerStatus");
  SetClientWidth(345);
  SetClientHeight(79);
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetAlign(TAlign::alClient);
}
