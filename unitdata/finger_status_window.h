// The status window of the update check: one panel with the current step.
#pragma once

#include "platform/vcl/vcl.h"

namespace statwright {

class TFingerStatus : public vcl::TForm {
public:
  explicit TFingerStatus(vcl::TComponent *owner);
  vcl::TPanel *Panel1;
};

extern TFingerStatus *FingerStatus;

} // namespace statwright
