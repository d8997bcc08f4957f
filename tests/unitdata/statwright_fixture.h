// Set-up of Statwright's window suites: a fresh folder per test that also holds the settings
// store ($XDG_CONFIG_HOME), game folders, synthetic files, and the window started as the
// program starts it.
#pragma once

#include "platform/registry/registry.h"
#include "platform/vcl/testing/scripted_user.h"
#include "tests/fixtures/pud_builder.h"
#include "tests/fixtures/string_archive_builder.h"
#include "tests/fixtures/test_folder.h"
#include "unitdata/TheMainForm.h"
#include "unitdata/unit_tables.h"

#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace statwright;

class StatwrightTest : public vcl::testing::FormTest, protected fixtures::TestFolder {
protected:
  StatwrightTest() { ::setenv("XDG_CONFIG_HOME", path("config").c_str(), 1); }

  // A game folder with war2.exe, DATA/MAINDAT.WAR and, when names are given, DATA/STRDAT.WAR, in
  // the letter cases given.
  std::string gameFolder(const std::string &name, const std::vector<std::string> &names = {},
                         const std::string &data = "DATA",
                         const std::string &maindat = "MAINDAT.WAR",
                         const std::string &strdat = "STRDAT.WAR") const {
    const std::filesystem::path dir = dir_ / name / data;
    std::filesystem::create_directories(dir);
    std::ofstream((dir / maindat).string()) << "maindat";
    std::ofstream((dir_ / name / "war2.exe").string()) << "exe";
    if (!names.empty()) {
      const auto archive = fixtures::buildStringArchive(names);
      std::ofstream((dir / strdat).string(), std::ios::binary)
          .write(reinterpret_cast<const char *>(archive.data()),
                 static_cast<std::streamsize>(archive.size()));
    }
    return path(name);
  }

  // The settings the program finds at start-up.
  static void storeSetting(const std::string &value, const std::string &text) {
    platform::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Statwright", true));
    reg.WriteString(value, text);
  }
  static std::string setting(const std::string &value) {
    platform::TRegistry reg;
    return reg.OpenKey("\\Software\\Statwright", false) ? reg.ReadString(value) : "<no key>";
  }

  // Starts the program as its entry does; the script must already hold the start-up answers.
  TfrmMain *Start() {
    vcl::Application->SetTitle("Statwright");
    vcl::Application->CreateForm(frmMain);
    frmMain->Show();
    return frmMain;
  }

  // Starts with a stored game folder, so that start-up asks nothing.
  TfrmMain *StartInGame(const std::vector<std::string> &names = {}) {
    storeSetting("War2Dir", gameFolder("game", names));
    return Start();
  }

  std::string writePud(const std::string &name, fixtures::PudLayout layout,
                       std::uint8_t seed = 1) const {
    fixtures::PudRecipe r;
    r.layout = layout;
    r.seed = seed;
    r.tailLength = 100;
    fixtures::writePudFile(path(name), r);
    return path(name);
  }

  static statwright::UnitTableBytes patternTables(std::uint8_t seed) {
    statwright::UnitTableBytes t;
    for (std::size_t i = 0; i < t.size(); ++i)
      t[i] = fixtures::patternByte(i, seed);
    return t;
  }
  static std::vector<std::uint8_t> asVector(const statwright::UnitTableBytes &t) {
    return {t.begin(), t.end()};
  }

  // Opens a file through File > Open; no "save changes" question is expected.
  void Open(const std::string &file) {
    user.AnswerFile(file);
    user.ClickMenu(frmMain->Open1);
  }

  // A mouse click on the unit list's entry, scrolled into view first as a user scrolls to it.
  static void ClickEntry(int index) {
    auto *list = qobject_cast<QListWidget *>(frmMain->UnitList->Widget());
    ASSERT_TRUE(list);
    list->scrollToItem(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(index)).center());
  }

  // Chooses a menu item with the mouse as a user does; its menus are closed after.
  static void ClickMenuWithMouse(vcl::TMenuItem *item) {
    vcl::testing::ScriptedUser::ClickMenu(item);
    for (vcl::TMenuItem *i = item; i->Parent(); i = i->Parent()) {
      if (QMenu *menu = i->Action()->menu()) {
        EXPECT_FALSE(menu->isVisible()) << i->Caption();
      }
    }
  }

  // The texts of the boxes shown so far (dialogs and queries left out).
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto &b : user.Boxes())
      if (b.kind == vcl::testing::RecordKind::MessageBox ||
          b.kind == vcl::testing::RecordKind::MessageDlg ||
          b.kind == vcl::testing::RecordKind::ShowMessage ||
          b.kind == vcl::testing::RecordKind::Exception)
        texts.push_back(b.text);
    return texts;
  }
};
