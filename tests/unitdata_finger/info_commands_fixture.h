// Statwright started as its program entry starts it: the main window first,
// then the small windows in the program's order.
#pragma once

#include "sprite/sizer.h"
#include "tests/unitdata/statwright_fixture.h"
#include "unitdata/about_box.h"
#include "unitdata/file_info_window.h"
#include "unitdata/finger_reply_window.h"
#include "unitdata/finger_status_window.h"
#include "unitdata/version_history_window.h"

class InfoCommandsTest : public StatwrightTest {
protected:
  InfoCommandsTest() {
    StartInGame();
    vcl::Application->CreateForm(frmAbout);
    vcl::Application->CreateForm(frmVerHist);
    vcl::Application->CreateForm(SizeForm);
    vcl::Application->CreateForm(frmInfo);
    vcl::Application->CreateForm(FingerStatus);
    vcl::Application->CreateForm(FingerInfo);
  }
};
