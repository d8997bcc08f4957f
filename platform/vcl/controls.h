// The base classes of every visible control.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/classes.h"
#include "platform/vcl/graphics.h"

class QWidget;

namespace vcl {

class TWinControl;
class TForm;

// Messages that Perform() understands.
constexpr unsigned WM_KEYDOWN = 0x0100, WM_CHAR = 0x0102;

// A control wraps one Qt widget. It is owned by its parent's form (or by the
// parent when that is a form) and placed at absolute pixel positions inside
// its parent's client area.
class TControl : public TComponent {
public:
  ~TControl() override;

  TWinControl *Parent() const { return parent_; }
  TForm *Form() const; // the form this control is on (itself for a form)

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  virtual void SetLeft(int v);
  virtual void SetTop(int v);
  virtual void SetWidth(int v);
  virtual void SetHeight(int v);
  virtual void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // Visible, and every parent up to the form visible too.
  bool Showing() const;

  virtual std::string Caption() const { return caption_; }
  virtual void SetCaption(const std::string &c);

  const std::string &Hint() const { return hint_; }
  void SetHint(const std::string &h);
  bool ShowHint() const; // own setting, or the parent's while ParentShowHint
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  TColor Color() const { return color_; }
  virtual void SetColor(TColor c);
  TFont &Font() { return font_; }
  void BringToFront();

  // Repaints now; Invalidate repaints when the event loop next runs.
  virtual void Repaint();
  void Invalidate();

  // Runs OnClick (through the error guard), as a click by the user does.
  virtual void Click();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

  QWidget *Widget() const { return widget_; }
  // The control that wraps a Qt widget (or its nearest wrapped ancestor).
  static TControl *FromWidget(QWidget *w);

  // Used by the layer: mouse input in control coordinates.
  virtual void DoMouseDown(TMouseButton b, TShiftState s, int x, int y);
  virtual void DoMouseMove(TShiftState s, int x, int y);
  virtual void DoMouseUp(TMouseButton b, TShiftState s, int x, int y);

protected:
  // owner: nullptr means the parent's form (or the parent if it is a form).
  TControl(TComponent *owner, TWinControl *parent, const std::string &name, QWidget *widget);
  // The widget that a control's widget goes into: created there at once, it takes the parent's
  // font and palette as it is made, with no change to handle afterwards.
  static QWidget *ParentWidget(TWinControl *parent);
  void SetParentInternal(TWinControl *p);
  virtual void ApplyFont();
  void UpdateToolTip();
  void RealignParent();

  QWidget *widget_;

private:
  friend class TWinControl;
  TWinControl *parent_ = nullptr;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = TCursor::crDefault;
  TColor color_ = clBtnFace;
  bool colorSet_ = false;
  TFont font_;
  std::shared_ptr<bool> alive_;
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
public:
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl *Controls(int index) const { return controls_.at(index); }
  int ClientWidth() const;
  int ClientHeight() const;

  // Focus within its form (the form's ActiveControl).
  void SetFocus();
  bool Focused() const;
  bool CanFocus() const;
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }

  // Sends a key to the control as the keyboard would: WM_KEYDOWN (wParam: the
  // virtual key) and WM_CHAR (wParam: the character byte). Returns 0.
  int Perform(unsigned msg, unsigned wParam, long lParam = 0);

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  // The control gets / loses the focus within its form.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // Where children's widgets live (a form's client area below its menu).
  virtual QWidget *ClientWidget() const { return widget_; }
  // Places Align-ed children (top, bottom, left, right, then client).
  void AlignControls();

  // Used by the layer's keyboard pipeline after the form and the menu had
  // their turn: the control's own key handling and its default action.
  // Returns true when the key was used.
  virtual bool DoDefaultKey(Word key, TShiftState shift);
  // A typed character after OnKeyPress: edit text, choose an entry, ...
  virtual void DoDefaultChar(char ch);

protected:
  TWinControl(TComponent *owner, TWinControl *parent, const std::string &name, QWidget *widget);

private:
  friend class TControl;
  std::vector<TControl *> controls_;
  bool tabStop_ = true;
};

} // namespace vcl
