// What typing, pasting and dropping put into edits and memos.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <chrono>

#include "platform/vcl/testing/scripted_user.h"

using namespace vcl;

namespace {

class TypingTest : public vcl::testing::FormTest {
protected:
  TypingTest() {
    Application->CreateForm(form);
    edit = new TEdit(form, "Edit1");
    edit->SetBounds(8, 8, 100, 21);
    memo = new TMemo(form, "Memo1");
    memo->SetBounds(8, 40, 200, 100);
    form->Show();
  }
  static void Paste(TWinControl *c, const QString &text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(c->Widget(), Qt::Key_V, Qt::ControlModifier);
  }
  static void Drop(TWinControl *c, const QString &text, QPoint at) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c->Widget(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c->Widget(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c->Widget(), &drop);
  }
  static void TypeKeyText(TWinControl *c, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(c->Widget(), &press);
  }
  TForm *form = nullptr;
  TEdit *edit = nullptr;
  TMemo *memo = nullptr;
};

TEST_F(TypingTest, PastingAndDroppingObeyMaxLengthButTheProgramsTextDoesNot) {
  edit->SetMaxLength(4);
  int changes = 0;
  edit->OnChange = [&](TObject *) { ++changes; };
  Paste(edit, "12345678");
  EXPECT_EQ(edit->Text(), "1234");
  EXPECT_EQ(changes, 1);

  edit->SetText("9");
  edit->SetSelStart(0);
  Paste(edit, "12345678"); // as much as fits, at the cursor
  EXPECT_EQ(edit->Text(), "1239");

  edit->SetText("12");
  Drop(edit, "xyz", QPoint(95, 10));
  EXPECT_EQ(edit->Text(), "12xy");

  edit->SetText("65535"); // a value from the host shows whole
  EXPECT_EQ(edit->Text(), "65535");
  edit->SetSelStart(5);
  Paste(edit, "1");
  QTest::keyClick(edit->Widget(), Qt::Key_2);
  EXPECT_EQ(edit->Text(), "65535");
  QTest::keyClick(edit->Widget(), Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "6553");

  memo->SetMaxLength(3);
  Paste(memo, "abcde");
  EXPECT_EQ(memo->Text(), "abc");
}

TEST_F(TypingTest, CharactersOutsideLatin1BecomeTheirNearestGameText) {
  // Latin-1 itself; an accent Latin-1 lacks, or one it has; compatibility
  // forms and ligatures; typographic marks; nothing near: left out, never '?'.
  const std::pair<const char *, const char *> cases[] = {
      {"é", "\xE9"}, {"ő", "o"}, {"ǖ", "\xFC"}, {"…", "..."}, {"ﬁ", "fi"},
      {"’", "'"},    {"–", "-"}, {"Ж", ""},     {"Ж€", ""},   {"a\xE2\x80\x94z", "a-z"}};
  for (const auto &[typed, stored] : cases) {
    edit->SetText("");
    TypeKeyText(edit, QString::fromUtf8(typed));
    EXPECT_EQ(edit->Text(), stored) << typed;
  }
  // The same for pasted text and for text composed by an input method.
  edit->SetText("");
  Paste(edit, QString::fromUtf8("Жő…"));
  EXPECT_EQ(edit->Text(), "o...");
  QInputMethodEvent composed;
  composed.setCommitString(QString::fromUtf8("ű"));
  QCoreApplication::sendEvent(edit->Widget(), &composed);
  EXPECT_EQ(edit->Text(), "o...u");
  Paste(memo, QString::fromUtf8("Ж\r\nﬁ"));
  EXPECT_EQ(memo->Text(), "\r\nfi");
}

TEST_F(TypingTest, AMemoTakesEveryCharacterSentToIt) {
  for (char ch : std::string("\ta\x07\r\nb\x16\x1b"))
    memo->Perform(WM_CHAR, static_cast<unsigned char>(ch));
  // CR and LF each start a line; the editing keys' characters add nothing.
  EXPECT_EQ(memo->Text(), "\ta\x07\r\n\r\nb");
  // The Tab key moves the focus and types nothing.
  QTest::keyClick(memo->Widget(), Qt::Key_Tab);
  EXPECT_EQ(memo->Text(), "\ta\x07\r\n\r\nb");
}

TEST_F(TypingTest, SettingTheSameTextRunsNoChange) {
  int changes = 0;
  memo->OnChange = [&](TObject *) { ++changes; };
  for (const char *text : {"one\ntwo", "one\ntwo", "one\r\ntwo", "one\rtwo"})
    memo->SetText(text);
  EXPECT_EQ(changes, 1);
  memo->SetText("no\xA0"
                "break");
  memo->SetText("no\xA0"
                "break");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(memo->Text(), "no\xA0"
                          "break");
}

// A run of characters typed at once ends as the same characters typed one by one, in one
// change of the text.
TEST_F(TypingTest, TypedTextIsTheCharactersTypedOneAfterAnother) {
  const struct {
    int selStart, selEnd, maxLength;
    std::string chars, text;
  } cases[] = {
      {7, 7, 0, "xy\b\bz", "abc\r\ndefz"},
      {7, 7, 0, "\b\b\b\bq", "abcq"}, // the line break goes too
      {7, 7, 0, std::string("\x01\x1b\0k", 4), "abc\r\ndefk"},
      {7, 7, 0, "\r1\n2\t", "abc\r\ndef\r\n1\r\n2\t"},
      {4, 7, 0, "\bX", "abc\r\nX"},
      {4, 7, 0, "X\b\b", "abc"},
      {0, 0, 0, "\b\b", "abc\r\ndef"},
      {7, 7, 9, "12\b345", "abc\r\ndef13"},
      {4, 7, 7, "XYZ", "abc\r\nXYZ"},
  };
  auto *widget = qobject_cast<QPlainTextEdit *>(memo->Widget());
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    memo->SetMaxLength(c.maxLength);
    memo->SetText("abc\ndef");
    QTextCursor cursor = widget->textCursor();
    cursor.setPosition(c.selStart);
    cursor.setPosition(c.selEnd, QTextCursor::KeepAnchor);
    widget->setTextCursor(cursor);
    int changes = 0;
    memo->OnChange = [&](TObject *) { ++changes; };
    memo->TypeText(c.chars);
    EXPECT_EQ(memo->Text(), c.text);
    EXPECT_EQ(changes, memo->Text() == "abc\r\ndef" ? 0 : 1);
    memo->OnChange = nullptr;
  }

  // A hidden memo types at its cursor too, one run after the other.
  form->Hide();
  memo->SetMaxLength(0);
  memo->SetText("abc");
  QTextCursor cursor = widget->textCursor();
  cursor.setPosition(1);
  widget->setTextCursor(cursor);
  memo->TypeText("X\bYZ");
  memo->TypeText("W\n");
  EXPECT_EQ(memo->Text(), "aYZW\r\nbc");
  EXPECT_EQ(widget->textCursor().position(), 5);
}

TEST_F(TypingTest, EachTypedCharacterIsOneChangeAndALongTextStaysCheap) {
  int changes = 0;
  memo->OnChange = [&](TObject *) { ++changes; };
  memo->SetText("ab\ncd");
  changes = 0;
  // Typing over a selection with the same character changes nothing.
  QTest::keyClick(memo->Widget(), Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(memo->Widget(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClicks(memo->Widget(), "a");
  EXPECT_EQ(changes, 0);
  QTest::keyClicks(memo->Widget(), "x");
  QTest::keyClick(memo->Widget(), Qt::Key_Backspace);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(memo->Text(), "ab\r\ncd");

  // A reply of 64 KB typed a character at a time, as the finger client
  // does: the cost of a character must not grow with the text.
  memo->SetText("");
  changes = 0;
  const std::string line(63, 'x');
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) {
    for (char ch : line)
      memo->Perform(WM_CHAR, static_cast<unsigned char>(ch));
    memo->Perform(WM_CHAR, '\n');
  }
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(changes, 1000 * 64);
  EXPECT_EQ(memo->Lines().Count(), 1000);
  EXPECT_LT(spent, std::chrono::seconds(20));
}

} // namespace

// The scripted user's Retype selects the whole text with the mouse, also a text wider than the
// edit, shown from its start or scrolled to its end (the cursor there).
TEST_F(TypingTest, RetypeReplacesATextWiderThanTheEdit) {
  const std::string wide = "A caption far wider than the one hundred pixels of this edit box";
  auto *line = qobject_cast<QLineEdit *>(edit->Widget());
  ASSERT_NE(line, nullptr);
  for (const bool atEnd : {false, true}) {
    SCOPED_TRACE(atEnd ? "scrolled to the end" : "shown from the start");
    edit->SetText(wide);
    line->setCursorPosition(atEnd ? static_cast<int>(wide.size()) : 0);
    user.Retype(edit, "x");
    EXPECT_EQ(edit->Text(), "x");
  }
}
