// Every control that can take the keyboard focus shows that it has it, however the focus came,
// and Tab moves the focus on.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/vcl/testing/scripted_user.h"

using namespace vcl;

namespace {

// A window with one control of each kind that can take the focus, in their tab order.
std::vector<TWinControl *> ShowControls() {
  TForm *form;
  Application->CreateForm(form);
  form->SetClientWidth(300);
  form->SetClientHeight(260);
  auto *edit = new TEdit(form, "Edit1");
  edit->SetBounds(8, 8, 100, 21);
  edit->SetText("123");
  auto *combo = new TComboBox(form, "ComboBox1");
  combo->SetBounds(8, 36, 120, 21);
  combo->Items().AddStrings({"Land", "Air", "Sea"});
  combo->SetItemIndex(1);
  auto *list = new TListBox(form, "ListBox1");
  list->SetBounds(8, 64, 120, 60);
  list->Items().AddStrings({"one", "two", "three"});
  auto *bar = new TScrollBar(form, "ScrollBar1");
  bar->SetBounds(8, 132, 120, 16);
  bar->SetParams(60, 0, 255);
  auto *check = new TCheckBox(form, "CheckBox1");
  check->SetBounds(8, 156, 97, 17);
  check->SetCaption("Check");
  auto *button = new TButton(form, "Button1");
  button->SetBounds(8, 180, 75, 25);
  button->SetCaption("Button");
  auto *memo = new TMemo(form, "Memo1");
  memo->SetBounds(150, 8, 120, 80);
  memo->SetText("memo");
  auto *rich = new TRichEdit(form, "RichEdit1");
  rich->SetBounds(150, 96, 120, 80);
  rich->SetText("rich");
  form->Show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  return {edit, combo, list, bar, check, button, memo, rich};
}

QImage Look(TControl *c) {
  return c->Widget()->grab().toImage();
}

void PressTab() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

using FocusTest = vcl::testing::FormTest;

// The focus comes by Tab, by a click or from the program, in a fresh window each time; each
// control is grabbed with the focus and again once Tab has taken the focus on to the next one.
TEST_F(FocusTest, EveryKindOfControlLooksDifferentWithTheFocus) {
  const struct {
    const char *way;
    std::function<void(TWinControl *)> focus;
  } ways[] = {
      {"by Tab",
       [](TWinControl *c) {
         for (int k = 0; k < 10 && !c->Focused(); ++k)
           PressTab();
       }},
      {"by a click",
       [](TWinControl *c) {
         QTest::mouseClick(c->Widget(), Qt::LeftButton, {}, QPoint(4, 4));
         if (QWidget *open = QApplication::activePopupWidget()) // the drop-down list's entries
           QTest::keyClick(open, Qt::Key_Escape);
       }},
      {"from the program", [](TWinControl *c) { c->SetFocus(); }},
  };
  for (const auto &way : ways) {
    for (std::size_t i = 0; i < 8; ++i) {
      TWinControl *c = ShowControls().at(i);
      SCOPED_TRACE(c->Name() + " focused " + way.way);
      way.focus(c);
      ASSERT_TRUE(c->Focused());
      ASSERT_EQ(QApplication::focusWidget(), c->Widget());
      const QImage focused = Look(c);
      PressTab();
      ASSERT_FALSE(c->Focused());
      EXPECT_NE(Look(c), focused);
      c->Form()->Hide();
    }
  }
}

// Tab and Shift+Tab move the focus before the window's key preview sees them, also in a window
// that takes every other key (as Ranksmith's editor windows do) and from a scroll bar.
TEST_F(FocusTest, TabMovesTheFocusInAWindowThatTakesEveryKey) {
  const std::vector<TWinControl *> controls = ShowControls();
  TForm *form = controls.front()->Form();
  form->SetKeyPreview(true);
  std::vector<Word> seen;
  form->OnKeyDown = [&seen](TObject *, Word &key, TShiftState) {
    seen.push_back(key);
    key = 0;
  };
  controls.front()->SetFocus();
  for (std::size_t i = 1; i < controls.size(); ++i) {
    PressTab();
    EXPECT_TRUE(controls[i]->Focused()) << controls[i]->Name();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(controls[controls.size() - 2]->Focused());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), VK_TAB), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // other keys it still takes
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), VK_DOWN);
}

} // namespace
