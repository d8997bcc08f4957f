// The dialogs of the part-file commands, each reached by its shortcut as the user presses it.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include <QTest>

using namespace vcl;
using vcl::testing::RecordKind;

namespace {

// Fixture for the dialog checks; all setup comes from RanksmithTest.
class PartDialogsTest : public RanksmithTest {};

TEST_F(PartDialogsTest, EveryPartCommandHasItsOwnDialog) {
  // Each case names the key pressed with Ctrl, the dialog component's name, and every field that
  // dialog must record.
  struct Case {
    Qt::Key key; // with Ctrl
    const char *component;
    bool save;
    const char *title, *filter, *defaultExt, *fileName;
  };
  const Case cases[] = {
      {Qt::Key_L, "OpenUNT", false, "Open unit file", "Unit files (*.UNT)|*.UNT|All files|*.*",
       "*.UNT", ""},
      {Qt::Key_I, "OpenUnitPart", false, "Open Unit Part", "Unit part files (*.UN)|*.UN", "*.UN",
       ""},
      {Qt::Key_A, "OpenUpgradepart", false, "Open Upgrade Part", "Upgrade part files (*.UP)|*.UP",
       "*.UP", ""},
      {Qt::Key_Y, "openplayerpart", false, "Open Player Part", "Player part|*.PL", "*.PL", ""},
      {Qt::Key_T, "OpenAllow", false, "", "Allow parts|*.ALO|Tollgate allow files|*.ALW", "", ""},
      {Qt::Key_U, "SaveUNT", true, "Save unit file", "Unit Files (*.UNT)|*.UNT", "*.UNT",
       "unit00.unt"},
      {Qt::Key_N, "SaveUnitPart", true, "Save Unit part", "Unit Part files (*.UN)|*.UN", "*.UN",
       "unit00.un"},
      {Qt::Key_G, "SaveUpgradePart", true, "Save Upgrade part", "Upgrade part files (*.UP)|*.UP",
       "*.UP", "unit00.up"},
      {Qt::Key_W, "saveplayerpart", true, "Save Player part", "Player part (*.PL)|*.PL", "*.PL",
       ""},
      {Qt::Key_R, "SaveAllow", true, "", "Allow parts|*.ALO", "", "unit00.alo"},
  };
  Twar2form *f = startWith({});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.component);
    // A mark in the component's initial folder shows which dialog the command executes.
    auto *dialog = f->Find<TOpenDialog>(c.component);
    ASSERT_NE(dialog, nullptr);
    dialog->InitialDir = std::string("/mark/") + c.component;
    // asked counts the boxes before the key, so each shortcut must add exactly one box.
    const std::size_t asked = user.Boxes().size();
    user.AnswerCancel();
    // The key is sent to the list box through QTest, so it reaches the command through Qt's own
    // shortcut handling; the queued Cancel closes each dialog without loading or saving.
    QTest::keyClick(f->ListBox1->Widget(), c.key, Qt::ControlModifier);
    ASSERT_EQ(user.Boxes().size(), asked + 1);
    const auto &box = user.LastBox();
    EXPECT_EQ(box.kind, c.save ? RecordKind::SaveDialog : RecordKind::OpenDialog);
    // The recorded initial folder equals the mark, which proves this component's dialog ran.
    EXPECT_EQ(box.file.initialDir, dialog->InitialDir);
    EXPECT_EQ(box.file.title, c.title);
    EXPECT_EQ(box.file.filter, c.filter);
    EXPECT_EQ(box.file.defaultExt, c.defaultExt);
    EXPECT_EQ(box.file.fileName, c.fileName);
  }
}

} // namespace
