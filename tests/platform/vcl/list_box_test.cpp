// A list box driven through Qt's own mouse and key events.
#include <QListWidget>
#include <QTest>

#include "platform/vcl/testing/scripted_user.h"
#include "qt_input.h"
#include "test_forms.h"

using namespace vcl;

namespace {

class ListBoxTest : public vcl::testing::FormTest {
protected:
  // Each handler logs the item index as it stands when the event runs, which shows which entry a
  // click settled on.
  ListBoxTest() {
    Application->CreateForm(form);
    list = new TListBox(form, "ListBox1");
    list->SetBounds(8, 8, 120, 120);
    list->Items().AddStrings({"slow", "fireball", "haste", "flame shield"});
    list->OnClick = [this](TObject *) { log.Add("click" + std::to_string(list->ItemIndex())); };
    list->OnDblClick = [this](TObject *) { log.Add("dbl" + std::to_string(list->ItemIndex())); };
    form->Show();
  }
  QListWidget *Widget() const { return static_cast<QListWidget *>(list->Widget()); }
  QWidget *Viewport() const { return Widget()->viewport(); }
  // Centre of an entry's row in viewport coordinates, for clicks aimed at that entry.
  QPoint Entry(int index) const { return Widget()->visualItemRect(Widget()->item(index)).center(); }
  // A point 3 pixels above the viewport's bottom edge, used as empty space below the four entries.
  QPoint Below() const { return QPoint(10, Viewport()->height() - 3); }

  TForm *form = nullptr;
  TListBox *list = nullptr;
  vcltest::Log log;
};

TEST_F(ListBoxTest, AMousePressRunsOneClickForTheEntryWhereItEnds) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Entry(1));
  EXPECT_EQ(log.Joined(), "click1");

  log.entries.clear();
  // Pressing on entry 0 and dragging to entry 2 gives a single click, logged for entry 2 where the
  // press ends.
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, Entry(0));
  QTest::mouseMove(Viewport(), Entry(1));
  QTest::mouseMove(Viewport(), Entry(2));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Entry(2));
  EXPECT_EQ(log.Joined(), "click2");
  EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(ListBoxTest, KeyboardMovesRunOneClickEach) {
  user.Select(list, 0);
  log.entries.clear();
  QTest::keyClick(Widget(), Qt::Key_Down);
  QTest::keyClick(Widget(), Qt::Key_End);
  QTest::keyClick(Widget(), Qt::Key_Down); // already at the end: no move
  // Down from 0 and End each move the selection and log one click; Down at the end logs nothing.
  EXPECT_EQ(log.Joined(), "click1 click3");
}

TEST_F(ListBoxTest, TheUserCannotEmptyTheSelection) {
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Entry(1));
  // Ctrl-click on the selected entry, Ctrl+Space and a click below the entries all try to clear
  // the selection; index 1 survives each, and any logged click names it.
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, Entry(1));
  EXPECT_EQ(list->ItemIndex(), 1);
  QTest::keyClick(Widget(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(list->ItemIndex(), 1);
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Below());
  EXPECT_EQ(list->ItemIndex(), 1);
  for (const std::string &entry : log.entries)
    EXPECT_EQ(entry, "click1");
}

TEST_F(ListBoxTest, ADoubleClickRunsClickThenDoubleClick) {
  vcltest::DoubleClick(Viewport(), Entry(2));
  EXPECT_EQ(log.Joined(), "click2 dbl2");
}

TEST_F(ListBoxTest, ChangesFromCodeRunNothingAndDeletingTheSelectionLeavesNone) {
  list->SetItemIndex(2);
  list->Items().Delete(0); // another entry: the selection stays on its entry
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(list->Items().Get(1), "haste");
  // Deleting the selected entry leaves no selection at all, and neither deletion runs a handler.
  list->Items().Delete(1);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_FALSE(list->Selected(1));
  EXPECT_EQ(log.Joined(), "");
}

// Rows stand ItemHeight apart, set before or after the entries; until it is
// set, the font decides and ItemHeight says what it decided.
TEST_F(ListBoxTest, RowsStandItemHeightApart) {
  const auto rowTop = [this](int row) {
    return Widget()->visualItemRect(Widget()->item(row)).top();
  };
  // With no ItemHeight set, the 15-pixel font decides the spacing, and ItemHeight reports it.
  list->Font().SetHeight(15);
  EXPECT_EQ(rowTop(3) - rowTop(2), list->ItemHeight());
  EXPECT_GE(list->ItemHeight(), 15);
  for (int height : {16, 21, 9}) {
    list->SetItemHeight(height);
    EXPECT_EQ(list->ItemHeight(), height);
    EXPECT_EQ(rowTop(3), 3 * height);
    // Row r starts at r*height, so y = 3*height - 1 is the last pixel of row 2; at height 16 that
    // is y 47, which must select entry 2.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(10, 2 * height + height - 1));
    EXPECT_EQ(list->ItemIndex(), 2) << height;
    // An entry added after ItemHeight was set is spaced the same.
    list->Items().Add("added");
    EXPECT_EQ(rowTop(4) - rowTop(3), height);
  }
}

} // namespace
