// Statwright started as its program entry starts it: the main window first,
// then the other windows in the program's order.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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

  // Chooses a menu item as the user does with the mouse: a click on its
  // menu's title in the menu bar, then one on the item in the menu that opens.
  static void ChooseWithMouse(vcl::TMenuItem *item) {
    QMenuBar *bar = item->Menu()->Bar();
    QAction *title = item->Parent()->Action();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    QMenu *menu = title->menu();
    ASSERT_TRUE(menu && menu->isVisible()) << item->Caption();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(item->Action()).center());
  }
};
