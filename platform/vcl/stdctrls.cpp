/*
 * Standard controls (label, edit, memo, button, check box, combo box, list box, scroll bar, group
 * box) built on Qt widgets, each kept in widget_. Changes made by code go to the widget with its
 * signals blocked, so only the user's changes come back through widget signals, which run OnChange
 * or OnClick through SafeCall. Text crosses into Qt as Latin-1 game text, and what the user puts
 * in is fitted to Latin-1 and to the maximum length before it lands: the EditFit validator does
 * this for an edit, and InsertUserText and TypeText do it for a memo. Characters and keys that the
 * form passes on arrive through DoDefaultChar and DoDefaultKey. The edit's last_ and the memo's
 * shown_ mirror the text, so OnChange runs only when the text really changed.
 */
#include "platform/vcl/stdctrls.h"

#include <algorithm>
#include <cctype>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include "platform/vcl/focus_frame_private.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/key_private.h"
#include "platform/vcl/qt_private.h"
#include "platform/vcl/text_view_private.h"

namespace vcl {

using detail::FromQ;
using detail::ToQ;

namespace {

// The cast makes bytes 128 to 255 count as printable Latin-1 characters even where char is signed;
// control codes below 32 and DEL are not printable.
bool Printable(char ch) {
  return static_cast<unsigned char>(ch) >= 32 && ch != 127;
}

// Characters of the editing keys (select all, copy, paste, cut, redo, undo,
// Esc): the key itself does the work.
bool EditingKeyChar(char ch) {
  // TypeText skips these characters instead of inserting them as control codes.
  return ch == 1 || ch == 3 || ch == 22 || ch == 24 || ch == 25 || ch == 26 || ch == 27;
}

// After the user turned `before` into `text` (cursor just after the part put
// in), that part becomes game text and is cut so that the whole stays within
// maxLength (0: no limit). Returns true when anything was left out.
bool FitInsertion(const QString &before, QString &text, int &cursor, int maxLength) {
  // Example: before "abc", text "abXYc", cursor 4, maxLength 4: tail 1 ("c"), head 2 ("ab"), added
  // "XY", room 4-3 = 1, so text becomes "abXc", cursor 3, and the result is true.
  const qsizetype n = text.size(), m = before.size(), common = std::min(n, m);
  // What follows the cursor was there before; else the longest common end.
  qsizetype tail = std::clamp<qsizetype>(n - cursor, 0, common);
  // When the cursor is not just after the insertion, the text behind it did not come from before,
  // so the tail is measured again as the longest shared end.
  if (QStringView(text).right(tail) != QStringView(before).right(tail)) {
    tail = 0;
    while (tail < common && text[n - 1 - tail] == before[m - 1 - tail])
      ++tail;
  }
  qsizetype head = 0;
  // Limiting head to common - tail keeps head and tail from overlapping. For before "aa" and text
  // "aaa", head is 2, tail is 0, and the added part is one "a".
  while (head < common - tail && text[head] == before[head])
    ++head;
  const QString added = text.mid(head, n - head - tail);
  bool lost = false;
  QString fitted = detail::ToLatin1Text(added, &lost);
  if (maxLength > 0) {
    const qsizetype room = std::max<qsizetype>(0, maxLength - (head + tail));
    if (fitted.size() > room) {
      fitted.truncate(room);
      lost = true;
    }
  }
  // When nothing was converted or cut, text and cursor stay exactly as the widget set them.
  if (fitted != added) {
    text = text.left(head) + fitted + text.right(tail);
    cursor = static_cast<int>(head + fitted.size());
  }
  return lost;
}

// The validator of an edit: it fits every change the user makes.
class EditFit : public QValidator {
public:
  EditFit(const TEdit *edit, QObject *parent) : QValidator(parent), edit_(edit) {}
  // The text is fitted in place rather than rejected, so every change the user makes is accepted
  // in its fitted form.
  State validate(QString &text, int &cursor) const override {
    edit_->FitUserText(text, cursor);
    return Acceptable;
  }

private:
  const TEdit *edit_;
};

// The memo's widget: pasted and dropped text goes through the memo.
class MemoWidget : public detail::FocusFramed<QPlainTextEdit> {
public:
  MemoWidget(TMemo *memo, QWidget *parent) : FocusFramed<QPlainTextEdit>(parent), memo_(memo) {}

protected:
  // Text without a text form is ignored; text is fitted by the memo rather than inserted as Qt
  // would.
  void insertFromMimeData(const QMimeData *source) override {
    if (source && source->hasText())
      memo_->InsertUserText(source->text());
  }

private:
  TMemo *memo_;
};

// Index of the next entry after `from` (wrapping) whose text starts with ch.
int FindByFirstChar(const TStrings &items, int from, char ch) {
  // Returns -1 at once when there are no entries, because the loop does not run.
  const int n = items.Count();
  for (int k = 1; k <= n; ++k) {
    // From -1 (nothing chosen), k=1 gives index 0, so the search starts at the first entry. The
    // entry at `from` is checked last, so pressing the same letter again cycles through the
    // entries that match it.
    const int i = (from + k + n) % n;
    const std::string s = items.Get(i);
    if (!s.empty() && std::tolower(static_cast<unsigned char>(s[0])) ==
                          std::tolower(static_cast<unsigned char>(ch)))
      return i;
  }
  return -1;
}

// A TStrings view of a combo box's entries. Every change blocks the combo's signals, so edits made
// by code never reach the control's handlers.
class ComboItems : public TStrings {
public:
  explicit ComboItems(QComboBox *c) : c_(c) {}
  int Count() const override { return c_->count(); }
  std::string Get(int i) const override {
    CheckIndex(i, Count());
    return FromQ(c_->itemText(i));
  }
  void Put(int i, const std::string &s) override {
    CheckIndex(i, Count());
    const QSignalBlocker b(c_);
    c_->setItemText(i, ToQ(s));
  }
  void Insert(int i, const std::string &s) override {
    CheckIndex(i, Count() + 1);
    const QSignalBlocker b(c_);
    const int cur = c_->currentIndex();
    c_->insertItem(i, ToQ(s));
    // The chosen entry stays chosen: inserting at or before it shifts it, so with current 2,
    // inserting at 1 makes it 3. Nothing chosen stays -1, whatever Qt made current.
    c_->setCurrentIndex(cur < 0 ? -1 : (i <= cur ? cur + 1 : cur));
  }
  void Delete(int i) override {
    CheckIndex(i, Count());
    const QSignalBlocker b(c_);
    const int cur = c_->currentIndex();
    c_->removeItem(i);
    // Deleting the chosen entry leaves nothing chosen. Deleting one before it shifts it down, so
    // with current 3, deleting 1 makes it 2.
    c_->setCurrentIndex(cur == i ? -1 : (i < cur ? cur - 1 : cur));
  }
  void Clear() override {
    const QSignalBlocker b(c_);
    c_->clear();
  }

private:
  QComboBox *c_;
};

// A TStrings view of a list box's rows, changed with the list's signals blocked.
class ListItems : public TStrings {
public:
  explicit ListItems(QListWidget *l) : l_(l) {}
  int Count() const override { return l_->count(); }
  std::string Get(int i) const override {
    CheckIndex(i, Count());
    return FromQ(l_->item(i)->text());
  }
  void Put(int i, const std::string &s) override {
    CheckIndex(i, Count());
    const QSignalBlocker b(l_);
    l_->item(i)->setText(ToQ(s));
  }
  void Insert(int i, const std::string &s) override {
    CheckIndex(i, Count() + 1);
    const QSignalBlocker b(l_);
    l_->insertItem(i, ToQ(s));
  }
  void Delete(int i) override {
    CheckIndex(i, Count());
    const QSignalBlocker b(l_);
    const bool wasSelected = l_->item(i)->isSelected();
    delete l_->takeItem(i);
    if (wasSelected) { // Qt would move the selection to a neighbour
      l_->clearSelection();
      l_->setCurrentRow(-1);
    }
  }
  void Clear() override {
    const QSignalBlocker b(l_);
    l_->clear();
  }

private:
  QListWidget *l_;
};

// The entries of a list box are as high as its font needs, or exactly
// ItemHeight pixels once the program sets it.
class RowHeight : public QStyledItemDelegate {
public:
  // The height is read through a pointer to the list box's field, so a new ItemHeight takes effect
  // at the next layout without touching the delegate. Only the height is overridden; the width
  // stays the delegate's own.
  RowHeight(const int *height, QObject *parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const QSize own = QStyledItemDelegate::sizeHint(option, index);
    return *height_ > 0 ? QSize(own.width(), *height_) : own;
  }

private:
  const int *height_;
};

// The list box's widget: the user cannot empty its single selection, and a
// press of the mouse reports where the selection ended when it is released.
class ListWidget : public detail::FocusFramed<QListWidget> {
public:
  ListWidget(TListBox *box, QWidget *parent) : FocusFramed<QListWidget>(parent), box_(box) {}

  // A press on empty space changes nothing. A deselect or toggle (such as a Ctrl-click) is ignored
  // on the selected entry and on any other entry selects it alone, so the single selection can
  // never become empty.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event) const override {
    const auto command = QListWidget::selectionCommand(index, event);
    if (!index.isValid())
      return QItemSelectionModel::NoUpdate;
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
      return selectionModel()->isSelected(index)
                 ? QItemSelectionModel::NoUpdate
                 : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
  }

  // Selection changes while a mouse button is down count as one move.
  bool Tracking() const { return tracking_; }
  // Only records the move; the report waits for the release of the button.
  void SelectionMoved() { moved_ = true; }

protected:
  // Qt makes the first entry current when the list gets the focus; while none is selected, no
  // entry may look chosen.
  void focusInEvent(QFocusEvent *e) override {
    QListWidget::focusInEvent(e);
    if (selectedItems().isEmpty())
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  void mousePressEvent(QMouseEvent *e) override {
    StartTracking(e);
    QListWidget::mousePressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent *e) override {
    StartTracking(e);
    secondClick_ = true;
    QListWidget::mouseDoubleClickEvent(e);
  }
  // A press reports once, on release: when the selection moved while the button was down, or when
  // a single click landed on the entry already selected. The second click of a double click is not
  // reported again. Other buttons neither start nor end tracking.
  void mouseReleaseEvent(QMouseEvent *e) override {
    QListWidget::mouseReleaseEvent(e);
    if (!tracking_ || e->button() != Qt::LeftButton)
      return;
    tracking_ = false;
    const QListWidgetItem *over = itemAt(e->position().toPoint());
    const bool clickOnSelected = !secondClick_ && over && over->isSelected();
    if (moved_ || clickOnSelected)
      box_->SelectionChangedByUser();
  }

private:
  // Only the left button starts tracking, and each press clears what the previous one recorded.
  void StartTracking(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
      return;
    tracking_ = true;
    moved_ = false;
    secondClick_ = false;
  }
  TListBox *box_;
  bool tracking_ = false;
  bool moved_ = false;
  bool secondClick_ = false;
};

// The wheel moves a drop-down list or a scroll bar only while the control has
// the keyboard focus; over one without it the wheel goes on to the parent, so
// that scrolling past the control changes nothing.
class WheelNeedsFocus : public QObject {
public:
  // The filter is parented to the widget, so it is deleted with it. StrongFocus lets tabbing and
  // clicking give focus, but not the wheel.
  explicit WheelNeedsFocus(TWinControl *control) : QObject(control->Widget()), control_(control) {
    control->Widget()->setFocusPolicy(Qt::StrongFocus); // the wheel gives no focus
    control->Widget()->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *ev) override {
    if (ev->type() != QEvent::Wheel || HasKeyboard())
      return false;
    // Returning true keeps the wheel event from the widget, while ignore() leaves it unaccepted,
    // so Qt passes it on to the parent widget.
    ev->ignore();
    return true;
  }

private:
  bool HasKeyboard() const {
    const TForm *form = control_->Form();
    // The control counts as holding the keyboard only when the application and its form are both
    // active and this control has the focus.
    return Application && Application->Active() && form && form->Active() && control_->Focused();
  }
  TWinControl *control_;
};

} // namespace

// ---- TLabel -------------------------------------------------------------------

TLabel::TLabel(TWinControl *parent, const std::string &name)
    : TControl(nullptr, parent, name, new QLabel(ParentWidget(parent))) {
  auto *l = static_cast<QLabel *>(widget_);
  // Plain text, so a caption is shown as it is and never read as rich text.
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The filter gives the label mouse input only; the label has no children to re-align.
  detail::InstallControlFilter(this, widget_, true, false);
}

void TLabel::SetCaption(const std::string &c) {
  TControl::SetCaption(c);
  // The widget shows the caption without its "&" marks, and Fit resizes the label to the new text.
  static_cast<QLabel *>(widget_)->setText(detail::StripAccel(c));
  Fit();
}

void TLabel::SetColor(TColor c) {
  TControl::SetColor(c);
  // A label given its own colour stops counting as transparent.
  transparent_ = false;
}

void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Qt::Alignment q = Qt::AlignTop;
  // The vertical alignment is always top; only the horizontal part follows the property.
  q |= a == TAlignment::taCenter         ? Qt::AlignHCenter
       : a == TAlignment::taRightJustify ? Qt::AlignRight
                                         : Qt::AlignLeft;
  static_cast<QLabel *>(widget_)->setAlignment(q);
}

void TLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  Fit();
}

void TLabel::SetWordWrap(bool v) {
  wordWrap_ = v;
  static_cast<QLabel *>(widget_)->setWordWrap(v);
}

void TLabel::SetTransparent(bool v) {
  transparent_ = v;
  widget_->setAutoFillBackground(!v);
}

void TLabel::ApplyFont() {
  TControl::ApplyFont();
  Fit();
}

void TLabel::Fit() {
  // The label is sized to its text only with AutoSize on and WordWrap off; a wrapping label keeps
  // the size the program gave it.
  if (autoSize_ && !wordWrap_)
    widget_->resize(widget_->sizeHint());
}

// ---- TEdit --------------------------------------------------------------------

TEdit::TEdit(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new QLineEdit(ParentWidget(parent))) {
  auto *e = static_cast<QLineEdit *>(widget_);
  e->setMaxLength(32767);
  // Every user change passes through FitUserText before it takes effect.
  e->setValidator(new EditFit(this, e));
  QObject::connect(e, &QLineEdit::textChanged, [this] { TextChangedByWidget(); });
  SetBounds(0, 0, 121, 21);
}

std::string TEdit::Text() const {
  return FromQ(static_cast<QLineEdit *>(widget_)->text());
}

void TEdit::SetText(const std::string &t) {
  // Setting the same text changes nothing and does not run OnChange.
  if (t == Text())
    return;
  {
    const QSignalBlocker b(widget_);
    // The validator may run for text set by code; this flag makes FitUserText leave such text as
    // given, without fitting it to MaxLength.
    settingText_ = true;
    static_cast<QLineEdit *>(widget_)->setText(ToQ(t));
    settingText_ = false;
  }
  // last_ is read back from the widget, so it holds the text as it went through the Latin-1
  // conversion.
  last_ = Text();
  SafeCall(OnChange, this);
}

void TEdit::FitUserText(QString &text, int &cursor) const {
  // The user's change is fitted against last_, the text before it, and the computer beeps when
  // anything was left out.
  if (!settingText_ && FitInsertion(ToQ(last_), text, cursor, maxLength_))
    QApplication::beep();
}

void TEdit::TextChangedByWidget() {
  const std::string t = Text();
  // The widget may report a change that leaves the text equal to last_ (for example, input the
  // fitting removed), and no OnChange runs for it.
  if (t == last_)
    return;
  last_ = t;
  SafeCall(OnChange, this);
}

bool TEdit::ReadOnly() const {
  return static_cast<QLineEdit *>(widget_)->isReadOnly();
}
void TEdit::SetReadOnly(bool v) {
  static_cast<QLineEdit *>(widget_)->setReadOnly(v);
}

int TEdit::SelStart() const {
  auto *e = static_cast<QLineEdit *>(widget_);
  // Without a selection, the start is the cursor position.
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void TEdit::SetSelStart(int pos) {
  static_cast<QLineEdit *>(widget_)->setCursorPosition(pos);
}
int TEdit::SelLength() const {
  return static_cast<int>(static_cast<QLineEdit *>(widget_)->selectedText().size());
}
void TEdit::SetSelLength(int n) {
  // The selection starts at the current SelStart and runs n characters from there.
  static_cast<QLineEdit *>(widget_)->setSelection(SelStart(), n);
}
void TEdit::SelectAll() {
  static_cast<QLineEdit *>(widget_)->selectAll();
}

void TEdit::DoDefaultChar(char ch) {
  auto *e = static_cast<QLineEdit *>(widget_);
  if (e->isReadOnly())
    return;
  // Backspace works even though it is not printable; other control characters are dropped.
  if (ch == '\b') {
    e->backspace();
    return;
  }
  if (!Printable(ch))
    return;
  // The selection will be replaced, so it does not count. Example: maxLength 5, text "abcde" with
  // "cd" selected gives len 3, so the character goes in.
  const int len = static_cast<int>(e->text().size()) - SelLength();
  if (maxLength_ > 0 && len >= maxLength_) {
    QApplication::beep();
    return;
  }
  // The byte becomes the Latin-1 character of the same value. insert() also passes through the
  // validator.
  e->insert(QString(QChar(static_cast<unsigned char>(ch))));
}

// ---- TMemo ----------------------------------------------------------------------

TMemo::TMemo(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new MemoWidget(this, ParentWidget(parent))) {
  auto *m = static_cast<QPlainTextEdit *>(widget_);
  // Tab moves the focus rather than inserting a tab character.
  m->setTabChangesFocus(true);
  lines_ = std::make_unique<detail::TextLines>(
      m->document(), [this] { return Text(); }, [this](const std::string &t) { SetText(t); });
  // shown_ mirrors the document's text with LF breaks; ContentsChanged keeps it current so that
  // only real changes set changed_.
  shown_ = std::make_unique<QString>();
  QObject::connect(
      m->document(), &QTextDocument::contentsChange,
      [this](int pos, int removed, int added) { ContentsChanged(pos, removed, added); });
  // contentsChange updates shown_ and changed_ first, and textChanged then runs OnChange at most
  // once for the change.
  QObject::connect(m, &QPlainTextEdit::textChanged, [this] { TextChangedByWidget(); });
  SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() = default;

TStrings &TMemo::Lines() {
  return *lines_;
}

std::string TMemo::Text() const {
  return detail::CrLfText(static_cast<QPlainTextEdit *>(widget_)->document());
}

void TMemo::SetText(const std::string &t) {
  const QString lines = detail::ToQLines(t);
  auto *m = static_cast<QPlainTextEdit *>(widget_);
  // Text equal to what the document shows changes nothing and does not run OnChange.
  if (lines == detail::DocumentLines(m->document()))
    return;
  {
    const QSignalBlocker b(widget_);
    m->setPlainText(lines);
  }
  *shown_ = detail::DocumentLines(m->document());
  changed_ = false;
  SafeCall(OnChange, this);
}

int TMemo::LineSplits() const {
  return lines_->Splits();
}

// Example: shown_ "abc", the user types "X" at 1, giving position 1, removed 0, added 1 and length
// 4. Since 3-0+1 = 4, the inserted part "X" differs from the empty old part, changed_ is set, and
// shown_ becomes "aXbc".
void TMemo::ContentsChanged(int position, int removed, int added) {
  auto *m = static_cast<QPlainTextEdit *>(widget_);
  QString &last = *shown_;
  // Qt counts the document's closing paragraph mark in some changes; it is
  // not part of the text.
  const int length = m->document()->characterCount() - 1;
  const int oldCount = static_cast<int>(last.size());
  const int gone = std::clamp(removed, 0, std::max(0, oldCount - position));
  const int come = std::clamp(added, 0, std::max(0, length - position));
  // When the reported counts do not add up with the mirror, shown_ is rebuilt from the whole
  // document, and a change is recorded only if the text differs.
  if (position < 0 || position > oldCount || oldCount - gone + come != length) {
    QString whole = detail::DocumentLines(m->document());
    changed_ = changed_ || whole != last;
    last = std::move(whole);
    return;
  }
  QTextCursor c(m->document());
  c.setPosition(position);
  c.setPosition(position + come, QTextCursor::KeepAnchor);
  QString now = c.selectedText();
  // selectedText() separates paragraphs with U+2029, which becomes LF here to match shown_.
  detail::LfBreaks(now);
  // A change that puts back the same characters, such as a change of format, does not count as an
  // edit.
  if (QStringView(last).mid(position, gone) != now)
    changed_ = true;
  last.replace(position, gone, now);
}

void TMemo::TextChangedByWidget() {
  // A textChanged without a real change to the text runs no OnChange.
  if (!changed_)
    return;
  changed_ = false;
  SafeCall(OnChange, this);
}

bool TMemo::ReadOnly() const {
  return static_cast<QPlainTextEdit *>(widget_)->isReadOnly();
}
void TMemo::SetReadOnly(bool v) {
  static_cast<QPlainTextEdit *>(widget_)->setReadOnly(v);
}

void TMemo::SetWordWrap(bool v) {
  wordWrap_ = v;
  static_cast<QPlainTextEdit *>(widget_)->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth
                                                            : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  detail::SetScrollBars(static_cast<QPlainTextEdit *>(widget_), s, Qt::ScrollBarAlwaysOn);
}

void TMemo::DoDefaultChar(char ch) {
  TypeText(std::string(1, ch));
}

// Example: shown_ "hello" with "ll" selected, maxLength 5, keys "XY\b": X takes the selection
// (length 3), Y fits (length 4), and \b takes Y back. One edit then removes "ll" and inserts "X",
// giving "heXo".
void TMemo::TypeText(const std::string &chars) {
  auto *m = static_cast<QPlainTextEdit *>(widget_);
  if (m->isReadOnly())
    return;
  QTextCursor c = m->textCursor();
  // What the keys do, gathered first: the selection goes at the first key
  // that edits, backspaces past what was typed erase characters in front of
  // it, and the typed text follows.
  const qsizetype selected = c.selectedText().size();
  // A selection is gone only when some key consumed it; with no selection, there is nothing to
  // take.
  bool selectionGone = !c.hasSelection();
  int erased = 0;
  QString typed;
  bool lost = false;
  for (const char ch : chars) {
    if (ch == 0 || EditingKeyChar(ch))
      continue;
    // Backspace first takes back a typed character, then deletes the selection, and then erases
    // characters before the cursor, at most as many as stand before the selection start.
    if (ch == '\b') {
      if (!typed.isEmpty())
        typed.chop(1);
      else if (!selectionGone)
        selectionGone = true;
      else if (erased < c.selectionStart())
        ++erased;
      continue;
    }
    const qsizetype length =
        shown_->size() - (selectionGone ? selected : 0) - erased + typed.size();
    // While the selection is still there, the first typed character will replace it, so its
    // characters do not count toward the limit.
    if (maxLength_ > 0 && length - (selectionGone ? 0 : selected) >= maxLength_) {
      lost = true;
      continue;
    }
    selectionGone = true;
    // CR and LF both become the memo's single LF break.
    typed += ch == '\r' || ch == '\n' ? QChar(u'\n') : QChar(static_cast<unsigned char>(ch));
  }
  if (lost)
    QApplication::beep();
  const bool dropSelection = c.hasSelection() && selectionGone;
  if (!dropSelection && erased == 0 && typed.isEmpty())
    return;
  // One edit block, so the whole typed run is one undo step.
  c.beginEditBlock();
  if (dropSelection)
    c.removeSelectedText();
  if (erased > 0) {
    // Moves the cursor back by `erased` from where it stands while the anchor stays, selecting the
    // characters to erase.
    c.setPosition(c.position() - erased, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
  c.insertText(typed);
  c.endEditBlock();
  // The widget's own cursor has moved with the change. A shown memo brings
  // it into view; a hidden one lays its lines out only when it is shown.
  if (m->isVisible())
    m->setTextCursor(c);
}

void TMemo::InsertUserText(const QString &text) {
  auto *m = static_cast<QPlainTextEdit *>(widget_);
  if (m->isReadOnly())
    return;
  QTextCursor c = m->textCursor();
  bool lost = false;
  QString fitted = detail::ToLatin1Text(text, &lost);
  // CR LF is replaced before lone CR, so a CR LF pair becomes one LF, not two.
  fitted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  fitted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (maxLength_ > 0) {
    const qsizetype room =
        std::max<qsizetype>(0, maxLength_ - (shown_->size() - c.selectedText().size()));
    if (fitted.size() > room) {
      fitted.truncate(room);
      lost = true;
    }
  }
  if (lost)
    QApplication::beep();
  c.insertText(fitted);
  m->setTextCursor(c);
}

// ---- TButton ---------------------------------------------------------------------

TButton::TButton(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name,
                  new detail::FocusFramed<QPushButton>(ParentWidget(parent))) {
  auto *b = static_cast<QPushButton *>(widget_);
  // The button never becomes the default button through focus; Return reaches Click through
  // DoDefaultKey.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, [this] { Click(); });
  SetBounds(0, 0, 75, 25);
}

void TButton::SetCaption(const std::string &c) {
  TControl::SetCaption(c);
  static_cast<QPushButton *>(widget_)->setText(detail::ToQShown(c));
}

void TButton::Click() {
  // The form's BeforeCommand runs before OnClick.
  if (TForm *f = Form())
    f->RunBeforeCommand(this);
  SafeCall(OnClick, this);
}

bool TButton::DoDefaultKey(Word key, TShiftState shift) {
  if (key == VK_RETURN) {
    Click();
    return true;
  }
  // Space is reported as used here, and DoDefaultChar clicks on its character, so one press clicks
  // once.
  if (key == VK_SPACE)
    return true;
  return TWinControl::DoDefaultKey(key, shift);
}

void TButton::DoDefaultChar(char ch) {
  if (ch == ' ')
    Click();
}

// ---- TCheckBox ---------------------------------------------------------------------

TCheckBox::TCheckBox(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new QCheckBox(ParentWidget(parent))) {
  // A toggle to the state already held is skipped, so OnClick runs once for each real change by
  // the user.
  QObject::connect(static_cast<QCheckBox *>(widget_), &QCheckBox::toggled, [this](bool on) {
    if (on == checked_)
      return;
    checked_ = on;
    SafeCall(OnClick, this);
  });
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetCaption(const std::string &c) {
  TControl::SetCaption(c);
  static_cast<QCheckBox *>(widget_)->setText(detail::ToQShown(c));
}

void TCheckBox::SetChecked(bool v) {
  if (v == checked_)
    return;
  // checked_ is set before the widget changes, with signals blocked, so the toggled handler does
  // not run OnClick a second time. Changes made by code run OnClick too.
  checked_ = v;
  {
    const QSignalBlocker b(widget_);
    static_cast<QCheckBox *>(widget_)->setChecked(v);
  }
  SafeCall(OnClick, this);
}

void TCheckBox::Click() {
  SetChecked(!checked_);
}

bool TCheckBox::DoDefaultKey(Word key, TShiftState shift) {
  // Space is reported as used, and its character toggles the box through DoDefaultChar.
  if (key == VK_SPACE)
    return true;
  return TWinControl::DoDefaultKey(key, shift);
}

void TCheckBox::DoDefaultChar(char ch) {
  if (ch == ' ')
    Click();
}

// ---- TComboBox ------------------------------------------------------------------------

TComboBox::TComboBox(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new detail::FocusFramed<QComboBox>(ParentWidget(parent))) {
  auto *c = static_cast<QComboBox *>(widget_);
  // Not editable, so Text is always the chosen entry's text.
  c->setEditable(false);
  c->setMaxVisibleItems(dropDownCount_);
  items_ = std::make_unique<ComboItems>(c);
  // Owned by the widget; nothing else keeps the pointer.
  new WheelNeedsFocus(this);
  // activated comes only from the user's choices, and runs OnClick and then OnChange.
  QObject::connect(c, &QComboBox::activated, [this](int) {
    SafeCall(OnClick, this);
    SafeCall(OnChange, this);
  });
  SetBounds(0, 0, 145, 21);
}

TComboBox::~TComboBox() = default;

TStrings &TComboBox::Items() {
  return *items_;
}
int TComboBox::ItemIndex() const {
  return static_cast<QComboBox *>(widget_)->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
  auto *c = static_cast<QComboBox *>(widget_);
  const QSignalBlocker b(c);
  // An index out of range leaves nothing chosen.
  c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

std::string TComboBox::Text() const {
  const int i = ItemIndex();
  return i < 0 ? std::string() : items_->Get(i);
}

void TComboBox::SetDropDownCount(int n) {
  dropDownCount_ = n;
  static_cast<QComboBox *>(widget_)->setMaxVisibleItems(n);
}

void TComboBox::UserSelect(int index) {
  // Out-of-range indexes are ignored. Otherwise it chooses the entry and runs OnClick and
  // OnChange, as a choice in the drop-down list does.
  if (index < 0 || index >= items_->Count())
    return;
  SetItemIndex(index);
  SafeCall(OnClick, this);
  SafeCall(OnChange, this);
}

void TComboBox::DoDefaultChar(char ch) {
  if (!Printable(ch) || items_->Count() == 0)
    return;
  // The search starts after the chosen entry and is case-insensitive. Nothing happens when the
  // only match is the entry already chosen.
  const int i = FindByFirstChar(*items_, ItemIndex(), ch);
  if (i >= 0 && i != ItemIndex())
    UserSelect(i);
}

// ---- TListBox ----------------------------------------------------------------------------

TListBox::TListBox(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new ListWidget(this, ParentWidget(parent))) {
  auto *l = static_cast<ListWidget *>(widget_);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  // Scrolling per item makes the vertical scroll bar's value an entry index, which TopIndex relies
  // on.
  l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // All rows share one height, the one the RowHeight delegate gives.
  l->setUniformItemSizes(true);
  l->setItemDelegate(new RowHeight(&itemHeight_, l));
  items_ = std::make_unique<ListItems>(l);
  // Changes from code happen with the widget's signals blocked.
  QObject::connect(l, &QListWidget::itemSelectionChanged, [this, l] {
    // During a mouse press, changes are only recorded and reported on release; other changes, such
    // as those from keys, are reported at once.
    if (l->Tracking())
      l->SelectionMoved();
    else
      SelectionChangedByUser();
  });
  QObject::connect(l, &QListWidget::doubleClicked, [this] { SafeCall(OnDblClick, this); });
  SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() = default;

TStrings &TListBox::Items() {
  return *items_;
}

int TListBox::ItemIndex() const {
  auto *l = static_cast<QListWidget *>(widget_);
  const auto sel = l->selectedItems();
  // The row of the selected entry, or -1 when none is selected.
  return sel.isEmpty() ? -1 : l->row(sel.first());
}

void TListBox::SetItemIndex(int index) {
  auto *l = static_cast<QListWidget *>(widget_);
  const QSignalBlocker b(l);
  if (index >= 0 && index < l->count()) {
    // ClearAndSelect moves the current row and the single selection together.
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    l->clearSelection();
    l->setCurrentRow(-1);
  }
}

bool TListBox::Selected(int index) const {
  auto *l = static_cast<QListWidget *>(widget_);
  return index >= 0 && index < l->count() && l->item(index)->isSelected();
}

int TListBox::TopIndex() const {
  auto *l = static_cast<QListWidget *>(widget_);
  // The layout is brought up to date first, so the scroll range matches entries added since the
  // last paint.
  l->doItemsLayout();
  return l->count() == 0 ? 0 : l->verticalScrollBar()->value();
}

void TListBox::SetTopIndex(int index) {
  auto *l = static_cast<QListWidget *>(widget_);
  l->doItemsLayout();
  l->verticalScrollBar()->setValue(index);
}

int TListBox::ItemHeight() const {
  if (itemHeight_ > 0)
    return itemHeight_;
  auto *l = static_cast<QListWidget *>(widget_);
  // With no ItemHeight set, the delegate is asked for the height of a row with the text "Ag" in
  // the list's font: the height rows would have.
  QStyleOptionViewItem option;
  option.initFrom(l);
  option.font = l->font();
  option.text = QStringLiteral("Ag");
  option.features = QStyleOptionViewItem::HasDisplay;
  return l->itemDelegate()->sizeHint(option, QModelIndex()).height();
}

void TListBox::SetItemHeight(int h) {
  itemHeight_ = h;
  auto *l = static_cast<QListWidget *>(widget_);
  l->doItemsLayout(); // forgets the row height it had, and places the rows again
}

void TListBox::UserSelect(int index) {
  if (index < 0 || index >= items_->Count())
    return;
  SetItemIndex(index);
  SafeCall(OnClick, this);
}

void TListBox::SelectionChangedByUser() {
  // OnClick runs only while an entry is selected.
  if (ItemIndex() >= 0)
    SafeCall(OnClick, this);
}

bool TListBox::DoDefaultKey(Word key, TShiftState shift) {
  // Space selects nothing in a single-selection list (Qt would search for an
  // empty text, which moves to the next entry).
  if (key != VK_SPACE)
    TWinControl::DoDefaultKey(key, shift); // a move runs OnClick through the widget
  // The list box always reports the key as used, whether or not it moved the selection.
  return true;
}

void TListBox::DoDefaultChar(char ch) {
  if (!Printable(ch) || items_->Count() == 0)
    return;
  const int i = FindByFirstChar(*items_, ItemIndex(), ch);
  if (i >= 0 && i != ItemIndex())
    UserSelect(i);
}

// ---- TScrollBar ---------------------------------------------------------------------------

TScrollBar::TScrollBar(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name,
                  new detail::FocusFramed<QScrollBar>(Qt::Horizontal, ParentWidget(parent))) {
  auto *s = static_cast<QScrollBar *>(widget_);
  new WheelNeedsFocus(this);
  // When actionTriggered comes, sliderPosition already holds the position the action leads to.
  // Actions not listed, such as dragging the thumb, count as scTrack.
  QObject::connect(s, &QScrollBar::actionTriggered, [this, s](int action) {
    TScrollCode code = TScrollCode::scTrack;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = TScrollCode::scLineDown;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      code = TScrollCode::scLineUp;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = TScrollCode::scPageDown;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = TScrollCode::scPageUp;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = TScrollCode::scTop;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = TScrollCode::scBottom;
      break;
    default:
      break;
    }
    UserScroll(code, s->sliderPosition());
  });
  QObject::connect(s, &QScrollBar::valueChanged, [this](int v) {
    // After UserScroll, Sync has already put the value into position_, so this passes on only
    // values position_ does not already hold.
    if (v == position_)
      return;
    const int old = position_;
    position_ = v;
    PositionChanged(old);
  });
  Sync();
  SetBounds(0, 0, 121, 16);
}

void TScrollBar::Sync() {
  auto *s = static_cast<QScrollBar *>(widget_);
  // Signals are blocked, so Sync never comes back through the valueChanged handler.
  const QSignalBlocker b(s);
  s->setOrientation(kind_ == TScrollBarKind::sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  s->setRange(min_, max_);
  s->setSingleStep(smallChange_);
  s->setPageStep(largeChange_);
  s->setValue(position_);
  // The slider position is set as well, since it can differ from the value while the thumb is
  // dragged.
  s->setSliderPosition(position_);
}

void TScrollBar::PositionChanged(int old) {
  if (position_ != old)
    SafeCall(OnChange, this);
}

void TScrollBar::SetKind(TScrollBarKind k) {
  kind_ = k;
  Sync();
}

void TScrollBar::SetParams(int position, int min, int max) {
  // The check comes before any change, so a rejected call leaves the scroll bar as it was.
  if (max < min)
    throw EInvalidOperation("Scroll bar property out of range");
  min_ = min;
  max_ = max;
  const int old = position_;
  // Example: position 50 in range 0 to 20 becomes 20.
  position_ = std::clamp(position, min_, max_);
  Sync();
  PositionChanged(old);
}

void TScrollBar::SetMin(int v) {
  // A minimum above the maximum raises the maximum with it: SetMin(30) with max 20 gives the range
  // 30 to 30.
  SetParams(position_, v, std::max(v, max_));
}
void TScrollBar::SetMax(int v) {
  // A maximum below the minimum lowers the minimum with it.
  SetParams(position_, std::min(min_, v), v);
}
void TScrollBar::SetPosition(int v) {
  SetParams(v, min_, max_);
}

void TScrollBar::SetLargeChange(int v) {
  largeChange_ = v;
  Sync();
}

void TScrollBar::UserScroll(TScrollCode code, int pos) {
  const int old = position_;
  // The widget shows the clamped position before OnScroll runs, and OnScroll may change p. Its
  // answer is clamped again, and OnChange compares the final position with the one from before the
  // scroll.
  position_ = std::clamp(pos, min_, max_);
  Sync();
  int p = position_;
  SafeCall(OnScroll, this, code, p);
  p = std::clamp(p, min_, max_);
  if (p != position_) {
    position_ = p;
    Sync();
  }
  PositionChanged(old);
}

bool TScrollBar::DoDefaultKey(Word key, TShiftState) {
  // The arrow keys move by SmallChange and Page Up and Page Down by LargeChange, with UserScroll
  // clamping the result. Keys not listed are reported as unused.
  switch (key) {
  case VK_LEFT:
  case VK_UP:
    UserScroll(TScrollCode::scLineUp, position_ - smallChange_);
    return true;
  case VK_RIGHT:
  case VK_DOWN:
    UserScroll(TScrollCode::scLineDown, position_ + smallChange_);
    return true;
  case VK_PRIOR:
    UserScroll(TScrollCode::scPageUp, position_ - largeChange_);
    return true;
  case VK_NEXT:
    UserScroll(TScrollCode::scPageDown, position_ + largeChange_);
    return true;
  case VK_HOME:
    UserScroll(TScrollCode::scTop, min_);
    return true;
  case VK_END:
    UserScroll(TScrollCode::scBottom, max_);
    return true;
  default:
    return false;
  }
}

// ---- TGroupBox ----------------------------------------------------------------------------

TGroupBox::TGroupBox(TWinControl *parent, const std::string &name)
    : TWinControl(nullptr, parent, name, new QGroupBox(ParentWidget(parent))) {
  // No mouse handling; the filter only re-aligns the children when the box changes size.
  detail::InstallControlFilter(this, widget_, false, true);
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::SetCaption(const std::string &c) {
  TControl::SetCaption(c);
  // The title may hold a file name, so it is shown in the file system's encoding where the bytes
  // are valid there.
  static_cast<QGroupBox *>(widget_)->setTitle(detail::ToQShown(c));
}

} // namespace vcl
