// The building allowance window: bits 15 to 30 of UnitsAllowed.
#pragma once

#include "scenario/allowance_form.h"

namespace ranksmith {

class TBuildform : public TAllowanceForm {
public:
  explicit TBuildform(vcl::TComponent *owner);
};

extern TBuildform *Buildform;

} // namespace ranksmith
