// Standard controls: label, edit, memo, button, check box, drop-down list,
// list box, scroll bar, group box.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/controls.h"

class QString;

namespace vcl {

namespace detail {
class TextLines;
}

class TLabel : public TControl {
public:
  TLabel(TWinControl *parent, const std::string &name);
  void SetCaption(const std::string &c) override;
  void SetColor(TColor c) override; // also makes the label opaque
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

protected:
  void ApplyFont() override;

private:
  void Fit();
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = true;
};

// One-line edit box. OnChange runs whenever the text really changes, by
// typing or from code; SetText with the same text runs nothing. MaxLength
// (0: no limit) limits what the user types, pastes or drops, not the text
// set by the program.
class TEdit : public TWinControl {
public:
  TEdit(TWinControl *parent, const std::string &name);
  std::string Text() const;
  void SetText(const std::string &t);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n) { maxLength_ = n; }
  bool ReadOnly() const;
  void SetReadOnly(bool v);
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int n);
  void SelectAll();
  void Clear() { SetText({}); }

  TNotifyEvent OnChange;

  void DoDefaultChar(char ch) override;
  // Used by the layer: fits a change by the user (the whole new text, the
  // cursor after it) to MaxLength and to game text.
  void FitUserText(QString &text, int &cursor) const;

private:
  void TextChangedByWidget();
  int maxLength_ = 0;
  std::string last_;
  bool settingText_ = false;
};

// Multi-line edit box. Lines() changes the text directly; typing works as in
// TEdit, and a character typed or sent (WM_CHAR) goes in as it is, TAB and
// other control characters too, except: Backspace erases, CR and LF start a
// new line, and the characters of the editing keys (Ctrl+A, C, V, X, Y, Z,
// Esc) add nothing.
class TMemo : public TWinControl {
public:
  TMemo(TWinControl *parent, const std::string &name);
  ~TMemo() override;
  TStrings &Lines();
  std::string Text() const; // lines joined by CR LF
  void SetText(const std::string &t);
  bool ReadOnly() const;
  void SetReadOnly(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n) { maxLength_ = n; }
  void Clear() { SetText({}); }
  // How many times Lines() has split the text into lines: at most once after each change of
  // the text (for tests of what reading the lines costs).
  int LineSplits() const;

  TNotifyEvent OnChange;

  void DoDefaultChar(char ch) override;
  // Used by the layer: text pasted or dropped by the user, fitted to
  // MaxLength and to game text.
  void InsertUserText(const QString &text);
  // Types the characters one after another as DoDefaultChar types each
  // (a NUL types nothing, as with WM_CHAR), but as one change of the text:
  // a long text costs what it adds, not a layout of its line per character.
  // No key events run; a character lost to MaxLength beeps once.
  void TypeText(const std::string &chars);

private:
  void ContentsChanged(int position, int removed, int added);
  void TextChangedByWidget();
  std::unique_ptr<detail::TextLines> lines_;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = TScrollStyle::ssNoBars;
  int maxLength_ = 0;
  // The text as last seen, kept up to date edit by edit, so that a change
  // costs what it changed and not the whole text.
  std::unique_ptr<QString> shown_;
  bool changed_ = false;
};

class TButton : public TWinControl {
public:
  TButton(TWinControl *parent, const std::string &name);
  void SetCaption(const std::string &c) override;
  void Click() override; // the owning form's BeforeCommand first, then OnClick
  bool DoDefaultKey(Word key, TShiftState shift) override;
  void DoDefaultChar(char ch) override;
};

// Check box. OnClick runs whenever Checked really changes, by the user or
// from code.
class TCheckBox : public TWinControl {
public:
  TCheckBox(TWinControl *parent, const std::string &name);
  void SetCaption(const std::string &c) override;
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  // The user's click: toggles the state (which runs OnClick).
  void Click() override;
  bool DoDefaultKey(Word key, TShiftState shift) override;
  void DoDefaultChar(char ch) override;

private:
  bool checked_ = false;
};

// Drop-down list whose entry can only be chosen from the list. Setting
// ItemIndex from code runs nothing; an index outside the list (or -1) shows
// no entry. A choice by the user (mouse or arrow keys) runs OnClick, then
// OnChange.
class TComboBox : public TWinControl {
public:
  TComboBox(TWinControl *parent, const std::string &name);
  ~TComboBox() override;
  TStrings &Items();
  int ItemIndex() const;
  void SetItemIndex(int index);
  std::string Text() const; // the shown entry, empty when none
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n);

  TNotifyEvent OnChange;

  // The user's choice of an entry (what a click in the open list does).
  void UserSelect(int index);
  void DoDefaultChar(char ch) override;

private:
  std::unique_ptr<TStrings> items_;
  int dropDownCount_ = 8;
};

// Single-selection list box. Setting ItemIndex from code runs nothing; every
// change of the selection by the user (a click, a press moved over other
// entries, a key) runs OnClick once, for the entry that ends selected. The
// user cannot empty the selection; deleting the selected entry leaves none.
class TListBox : public TWinControl {
public:
  TListBox(TWinControl *parent, const std::string &name);
  ~TListBox() override;
  TStrings &Items();
  int ItemIndex() const;
  void SetItemIndex(int index); // -1 or outside the list: no selection
  bool Selected(int index) const;
  int TopIndex() const;
  void SetTopIndex(int index); // scrolls that entry to the top
  // The height of every entry: the font's until the program sets one.
  int ItemHeight() const;
  void SetItemHeight(int h);
  void Clear() { Items().Clear(); }

  // The user's click on an entry: selects it and runs OnClick.
  void UserSelect(int index);
  // Used by the layer: the user has moved the selection.
  void SelectionChangedByUser();
  bool DoDefaultKey(Word key, TShiftState shift) override;
  void DoDefaultChar(char ch) override;

private:
  std::unique_ptr<TStrings> items_;
  int itemHeight_ = 0; // 0: the font's
};

// Scroll bar. OnChange runs on every real change of Position, from code or by
// the user. User scrolling runs OnScroll(code, pos) first; Position already
// reads the new position there, and a handler may change pos.
class TScrollBar : public TWinControl {
public:
  TScrollBar(TWinControl *parent, const std::string &name);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind k);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v); // clamped into Min..Max
  void SetParams(int position, int min, int max);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int v) { smallChange_ = v; }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int v);

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

  // A scroll action of the user.
  void UserScroll(TScrollCode code, int pos);
  bool DoDefaultKey(Word key, TShiftState shift) override;

private:
  void Sync();
  void PositionChanged(int old);
  TScrollBarKind kind_ = TScrollBarKind::sbHorizontal;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
  bool syncing_ = false;
};

class TGroupBox : public TWinControl {
public:
  TGroupBox(TWinControl *parent, const std::string &name);
  void SetCaption(const std::string &c) override;
};

} // namespace vcl
