// Small forms shared by the layer's tests.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/vcl.h"

namespace vcltest {

using namespace vcl;

// Records handler calls as short strings.
struct Log {
  // Entries keep the order of the calls that added them; tests clear this vector directly, as
  // showWithFreshLogs does.
  std::vector<std::string> entries;
  void Add(const std::string &s) { entries.push_back(s); }
  // Entries are joined with single spaces and no leading space, so an empty log gives "" and
  // {"Create", "MainShow"} gives "Create MainShow".
  std::string Joined() const {
    std::string j;
    for (const auto &e : entries)
      j += (j.empty() ? "" : " ") + e;
    return j;
  }
};

// A main window with a menu, an edit, a button and a check box.
class TMainTestForm : public TForm {
public:
  explicit TMainTestForm(TComponent *owner) : TForm(owner, "MainTestForm") {
    SetCaption("Main");
    // The menu holds File (Open1, a "-" separator, Save1 with SavePud beneath it) and Edit
    // (Store1, Restore1, Window1), with shortcuts on Open1, SavePud, Store1, Restore1 and Window1
    // only.
    MainMenu1 = new TMainMenu(this, "MainMenu1");
    auto *file = new TMenuItem(&MainMenu1->Items(), "File1", "&File");
    Open1 = new TMenuItem(file, "Open1", "&Open", TextToShortCut("Ctrl+O"));
    new TMenuItem(file, "N1", "-");
    Save1 = new TMenuItem(file, "Save1", "&Save");
    SavePud = new TMenuItem(Save1, "SavePud", "&PUD", TextToShortCut("Ctrl+S"));
    auto *edit = new TMenuItem(&MainMenu1->Items(), "Edit1", "&Edit");
    Store1 = new TMenuItem(edit, "Store1", "&Store", TextToShortCut("Ctrl+Ins"));
    Restore1 = new TMenuItem(edit, "Restore1", "&Restore unit", TextToShortCut("Del"));
    Restore1->SetEnabled(false);
    Window1 = new TMenuItem(edit, "Window1", "&Window", TextToShortCut("F5"));
    SetMenu(MainMenu1);

    Edit1 = new TEdit(this, "Edit1");
    Edit1->SetBounds(8, 8, 100, 21);
    Button1 = new TButton(this, "Button1");
    Button1->SetBounds(8, 40, 75, 25);
    CheckBox1 = new TCheckBox(this, "CheckBox1");
    CheckBox1->SetBounds(8, 70, 97, 17);

    // m is captured by value, so each item logs its own Name rather than the loop's last item;
    // File1, Edit1, N1 and Save1 get no handler and log nothing.
    for (TMenuItem *m : {Open1, SavePud, Store1, Restore1, Window1})
      m->OnClick = [this, m](TObject *) { log.Add(m->Name()); };
    Button1->OnClick = [this](TObject *) { log.Add("Button1"); };
    OnCreate = [this](TObject *) { log.Add("Create"); };
    OnShow = [this](TObject *) { log.Add("MainShow"); };
    OnActivate = [this](TObject *) { log.Add("MainActivate"); };
    OnDeactivate = [this](TObject *) { log.Add("MainDeactivate"); };
    // The form-level handlers log fixed words, so a test can read the order of creation, showing,
    // activation and clicks from Joined().
    OnClick = [this](TObject *) { log.Add("MainClick"); };
  }
  TMainMenu *MainMenu1;
  TMenuItem *Open1, *Save1, *SavePud, *Store1, *Restore1, *Window1;
  TEdit *Edit1;
  TButton *Button1;
  TCheckBox *CheckBox1;
  Log log;
};

// An editor window that closes on Esc/F4 and when it loses activation.
class TEditorTestForm : public TForm {
public:
  explicit TEditorTestForm(TComponent *owner) : TForm(owner, "EditorTestForm") {
    SetCaption("Editor");
    // With key preview on, the form's OnKeyDown below is meant to see keys before Edit1 does.
    SetKeyPreview(true);
    Edit1 = new TEdit(this, "Edit1");
    Edit1->SetBounds(8, 8, 100, 21);
    // The key code is logged in decimal, so key 65 logs "EditKey65".
    Edit1->OnKeyDown = [this](TObject *, Word &key, TShiftState) {
      log.Add("EditKey" + std::to_string(key));
    };
    OnKeyDown = [this](TObject *, Word &key, TShiftState) {
      if (key == VK_ESCAPE || key == VK_F4) {
        // Zeroing the key marks it handled before closing, so Escape and F4 are not meant to reach
        // Edit1's handler.
        key = 0;
        Close();
      }
    };
    OnShow = [this](TObject *) { log.Add("Show"); };
    OnActivate = [this](TObject *) { log.Add("Activate"); };
    // The entry is logged before Close, so a deactivation records "Deactivate" ahead of anything
    // Close itself logs.
    OnDeactivate = [this](TObject *) {
      log.Add("Deactivate");
      Close();
    };
    OnHide = [this](TObject *) {
      log.Add("Hide");
      Close();
    };
    // The close action is left as it arrives.
    OnClose = [this](TObject *, TCloseAction &) { log.Add("Close"); };
  }
  TEdit *Edit1;
  Log log;
};

// Shows both forms and forgets what showing them logged.
inline void showWithFreshLogs(TMainTestForm *main, TEditorTestForm *editor) {
  // The main form is shown before the editor; clearing afterwards drops whatever showing and
  // activating logged, so a test sees only what happens after this call.
  main->Show();
  editor->Show();
  main->log.entries.clear();
  editor->log.entries.clear();
}

} // namespace vcltest
