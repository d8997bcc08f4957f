// The reply window of the update check: the finger reply after its first
// three lines.
#pragma once

#include "platform/vcl/vcl.h"

namespace statwright {

class TFingerInfo : public vcl::TForm {
public:
  explicit TFingerInfo(vcl::TComponent *owner);
  vcl::TMemo *fingered;
};

extern TFingerInfo *FingerInfo;

} // namespace statwright
