// Shared by Ranksmith's non-modal editor windows: the window that closes once, the close keys,
// typed numbers, and reading back a drop-down list without inventing a value it cannot show.
#pragma once

#include "platform/vcl/vcl.h"
#include "scenario/number_entry.h"

#include <string>

namespace ranksmith {

// Esc and F4 close an editor window, whatever the shift keys.
constexpr bool isCloseKey(vcl::Word key) {
  return key == vcl::VK_ESCAPE || key == vcl::VK_F4;
}

// Consumes a close key so that the focused control never sees it; true when it was one.
inline bool takeCloseKey(vcl::Word &key) {
  if (!isCloseKey(key))
    return false;
  key = 0;
  return true;
}

// The player slots the windows show, as "Player 1" to "Player 8"; slots 8 to 15 are never touched.
inline constexpr unsigned ShownPlayers = 8;

inline void fillPlayerList(vcl::TComboBox &list) {
  for (unsigned n = 1; n <= ShownPlayers; ++n)
    list.Items().Add("Player " + std::to_string(n));
}

// The list's position plus offset, or old when the list shows no entry (a stored value that
// the list cannot show stays as it was until the user chooses an entry).
inline int listValue(vcl::TComboBox &list, int offset, int old) {
  int pos = list.ItemIndex();
  if (pos < 0 || pos >= list.Items().Count())
    return old;
  return pos + offset;
}

// The number typed into an edit when it lies in 0..max, else old.
inline int enteredNumber(const vcl::TEdit &edit, int max, int old) {
  return war2::ChooseNum(war2::Str2Int(edit.Text(), old), 0, max, old);
}

// One of Ranksmith's editor windows: it closes, and so stores its controls, when another window
// of the program becomes the active one, when it is hidden, and on Esc or F4 (key preview);
// switching to another application closes nothing.
class TEditorWindow : public vcl::TForm {
public:
  TEditorWindow(vcl::TComponent *owner, const std::string &name) : vcl::TForm(owner, name) {
    SetKeyPreview(true);
    OnDeactivate = [this](vcl::TObject *s) { FormDeactivate(s); };
    OnHide = [this](vcl::TObject *s) { FormHide(s); };
    OnKeyDown = [this](vcl::TObject *s, vcl::Word &k, vcl::TShiftState sh) {
      FormKeyDown(s, k, sh);
    };
  }

  // The main window's item of this window ("Map info", "Edit players", "Upgrade properties"),
  // which the window enables again when it closes; nullptr: none.
  vcl::TMenuItem *OwnerMenuItem = nullptr;
  // Runs after every store of the window's controls into the unit or upgrade tables (the
  // upgrade window's).
  vcl::TNotifyEvent OnStored;

  void FormDeactivate(vcl::TObject *) { CloseOnce(); }
  void FormHide(vcl::TObject *) { CloseOnce(); }
  virtual void FormKeyDown(vcl::TObject *, vcl::Word &Key, vcl::TShiftState) {
    if (takeCloseKey(Key))
      CloseOnce();
  }

protected:
  // Enables the main window's item of this window again (from the window's close).
  void GiveItemBack() {
    if (OwnerMenuItem)
      OwnerMenuItem->SetEnabled(true);
  }
  // Closes so that the hiding and the deactivation that the close itself causes do not close
  // (and store) the window a second time.
  void CloseOnce() {
    if (closing_)
      return;
    closing_ = true;
    struct Reset {
      bool &flag;
      ~Reset() { flag = false; }
    } reset{closing_};
    Close();
  }

private:
  bool closing_ = false;
};

} // namespace ranksmith
