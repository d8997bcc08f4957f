// Statwright started as its program entry starts it: the main window first,
// then the other windows in the program's order.
#pragma once

#include "tests/unitdata/statwright_fixture.h"
#include "unitdata/about_box.h"
#include "unitdata/file_info_window.h"
#include "unitdata/finger_reply_window.h"
#include "unitdata/finger_status_window.h"
#include "unitdata/program_windows.h"
#include "unitdata/version_history_window.h"

class InfoCommandsTest : public StatwrightTest {
protected:
  InfoCommandsTest() {
    StartInGame();
    createWindowsAfterMain();
  }
};
