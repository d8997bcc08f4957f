// Main menus: items with captions ("&" marks the access key, "-" is a
// separator), shortcuts, enabled and checked states, submenus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/classes.h"

class QAction;
class QMenu;
class QMenuBar;

namespace vcl {

class TForm;
class TMainMenu;

class TMenuItem : public TComponent {
public:
  // Adds the item at the end of parent's submenu; owned by parent's form.
  TMenuItem(TMenuItem *parent, const std::string &name, const std::string &caption = {},
            TShortCut shortCut = 0);
  ~TMenuItem() override;

  const std::string &Caption() const { return caption_; }
  void SetCaption(const std::string &c);
  bool IsLine() const { return caption_ == "-"; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut sc);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  TMenuItem *Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem *Items(int index) const { return items_.at(index); }
  TMainMenu *Menu() const; // the menu this item belongs to
  // Enabled and visible, and so are all parent items.
  bool EffectivelyEnabled() const;
  // The item with this shortcut in this item's submenus, or nullptr.
  TMenuItem *FindShortCut(TShortCut sc);

  // Runs the command: the menu's form's BeforeCommand, then OnClick, both
  // through the error guard. Does nothing for a separator.
  void Click();

  TNotifyEvent OnClick;

  QAction *Action() const { return action_; }

private:
  friend class TMainMenu;
  TMenuItem(TMainMenu *menu); // root item
  void UpdateAction();
  void EnsureSubmenu();

  TMainMenu *menu_ = nullptr;
  TMenuItem *parent_ = nullptr;
  std::vector<TMenuItem *> items_;
  std::string caption_;
  TShortCut shortCut_ = 0;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  QAction *action_ = nullptr;
  std::unique_ptr<QMenu> submenu_;
};

// The menu bar of a form; set it with TForm::SetMenu.
class TMainMenu : public TComponent {
public:
  TMainMenu(TComponent *owner, const std::string &name);
  ~TMainMenu() override;
  TMenuItem &Items() { return *root_; }
  TForm *Form() const { return form_; }
  // Runs the command of an effectively enabled item with this shortcut;
  // false (key not used) when there is none.
  bool IsShortCut(TShortCut sc);

  QMenuBar *Bar() const;

private:
  friend class TForm;
  friend class TMenuItem;
  void AttachTo(TForm *form);
  struct BarHolder;
  TForm *form_ = nullptr;
  std::unique_ptr<BarHolder> bar_;
  std::unique_ptr<TMenuItem> root_;
};

} // namespace vcl
