/*
 * Creates the program's secondary forms through the application object, one form per call, after
 * the main window exists. The calls run in a fixed order, so a form created earlier already exists
 * when a later one is created.
 */
#include "unitdata/program_windows.h"

#include "platform/vcl/vcl.h"
#include "sprite/sizer.h"
#include "unitdata/about_box.h"
#include "unitdata/file_info_window.h"
#include "unitdata/finger_reply_window.h"
#include "unitdata/finger_status_window.h"
#include "unitdata/version_history_window.h"

namespace statwright {

void createWindowsAfterMain() {
  vcl::Application->CreateForm(frmAbout);
  vcl::Application->CreateForm(frmVerHist);
  vcl::Application->CreateForm(gfxconv::SizeForm);
  vcl::Application->CreateForm(frmInfo);
  vcl::Application->CreateForm(FingerStatus);
  vcl::Application->CreateForm(FingerInfo);
}

} // namespace statwright
