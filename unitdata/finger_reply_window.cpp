/*
 * Builds a 521 by 310 window whose only control is a memo filling the client area, scrolling both
 * ways and keeping long lines unwrapped.
 */
#include "unitdata/finger_reply_window.h"

using namespace vcl;

namespace statwright {

TFingerInfo *FingerInfo = nullptr;

TFingerInfo::TFingerInfo(TComponent *owner) : TForm(owner, "FingerInfo") {
  SetCaption("FingerInfo");
  SetWidth(521);
  SetHeight(310);
  fingered = new TMemo(this, "fingered");
  fingered->SetAlign(TAlign::alClient);
  fingered->SetScrollBars(TScrollStyle::ssBoth);
  fingered->SetWordWrap(false); // long lines scroll sideways
}

} // namespace statwright
