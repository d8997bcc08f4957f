#include "platform/vcl/testing/user_input.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include "platform/vcl/key_private.h"

namespace vcl::testing {

UserInput::UserInput() {
  if (Application)
    Application->Activation().FollowWindowSystem(false);
}

UserInput::~UserInput() {
  if (Application)
    Application->Activation().FollowWindowSystem(true);
}

namespace {

bool Usable(TControl *c, const char *action) {
  if (!c) {
    ADD_FAILURE() << action << ": no control";
    return false;
  }
  TForm *f = c->Form();
  if (!f || !f->Visible()) {
    ADD_FAILURE() << action << " '" << c->Name() << "': its window is not shown";
    return false;
  }
  if (!c->Showing()) {
    ADD_FAILURE() << action << " '" << c->Name() << "': the control is hidden";
    return false;
  }
  for (TControl *p = c; p; p = p->Parent())
    if (!p->Enabled()) {
      ADD_FAILURE() << action << " '" << c->Name() << "': the control is disabled";
      return false;
    }
  return true;
}

} // namespace

void UserInput::Activate(TForm *form) {
  if (!form || !form->Visible()) {
    ADD_FAILURE() << "Activate: the window is not shown";
    return;
  }
  Application->Activation().Activate(form);
}

void UserInput::SwitchAway() {
  Application->Activation().SetApplicationActive(false);
}
void UserInput::SwitchBack() {
  Application->Activation().SetApplicationActive(true);
}

void UserInput::Focus(TWinControl *c) {
  TForm *f = c->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  if (c != f)
    c->SetFocus();
}

void UserInput::Retype(TEdit *edit, const std::string &text) {
  edit->SetText({});
  if (!text.empty())
    Type(edit, text);
}

void UserInput::Type(TWinControl *control, const std::string &text) {
  if (!Usable(control, "Type into"))
    return;
  Focus(control);
  TForm *f = control->Form();
  for (char ch : text) {
    const auto uc = static_cast<unsigned char>(ch);
    Word vk = 0;
    TShiftState shift = ssNone;
    if (ch >= 'a' && ch <= 'z') {
      vk = static_cast<Word>(ch - 'a' + 'A');
    } else if (ch >= 'A' && ch <= 'Z') {
      vk = static_cast<Word>(uc);
      shift = ssShift;
    } else if (ch >= '0' && ch <= '9') {
      vk = static_cast<Word>(uc);
    } else if (ch == ' ') {
      vk = VK_SPACE;
    } else if (ch == '\b') {
      vk = VK_BACK;
    } else if (ch == '\r' || ch == '\n') {
      vk = VK_RETURN;
    }
    if (vk != 0 && f->HandleKeyDown(control, vk, shift))
      continue;
    f->HandleChar(control, ch);
  }
}

void UserInput::PressKey(TWinControl *target, Word key, TShiftState shift) {
  TWinControl *control = target;
  TForm *f = dynamic_cast<TForm *>(target);
  if (f) {
    if (!f->Visible()) {
      ADD_FAILURE() << "PressKey: the window '" << f->Name() << "' is not shown";
      return;
    }
    Application->Activation().Activate(f);
    control = dynamic_cast<TWinControl *>(f->ActiveControl());
    if (!control)
      control = f;
  } else {
    if (!Usable(target, "PressKey on"))
      return;
    Focus(target);
    f = target->Form();
  }
  if (f->HandleKeyDown(control, key, shift))
    return;
  if (const char ch = detail::CharForKey(key, shift))
    f->HandleChar(control, ch);
}

void UserInput::Click(TControl *control) {
  if (auto *f = dynamic_cast<TForm *>(control)) {
    if (!f->Visible()) {
      ADD_FAILURE() << "Click: the window '" << f->Name() << "' is not shown";
      return;
    }
    Application->Activation().Activate(f);
    f->Click();
    return;
  }
  if (!Usable(control, "Click"))
    return;
  TForm *f = control->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  if (auto *b = dynamic_cast<TButton *>(control)) {
    b->SetFocus();
    b->Click();
  } else if (auto *cb = dynamic_cast<TCheckBox *>(control)) {
    cb->SetFocus();
    cb->Click();
  } else if (auto *sb = dynamic_cast<TSpeedButton *>(control)) {
    sb->Click();
  } else if (auto *w = dynamic_cast<TWinControl *>(control);
             w && !dynamic_cast<TPanel *>(control) && !dynamic_cast<TGroupBox *>(control)) {
    w->SetFocus();
  } else {
    const int x = control->Width() / 2, y = control->Height() / 2;
    control->DoMouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    control->DoMouseUp(TMouseButton::mbLeft, ssNone, x, y);
    control->Click();
  }
}

void UserInput::Choose(TComboBox *combo, int index) {
  if (!Usable(combo, "Choose in"))
    return;
  if (index < 0 || index >= combo->Items().Count()) {
    ADD_FAILURE() << "Choose: '" << combo->Name() << "' has no entry " << index;
    return;
  }
  Focus(combo);
  combo->UserSelect(index);
}

void UserInput::Choose(TComboBox *combo, const std::string &item) {
  if (!combo)
    return Choose(combo, 0);
  for (int i = 0; i < combo->Items().Count(); ++i)
    if (combo->Items().Get(i) == item)
      return Choose(combo, i);
  ADD_FAILURE() << "Choose: '" << combo->Name() << "' has no entry \"" << item << "\"";
}

void UserInput::Select(TListBox *list, int index) {
  if (!Usable(list, "Select in"))
    return;
  if (index < 0 || index >= list->Items().Count()) {
    ADD_FAILURE() << "Select: '" << list->Name() << "' has no entry " << index;
    return;
  }
  Focus(list);
  list->UserSelect(index);
}

void UserInput::DoubleClick(TListBox *list, int index) {
  Select(list, index);
  if (list && list->ItemIndex() == index)
    SafeCall(list->OnDblClick, list);
}

void UserInput::ClickMenu(TMenuItem *item) {
  if (!item || !item->EffectivelyEnabled()) {
    ADD_FAILURE() << "ClickMenu: the item '" << (item ? item->Caption() : std::string())
                  << "' is disabled, hidden or a separator";
    return;
  }
  TForm *f = item->Menu() ? item->Menu()->Form() : nullptr;
  if (!f || !f->Visible()) {
    ADD_FAILURE() << "ClickMenu: the menu's window is not shown";
    return;
  }
  Application->Activation().Activate(f);
  item->Click();
}

void UserInput::Scroll(TScrollBar *bar, int pos, TScrollCode code) {
  if (!Usable(bar, "Scroll"))
    return;
  TForm *f = bar->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  bar->UserScroll(code, pos);
}

void UserInput::MouseDown(TControl *c, int x, int y, TMouseButton b) {
  if (!Usable(c, "MouseDown on"))
    return;
  TForm *f = c->Form();
  if (Application->ActiveForm() != f)
    Application->Activation().Activate(f);
  const TShiftState s = b == TMouseButton::mbLeft    ? ssLeft
                        : b == TMouseButton::mbRight ? ssRight
                                                     : ssMiddle;
  c->DoMouseDown(b, s, x, y);
}

void UserInput::MouseMove(TControl *c, int x, int y, TShiftState shift) {
  if (Usable(c, "MouseMove on"))
    c->DoMouseMove(shift, x, y);
}

void UserInput::MouseUp(TControl *c, int x, int y, TMouseButton b) {
  if (Usable(c, "MouseUp on"))
    c->DoMouseUp(b, ssNone, x, y);
}

void UserInput::Drag(TControl *c, TPoint from, TPoint to, int steps) {
  MouseDown(c, from.X, from.Y);
  for (int i = 1; i <= steps; ++i)
    MouseMove(c, from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
  MouseUp(c, to.X, to.Y);
}

void UserInput::TurnWheel(TControl *over, int notches) {
  if (!Usable(over, "TurnWheel over"))
    return;
  QWidget *window = over->Widget()->window();
  const QPoint at = over->Widget()->mapTo(window, over->Widget()->rect().center());
  QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QCoreApplication::instance()->notify(window->windowHandle(), &wheel);
}

void UserInput::CloseWindow(TForm *form) {
  if (!form || !form->Visible()) {
    ADD_FAILURE() << "CloseWindow: the window is not shown";
    return;
  }
  Application->Activation().Activate(form);
  form->Close();
}

} // namespace vcl::testing
