/*
 * Checks the control layer's events, text handling, lookup, layout and drawing, each test building
 * its controls on a freshly shown form. Controls are created with the form (or a group box) as
 * owner, then driven either from code (SetText, SetChecked, SetItemIndex and the like) or through
 * `user`, which types, clicks, scrolls and presses keys. Most tests collect what the event
 * handlers saw in a vector, a counter or a Log and compare the whole sequence at once, so one
 * extra or missing event breaks the match.
 */
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/vcl/testing/scripted_user.h"
#include "test_forms.h"

using namespace vcl;
using vcltest::Log;

namespace {

// Every test starts with its own form, created through Application and shown, so controls added to
// it can take typing, clicks and focus.
class ControlsTest : public vcl::testing::FormTest {
protected:
  ControlsTest() {
    Application->CreateForm(form);
    form->Show();
  }
  TForm *form = nullptr;
};

TEST_F(ControlsTest, EditChangeRunsOnlyOnRealChanges) {
  auto *e = new TEdit(form, "Edit1");
  std::vector<std::string> seen;
  // Typing "ab" reports "a" then "ab". Setting "ab" again from code, and "x" a second time,
  // changes nothing and adds no entry, while "" is a real change and is recorded.
  e->OnChange = [&](TObject *s) { seen.push_back(static_cast<TEdit *>(s)->Text()); };

  user.Type(e, "ab");
  e->SetText("ab"); // the same text from code
  e->SetText("x");
  e->SetText("x");
  e->SetText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "x", ""}));
}

TEST_F(ControlsTest, MaxLengthLimitsTypingOnly) {
  auto *e = new TEdit(form, "Edit1");
  e->SetMaxLength(3);
  int changes = 0;
  e->OnChange = [&](TObject *) { ++changes; };
  // Only three of the five characters fit, so the refused "4" and "5" fire no OnChange and the
  // count stays at 3.
  user.Type(e, "12345");
  EXPECT_EQ(e->Text(), "123");
  EXPECT_EQ(changes, 3);
  // Code is not held to MaxLength: all six characters go in.
  e->SetText("123456");
  EXPECT_EQ(e->Text(), "123456");
  // Selected text is replaced, so typing over a full box still works.
  e->SelectAll();
  user.Type(e, "9");
  EXPECT_EQ(e->Text(), "9");
}

TEST_F(ControlsTest, KeyPressSeesEachCharacterBeforeTheTextAndCanSwallowOrReplaceIt) {
  auto *e = new TEdit(form, "Edit1");
  std::vector<std::string> before;
  // The handler runs before the key reaches the text, so it logs the text without the key. Setting
  // key to 0 drops it, and setting another character inserts that one instead. Trace: "1" is seen
  // against "" and kept, "5" against "1" and dropped, "a" against "1" and turned into "b", leaving
  // "1b".
  e->OnKeyPress = [&](TObject *, char &key) {
    before.push_back(e->Text() + "+" + std::string(1, key));
    if (key == '5')
      key = 0;
    if (key == 'a')
      key = 'b';
  };
  user.Type(e, "15a");
  EXPECT_EQ(e->Text(), "1b");
  EXPECT_EQ(before, (std::vector<std::string>{"+1", "1+5", "1+a"}));
}

TEST_F(ControlsTest, EditingKeysAndBytesAbove127) {
  auto *e = new TEdit(form, "Edit1");
  const std::string high = "\xE9t\xE9\xFF";
  // Bytes above 127 must come back unchanged, not converted to another encoding.
  e->SetText(high);
  EXPECT_EQ(e->Text(), high);
  e->SetText("abc");
  e->SetSelStart(3);
  // With the caret at 3, Backspace removes "c"; Home then Delete removes "a", leaving "b".
  user.PressKey(e, VK_BACK);
  EXPECT_EQ(e->Text(), "ab");
  user.PressKey(e, VK_HOME);
  user.PressKey(e, VK_DELETE);
  EXPECT_EQ(e->Text(), "b");
  // The typed byte goes in at the caret, still at the start after Delete, so it lands before "b".
  user.Type(e, "\xE9");
  EXPECT_EQ(e->Text(), "\xE9"
                       "b");
}

TEST_F(ControlsTest, CheckBoxClickRunsOnEveryRealStateChange) {
  auto *c = new TCheckBox(form, "CheckBox1");
  std::vector<bool> seen;
  c->OnClick = [&](TObject *) { seen.push_back(c->Checked()); };
  // A new box is unchecked, so false is no change. Below, only the first SetChecked(true), the
  // click and the space bar change the state, giving true, false, true.
  c->SetChecked(false); // no change
  c->SetChecked(true);
  c->SetChecked(true);
  user.Click(c);
  user.PressKey(c, VK_SPACE);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(ControlsTest, ScrollBarChangeAndScrollEvents) {
  auto *s = new TScrollBar(form, "ScrollBar1");
  // Position 10 within 0..255. Log trace: 10 is unchanged and silent; 20 logs Change20; 999 is
  // clamped to 255; the first scroll to 30 logs Scroll and then Change; the second scroll to 30
  // logs Scroll but no Change; the handler moves the scroll to 200 back to 199, so Change199
  // follows.
  s->SetParams(10, 0, 255);
  Log log;
  s->OnChange = [&](TObject *) { log.Add("Change" + std::to_string(s->Position())); };
  // pos is where the scroll will end and can be changed through the reference; Position already
  // reads the scrolled value inside the handler, as "@30" and "@200" show.
  s->OnScroll = [&](TObject *, TScrollCode, int &pos) {
    log.Add("Scroll" + std::to_string(pos) + "@" + std::to_string(s->Position()));
    if (pos == 200)
      pos = 199;
  };
  s->SetPosition(10); // unchanged
  s->SetPosition(20);
  s->SetPosition(999); // clamped
  user.Scroll(s, 30);
  user.Scroll(s, 30); // the user scrolls without moving: no change
  user.Scroll(s, 200);
  EXPECT_EQ(log.Joined(),
            "Change20 Change255 Scroll30@30 Change30 Scroll30@30 Scroll200@200 Change199");
}

TEST_F(ControlsTest, DropDownListFromCodeRunsNothingAndShowsNoItemOutsideTheList) {
  auto *c = new TComboBox(form, "ComboBox1");
  Log log;
  c->OnChange = [&](TObject *) { log.Add("Change" + std::to_string(c->ItemIndex())); };
  c->OnClick = [&](TObject *) { log.Add("Click"); };
  // Items added from code leave ItemIndex at -1.
  for (const char *s : {"Land", "Air", "Sea"})
    c->Items().Add(s);
  EXPECT_EQ(c->ItemIndex(), -1); // adding selects nothing
  c->SetItemIndex(2);
  EXPECT_EQ(c->Text(), "Sea");
  // Each index outside 0..2, -1 included, is set right after a valid one, so every case must clear
  // both the selection and the shown text. None of these code changes runs OnChange or OnClick,
  // hence the empty log.
  for (int outside : {3, 255, -1}) {
    c->SetItemIndex(1);
    c->SetItemIndex(outside);
    EXPECT_EQ(c->ItemIndex(), -1) << outside;
    EXPECT_EQ(c->Text(), "") << outside;
  }
  EXPECT_EQ(log.Joined(), "");

  // User choices run Click before Change: choosing "Air" logs Click Change1, and Down from there
  // moves to index 2.
  user.Choose(c, "Air");
  user.PressKey(c, VK_DOWN);
  EXPECT_EQ(c->Text(), "Sea");
  EXPECT_EQ(log.Joined(), "Click Change1 Click Change2");
}

TEST_F(ControlsTest, ListBoxClickRunsForTheUserOnly) {
  auto *l = new TListBox(form, "ListBox1");
  // At 60 pixels only a few of the 110 items show, so TopIndex 50 is a real scroll.
  l->SetBounds(0, 0, 120, 60);
  int clicks = 0;
  l->OnClick = [&](TObject *) { ++clicks; };
  for (int i = 0; i < 110; ++i)
    l->Items().Add("unit " + std::to_string(i));
  EXPECT_EQ(l->ItemIndex(), -1);
  l->SetItemIndex(5);
  EXPECT_EQ(l->ItemIndex(), 5);
  EXPECT_EQ(clicks, 0);

  // Only user selections run OnClick; the SetItemIndex calls before and after never add to clicks.
  user.Select(l, 7);
  EXPECT_EQ(clicks, 1);
  user.PressKey(l, VK_DOWN);
  EXPECT_EQ(l->ItemIndex(), 8);
  EXPECT_EQ(clicks, 2);
  l->SetItemIndex(109);
  user.PressKey(l, VK_DOWN); // already at the end: nothing changes
  EXPECT_EQ(clicks, 2);

  l->SetTopIndex(50);
  EXPECT_EQ(l->TopIndex(), 50);
  l->SetItemIndex(-1);
  EXPECT_EQ(l->ItemIndex(), -1);
}

TEST_F(ControlsTest, MemoLinesAndTyping) {
  auto *m = new TMemo(form, "Memo1");
  int changes = 0;
  m->OnChange = [&](TObject *) { ++changes; };
  // Text gets a CR LF after each added line, the last one included.
  m->Lines().Add("first");
  m->Lines().Add("second");
  EXPECT_EQ(m->Text(), "first\r\nsecond\r\n");
  EXPECT_EQ(m->Lines().Count(), 2);
  m->Lines().Delete(0);
  EXPECT_EQ(m->Lines()[0], "second");
  m->Clear();
  user.Type(m, "ab");
  // Perform sends the characters straight to the memo; the '\n' starts a second line, which then
  // receives "c".
  m->Perform(WM_CHAR, '\n');
  m->Perform(WM_CHAR, 'c');
  EXPECT_EQ(m->Lines().Count(), 2);
  EXPECT_EQ(m->Lines()[1], "c");
  // At least seven changes: the two Adds, Delete, Clear and the four characters.
  EXPECT_GE(changes, 7);
  // Reading past the last line throws instead of giving an empty string.
  EXPECT_THROW(m->Lines()[5], EStringListError);
}

// Reading a memo's lines splits its text once, however many lines are read, and once again
// after each change of the text, whoever makes it.
TEST_F(ControlsTest, MemoLinesAreSplitOnceAfterEachChange) {
  auto *m = new TMemo(form, "Memo1");
  std::string text;
  for (int i = 0; i < 500; ++i)
    text += "line " + std::to_string(i) + "\r\n";
  m->SetText(text);
  const struct {
    const char *change;
    std::function<void()> make;
    const char *first;
    int count;
  } steps[] = {
      {"none", [] {}, "line 0", 500},
      {"typed", [&] { user.Type(m, "x"); }, "xline 0", 500},
      {"undone with Ctrl+Z", [&] { user.PressKey(m, 'Z', ssCtrl); }, "line 0", 500},
      {"a line deleted", [&] { m->Lines().Delete(0); }, "line 1", 499},
      {"set", [&] { m->SetText("a\r\nb"); }, "a", 2},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.change);
    step.make();
    // The count is read after the change, so ToVector and Count together may add exactly one
    // split.
    const int before = m->LineSplits();
    const std::vector<std::string> lines = m->Lines().ToVector();
    EXPECT_EQ(m->Lines().Count(), step.count);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(step.count));
    EXPECT_EQ(lines.front(), step.first);
    EXPECT_EQ(m->LineSplits(), before + 1);
  }
}

// A rich edit gives its text back as set, non-breaking spaces included, with CR LF line ends.
TEST_F(ControlsTest, RichEditTextKeepsEveryByte) {
  auto *r = new TRichEdit(form, "RichEdit1");
  // The literal is broken after "\xA0" because a hex escape takes every following hex digit:
  // "\xA01" would be one escape, not a byte followed by "1".
  r->SetText("Version\xA0"
             "1.2\rfixed\xA0\xA0it\n\xA0");
  // The lone CR and the lone LF both come back as CR LF, which gives three lines.
  EXPECT_EQ(r->Text(), "Version\xA0"
                       "1.2\r\nfixed\xA0\xA0it\r\n\xA0");
  ASSERT_EQ(r->Lines().Count(), 3);
  EXPECT_EQ(r->Lines()[1], "fixed\xA0\xA0it");
  r->SetText("one line");
  ASSERT_EQ(r->Lines().Count(), 1) << "the lines follow the text";
  EXPECT_EQ(r->Lines()[0], "one line");
}

TEST_F(ControlsTest, ComponentsAreFoundByNameAndCarryTags) {
  auto *g = new TGroupBox(form, "GroupBox1");
  // The check box's parent is the group box, not the form, yet Find on the form still reaches it
  // and Form() reports the form.
  auto *c = new TCheckBox(g, "f12");
  c->SetTag(12);
  EXPECT_EQ(form->Find<TCheckBox>("F12"), c); // owned by the form, found without case
  EXPECT_EQ(form->Find<TCheckBox>("f12")->Tag(), 12);
  // Find is typed: the same name asked for as another class gives nullptr.
  EXPECT_EQ(form->Find<TEdit>("f12"), nullptr);
  EXPECT_EQ(c->Parent(), g);
  EXPECT_EQ(g->ControlCount(), 1);
  EXPECT_EQ(c->Form(), form);
}

TEST_F(ControlsTest, AlignedControlsFollowTheirParent) {
  form->SetClientWidth(100);
  form->SetClientHeight(80);
  auto *bar = new TScrollBar(form, "ScrollBar");
  bar->SetKind(TScrollBarKind::sbVertical);
  bar->SetWidth(13);
  bar->SetAlign(TAlign::alRight);
  auto *panel = new TPanel(form, "SizePanel");
  panel->SetHeight(21);
  // The panel spans the full width and the bar stops above it, although the bar was aligned first:
  // the bar's left is 100 - 13 = 87, and its height and the panel's top are both 80 - 21 = 59.
  panel->SetAlign(TAlign::alBottom);
  EXPECT_EQ(bar->Left(), 87);
  EXPECT_EQ(bar->Height(), 59);
  EXPECT_EQ(panel->Top(), 59);
  // Narrowing the client area lays both out again: the bar's left becomes 50 - 13 = 37 and the
  // panel stretches to 50.
  form->SetClientWidth(50);
  EXPECT_EQ(bar->Left(), 37);
  EXPECT_EQ(panel->Width(), 50);
}

TEST_F(ControlsTest, HintsFollowTheParentsShowHint) {
  auto *s = new TScrollBar(form, "ScrollBar");
  s->SetHint("Image 1");
  // The control's ShowHint follows the form's: false while the form's is off, true once it is on.
  EXPECT_FALSE(s->ShowHint());
  form->SetShowHint(true);
  EXPECT_TRUE(s->ShowHint());
  s->SetHint("Image 5");
  EXPECT_EQ(s->Hint(), "Image 5");
}

// A disabled control is drawn in paler ink than the same control enabled, in
// the form's font and in a font colour of its own alike.
TEST_F(ControlsTest, DisabledControlsLookDisabled) {
  // The form's font is set before the controls are made; only the red box has a font colour of its
  // own.
  form->Font().SetName("Times New Roman");
  form->Font().SetStyle(fsBold);
  auto *combo = new TComboBox(form, "ComboBox1");
  combo->Items().Add("orc swamp");
  combo->SetItemIndex(0);
  auto *edit = new TEdit(form, "Edit1");
  edit->SetText("winter");
  auto *box = new TCheckBox(form, "CheckBox1");
  box->SetCaption("Target air");
  auto *list = new TListBox(form, "ListBox1");
  list->Items().AddStrings({"footman", "grunt"});
  auto *button = new TButton(form, "Button1");
  button->SetCaption("Map info");
  auto *label = new TLabel(form, "Label1");
  label->SetCaption("Unused (13)");
  auto *red = new TCheckBox(form, "CheckBox2");
  red->SetCaption("Unused (13)");
  red->Font().SetColor(clRed);
  int top = 0;
  for (TControl *c :
       std::initializer_list<TControl *>{combo, edit, box, list, button, label, red}) {
    // Each control goes below the last with a 4-pixel gap, so no two overlap when measured.
    c->SetTop(top);
    top += c->Height() + 4;
    const int enabled = user.Ink(c);
    c->SetEnabled(false);
    // The disabled reading must exceed the enabled one by more than 60; the failure message names
    // the control and its enabled reading.
    EXPECT_GT(user.Ink(c), enabled + 60) << c->Name() << " enabled ink " << enabled;
  }
}

} // namespace
