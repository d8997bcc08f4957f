/*
 * The menu is a tree of TMenuItem objects under a root item held by TMainMenu. Each item other
 * than the root drives a QAction. Children of the root go on the menu bar, and deeper items go
 * into a submenu their parent creates on demand. Every setter refreshes the action through
 * UpdateAction. A click from Qt or a matching shortcut through IsShortCut reaches Click, which
 * runs the form's BeforeCommand and then OnClick inside SafeCall.
 */
#include "platform/vcl/menus.h"

#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/vcl/forms.h"
#include "platform/vcl/qt_private.h"

namespace vcl {

using detail::ToQ;

// The root item has no parent and creates no QAction. It only holds the top-level items.
TMenuItem::TMenuItem(TMainMenu *menu) : TComponent(nullptr), menu_(menu) {}

TMenuItem::TMenuItem(TMenuItem *parent, const std::string &name, const std::string &caption,
                     TShortCut shortCut)
    : TComponent(parent->menu_ && parent->menu_->Owner() ? parent->menu_->Owner() : parent, name),
      menu_(parent->menu_), parent_(parent), caption_(caption), shortCut_(shortCut),
      action_(new QAction) {
  QObject::connect(action_, &QAction::triggered, [this] {
    // Qt toggles a checkable action on trigger, so the stored state is put back before OnClick
    // runs.
    action_->setChecked(checked_); // the command decides about the check mark
    Click();
  });
  UpdateAction();
  parent_->items_.push_back(this);
  if (!parent_->parent_) {
    if (QMenuBar *bar = menu_ ? menu_->Bar() : nullptr)
      bar->addAction(action_);
  } else {
    parent_->EnsureSubmenu();
    parent_->submenu_->addAction(action_);
  }
}

TMenuItem::~TMenuItem() {
  // Children lose their parent link so that they do not later touch this item's list once it is
  // freed.
  for (TMenuItem *c : items_)
    c->parent_ = nullptr;
  if (parent_) {
    auto &v = parent_->items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  delete action_;
}

void TMenuItem::EnsureSubmenu() {
  if (submenu_ || !action_)
    return;
  submenu_ = std::make_unique<QMenu>();
  action_->setMenu(submenu_.get());
}

void TMenuItem::UpdateAction() {
  if (!action_)
    return;
  action_->setSeparator(IsLine());
  // A line shows no text; some styles draw a separator's text beside it.
  QString text = IsLine() ? QString() : detail::ToQShown(caption_);
  // The shortcut text follows a tab, which Qt shows in the menu's shortcut column.
  if (shortCut_ != 0 && !IsLine())
    text += QLatin1Char('\t') + ToQ(ShortCutToText(shortCut_));
  action_->setText(text);
  action_->setEnabled(enabled_);
  action_->setVisible(visible_);
  // Once an item has been checked it stays checkable, so unchecking it later shows an empty check
  // box rather than none.
  action_->setCheckable(checked_ || action_->isCheckable());
  action_->setChecked(checked_);
}

void TMenuItem::SetCaption(const std::string &c) {
  caption_ = c;
  UpdateAction();
}
void TMenuItem::SetShortCut(TShortCut sc) {
  shortCut_ = sc;
  UpdateAction();
}
void TMenuItem::SetEnabled(bool v) {
  enabled_ = v;
  UpdateAction();
}
void TMenuItem::SetChecked(bool v) {
  checked_ = v;
  UpdateAction();
}
void TMenuItem::SetVisible(bool v) {
  visible_ = v;
  UpdateAction();
}

TMainMenu *TMenuItem::Menu() const {
  return menu_;
}

bool TMenuItem::EffectivelyEnabled() const {
  if (IsLine())
    return false;
  // The walk stops at the root, which has no parent. A disabled or hidden ancestor disables the
  // item.
  for (const TMenuItem *p = this; p && p->parent_; p = p->parent_)
    if (!p->enabled_ || !p->visible_)
      return false;
  return true;
}

TMenuItem *TMenuItem::FindShortCut(TShortCut sc) {
  // The search is depth-first in creation order and returns the first match, whether or not that
  // item is enabled.
  for (TMenuItem *c : items_) {
    if (c->shortCut_ == sc && !c->IsLine())
      return c;
    if (TMenuItem *found = c->FindShortCut(sc))
      return found;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (IsLine())
    return;
  if (TForm *f = menu_ ? menu_->Form() : nullptr)
    f->RunBeforeCommand(this);
  SafeCall(OnClick, this);
}

// ---- TMainMenu ----------------------------------------------------------------

// The menu bar, deleted by its menu unless Qt deleted it with its window.
struct TMainMenu::BarHolder {
  QPointer<QMenuBar> bar;
};

TMainMenu::TMainMenu(TComponent *owner, const std::string &name)
    : TComponent(owner, name), bar_(std::make_unique<BarHolder>()) {
  // The bar is created here, and the QPointer becomes null if Qt deletes the bar together with its
  // window.
  bar_->bar = new QMenuBar;
  root_.reset(new TMenuItem(this));
  if (auto *f = dynamic_cast<TForm *>(owner))
    form_ = f;
}

TMainMenu::~TMainMenu() {
  // The items and their actions are destroyed before the bar. If Qt already destroyed the bar,
  // data() is null and the delete does nothing.
  root_.reset();
  delete bar_->bar.data();
}

QMenuBar *TMainMenu::Bar() const {
  return bar_->bar.data();
}

void TMainMenu::AttachTo(TForm *form) {
  form_ = form;
}

bool TMainMenu::IsShortCut(TShortCut sc) {
  // A shortcut of 0 means none, so it never matches.
  if (sc == 0)
    return false;
  TMenuItem *item = root_->FindShortCut(sc);
  // When the first match is disabled or hidden, the key is not taken and no other item is tried.
  if (!item || !item->EffectivelyEnabled())
    return false;
  item->Click();
  return true;
}

} // namespace vcl
