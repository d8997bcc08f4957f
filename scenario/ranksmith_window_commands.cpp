// The Windows menu of the main window and its six buttons: each shows one editor window.
#include "scenario/ranksmith.h"

#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"

using namespace vcl;

namespace ranksmith {

namespace {

// True when the form is one of the application's forms: a window that was never created, or
// that is gone, is not followed.
bool isLiveForm(const TForm *form) {
  for (int i = 0; i < Application->FormCount(); ++i)
    if (Application->Forms(i) == form)
      return true;
  return false;
}

// Shows the window of a Windows item that stays disabled while its window shows: the window
// enables it again when it closes. onStored is what the window runs after each store.
void showItemWindow(Twar2form &main, TMenuItem *item, TEditorWindow *window,
                    TNotifyEvent onStored = {}) {
  item->SetEnabled(false);
  if (isLiveForm(window)) {
    window->OwnerMenuItem = item;
    window->OnStored = std::move(onStored);
  }
  main.ShowEditorWindow(window);
}

} // namespace

void Twar2form::ShowEditorWindow(TForm *Form) {
  if (isLiveForm(Form))
    Form->Show();
}

void Twar2form::Mapinfo1Click(TObject *) {
  showItemWindow(*this, Mapinfo1, infoform);
}
void Twar2form::EditPlayer1Click(TObject *) {
  showItemWindow(*this, EditPlayer1, playerform);
}
void Twar2form::EditUpgrade1Click(TObject *) {
  showItemWindow(*this, EditUpgrade1, upgradeform, [this](TObject *) { TablesStored(); });
}
void Twar2form::Allowedproperties1Click(TObject *) {
  ShowEditorWindow(AllowForm);
}
void Twar2form::Allowedunits1Click(TObject *) {
  ShowEditorWindow(RestForm);
}
void Twar2form::Buildingsallowed1Click(TObject *) {
  ShowEditorWindow(Buildform);
}
void Twar2form::Button1Click(TObject *Sender) {
  Mapinfo1Click(Sender);
}
void Twar2form::Button2Click(TObject *Sender) {
  EditPlayer1Click(Sender);
}
void Twar2form::Button3Click(TObject *Sender) {
  EditUpgrade1Click(Sender);
}
void Twar2form::Button4Click(TObject *Sender) {
  Allowedproperties1Click(Sender);
}
void Twar2form::Button5Click(TObject *Sender) {
  Allowedunits1Click(Sender);
}
void Twar2form::Button6Click(TObject *Sender) {
  Buildingsallowed1Click(Sender);
}

} // namespace ranksmith
