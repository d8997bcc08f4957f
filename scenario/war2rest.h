// The unit allowance window: bits 0 to 14 of UnitsAllowed (bit 13 without a box).
#pragma once

#include "scenario/allowance_form.h"

namespace ranksmith {

class TRestForm : public TAllowanceForm {
public:
  explicit TRestForm(vcl::TComponent *owner);
  void FormCreate(vcl::TObject *Sender);
};

extern TRestForm *RestForm;

} // namespace ranksmith
