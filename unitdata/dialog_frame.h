// The frame of Statwright's small windows: a dialog border without border
// icons, so that only the window's own buttons (or the program) close it.
#pragma once

#include <string>

#include "platform/vcl/vcl.h"

namespace statwright {

inline void setDialogFrame(vcl::TForm &form, const std::string &caption, int clientWidth,
                           int clientHeight) {
  form.SetBorderStyle(vcl::TFormBorderStyle::bsDialog);
  form.SetBorderIcons(0);
  form.SetCaption(caption);
  form.SetClientWidth(clientWidth);
  form.SetClientHeight(clientHeight);
}

} // namespace statwright
