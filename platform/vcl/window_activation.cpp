#include "platform/vcl/window_activation.h"

#include <algorithm>

#include <QWidget>

#include "platform/vcl/forms.h"

namespace vcl {

void WindowActivation::FollowWindowSystem(bool on) {
  followWindowSystem_ = on;
  awaited_ = nullptr;
}

void WindowActivation::Activate(TForm *form) {
  if (form)
    applicationActive_ = true;
  if (form == active_)
    return;
  TForm *previous = active_;
  active_ = form;
  if (form) {
    order_.erase(std::remove(order_.begin(), order_.end(), form), order_.end());
    order_.push_back(form);
  }
  if (previous)
    previous->DoDeactivate();
  if (form && active_ == form) // an OnDeactivate may have activated another form
    form->DoActivate();
}

void WindowActivation::Shown(TForm *form) {
  AskForWindow(form);
  if (form->Visible())
    Activate(form);
}

void WindowActivation::AskForWindow(TForm *form) {
  if (!followWindowSystem_)
    return;
  form->Widget()->raise();
  if (form->Visible()) {
    form->Widget()->activateWindow();
    awaited_ = form;
  }
}

void WindowActivation::Hidden(TForm *form) {
  if (awaited_ == form)
    awaited_ = nullptr;
  if (active_ != form)
    return;
  TForm *next = nullptr;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it)
    if (*it != form && (*it)->Visible()) {
      next = *it;
      break;
    }
  Activate(next);
}

void WindowActivation::Destroyed(TForm *form) {
  order_.erase(std::remove(order_.begin(), order_.end(), form), order_.end());
  if (active_ == form)
    active_ = nullptr;
  if (awaited_ == form)
    awaited_ = nullptr;
}

void WindowActivation::WindowActivated(TForm *form) {
  if (!followWindowSystem_)
    return;
  if (awaited_ && awaited_ != form && awaited_->Visible()) {
    // The window system is still handing the focus around before it activates the window the
    // program showed: that one stays the active form, and is asked for again.
    AskForWindow(awaited_);
    return;
  }
  awaited_ = nullptr;
  if (form->Visible())
    Activate(form);
}

void WindowActivation::ApplicationActivated(bool active) {
  if (followWindowSystem_)
    applicationActive_ = active;
}

void WindowActivation::Clicked(TForm *form) {
  if (!followWindowSystem_ || !awaited_ || awaited_ == form)
    return;
  // The user chose another window before the window system activated the awaited one.
  awaited_ = nullptr;
  if (form->Visible())
    Activate(form);
}

} // namespace vcl
