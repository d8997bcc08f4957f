// Ranksmith's main window `Twar2form`: its construction (the unit editor's controls are in
// ranksmith_unit_fields.cpp), start-up in normal and plug-in mode, closing, Exit and Help.
// The commands are grouped by file: ranksmith_unit_fields.cpp (the unit list and its fields),
// ranksmith_scenario_commands.cpp, ranksmith_part_commands.cpp, ranksmith_window_commands.cpp.
#include "scenario/ranksmith.h"

#include "hostlink/plugin_run.h"
#include "scenario/host_record_exchange.h"

#include <algorithm>
#include <array>

using namespace vcl;
using war2::RanksmithState;

namespace ranksmith {

Twar2form *war2form = nullptr;

namespace {

// The host cannot be reached: one box, and the program ends with a failure status.
void EndOnLinkFailure(const std::exception &Error) {
  // The message box comes first. EndedOnFailure is then passed to pluginrun::exitStatus by
  // ranksmithExitStatus.
  Application->MessageBox(std::string("Error: ") + Error.what(), Application->Title(), MB_OK);
  RanksmithState.EndedOnFailure = true;
}

// A file dialog of the window: its title, filter and default extension, no options.
template <class Dialog>
Dialog *setUpDialog(Dialog *dialog, const char *title, const char *filter, const char *ext) {
  dialog->Title = title;
  dialog->Filter = filter;
  dialog->DefaultExt = ext;
  dialog->Options = 0;
  return dialog;
}

} // namespace

// Builds the menu, dialogs and unit editor before the size is set. Each event is a lambda
// capturing this, so the handlers run on this form.
Twar2form::Twar2form(TComponent *AOwner) : TForm(AOwner, "war2form") {
  SetBorderIcons(biSystemMenu | biMinimize | biMaximize | biHelp);
  Font().SetName("MS Sans Serif");
  Font().SetSize(8);

  CreateMenu();
  CreateDialogs();
  CreateUnitEditor();
  // The whole window, menu bar included.
  SetWidth(806);
  SetHeight(580);

  OnCreate = [this](TObject *s) { FormCreate(s); };
  OnActivate = [this](TObject *s) { FormActivate(s); };
  OnClick = [this](TObject *s) { FormClick(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
  OnDestroy = [this](TObject *s) { FormDestroy(s); };
  BeforeCommand = [this](TObject *s) { FormBeforeCommand(s); };
}

void Twar2form::CreateMenu() {
  MainMenu1 = new TMainMenu(this, "MainMenu1");
  // A null shortCut gives 0, meaning no key. A null handler leaves OnClick unset; the submenu
  // parents and the "-" separators are made this way.
  auto item = [this](TMenuItem *parent, const char *name, const char *caption, const char *shortCut,
                     void (Twar2form::*handler)(TObject *)) {
    auto *m = new TMenuItem(parent, name, caption, shortCut ? TextToShortCut(shortCut) : 0);
    if (handler)
      m->OnClick = [this, handler](TObject *s) { (this->*handler)(s); };
    return m;
  };
  TMenuItem &root = MainMenu1->Items();

  File1 = item(&root, "File1", "&File", nullptr, nullptr);
  Open1 = item(File1, "Open1", "&Open", nullptr, nullptr);
  PUD1 = item(Open1, "PUD1", "&PUD", "Ctrl+O", &Twar2form::PUD1Click);
  Unit1 = item(Open1, "Unit1", "&Unit file", "Ctrl+L", &Twar2form::Unit1Click);
  N2 = item(Open1, "N2", "-", nullptr, nullptr);
  Unitpart2 = item(Open1, "Unitpart2", "U&nit part", "Ctrl+I", &Twar2form::Unitpart2Click);
  Upgradepart2 =
      item(Open1, "Upgradepart2", "Up&grade part", "Ctrl+A", &Twar2form::Upgradepart2Click);
  Playerpart1 = item(Open1, "Playerpart1", "Pla&yer part", "Ctrl+Y", &Twar2form::Playerpart1Click);
  Allowpart1 = item(Open1, "Allowpart1", "&Allow part", "Ctrl+T", &Twar2form::Allowpart1Click);
  Save1 = item(File1, "Save1", "&Save", nullptr, nullptr);
  PUD2 = item(Save1, "PUD2", "&PUD", "Ctrl+S", &Twar2form::PUD2Click);
  Unitfile1 = item(Save1, "Unitfile1", "&Unit file", "Ctrl+U", &Twar2form::Unitfile1Click);
  N3 = item(Save1, "N3", "-", nullptr, nullptr);
  Unitpart1 = item(Save1, "Unitpart1", "U&nit part", "Ctrl+N", &Twar2form::Unitpart1Click);
  Upgradepart1 =
      item(Save1, "Upgradepart1", "Up&grade part", "Ctrl+G", &Twar2form::Upgradepart1Click);
  Playerpart2 = item(Save1, "Playerpart2", "Pla&yer part", "Ctrl+W", &Twar2form::Playerpart2Click);
  Allowpart2 = item(Save1, "Allowpart2", "&Allow part", "Ctrl+R", &Twar2form::Allowpart2Click);
  N1 = item(File1, "N1", "-", nullptr, nullptr);
  Exit1 = item(File1, "Exit1", "E&xit", nullptr, &Twar2form::Exit1Click);

  Edit1 = item(&root, "Edit1", "&Edit", nullptr, nullptr);
  Store1 = item(Edit1, "Store1", "&Store", "Ctrl+Ins", &Twar2form::Store1Click);
  Paste1 = item(Edit1, "Paste1", "&Paste", "Shift+Ins", &Twar2form::Paste1Click);
  // Made with no handler and disabled, like Help2 below, so it shows but does nothing.
  Restoreunit1 = item(Edit1, "Restoreunit1", "&Restore unit", "Del", nullptr);
  Restoreunit1->SetEnabled(false);

  Options1 = item(&root, "Options1", "&Options", nullptr, nullptr);
  Makemapav133map1 = item(Options1, "Makemapav133map1", "Make map a v&1.33 map", "Shift+F1",
                          &Twar2form::Makemapav133map1Click);
  Makemapastandardmap1 = item(Options1, "Makemapastandardmap1", "Make map a &standard map",
                              "Shift+F2", &Twar2form::Makemapastandardmap1Click);
  N4 = item(Options1, "N4", "-", nullptr, nullptr);
  Restoredefaulunit1 = item(Options1, "Restoredefaulunit1", "Restore default &data", "Shift+F5",
                            &Twar2form::Restoredefaulunit1Click);
  R1 = item(Options1, "R1", "Restore default &unit", "Shift+F6", &Twar2form::R1Click);
  Restoredefaultupgrade1 = item(Options1, "Restoredefaultupgrade1", "Restore default up&grade",
                                "Shift+F7", &Twar2form::Restoredefaultupgrade1Click);
  Restoredefaultrestrictions1 =
      item(Options1, "Restoredefaultrestrictions1", "Restore default restrictions", "Shift+F8",
           &Twar2form::Restoredefaultrestrictions1Click);
  N5 = item(Options1, "N5", "-", nullptr, nullptr);
  Usedefaultdata = item(Options1, "Usedefaultdata", "Map use maindat.war data", "Shift+F9",
                        &Twar2form::UsedefaultdataClick);
  Defaultupgrade = item(Options1, "Defaultupgrade", "Map use maindata.war upgrade", "Shift+F10",
                        &Twar2form::DefaultupgradeClick);

  Windows1 = item(&root, "Windows1", "&Windows", nullptr, nullptr);
  Mapinfo1 = item(Windows1, "Mapinfo1", "Map &info", "F5", &Twar2form::Mapinfo1Click);
  EditPlayer1 = item(Windows1, "EditPlayer1", "Edit &players", "F6", &Twar2form::EditPlayer1Click);
  EditUpgrade1 =
      item(Windows1, "EditUpgrade1", "&Upgrade properties", "F7", &Twar2form::EditUpgrade1Click);
  Allowedproperties1 = item(Windows1, "Allowedproperties1", "&Spells properties", "F8",
                            &Twar2form::Allowedproperties1Click);
  Allowedunits1 =
      item(Windows1, "Allowedunits1", "&Allowed units", "F9", &Twar2form::Allowedunits1Click);
  Buildingsallowed1 = item(Windows1, "Buildingsallowed1", "Allo&wed buildings", "F10",
                           &Twar2form::Buildingsallowed1Click);

  Help1 = item(&root, "Help1", "&Help", nullptr, nullptr);
  Help2 = item(Help1, "Help2", "&Help", "F1", nullptr);
  Help2->SetEnabled(false);
  About1 = item(Help1, "About1", "&About", "F2", &Twar2form::About1Click);
  Whatisnew1 = item(Help1, "Whatisnew1", "&What is new", "F3", &Twar2form::Whatisnew1Click);

  // Attached only after every item exists.
  SetMenu(MainMenu1);
}

void Twar2form::CreateDialogs() {
  auto open = [this](const char *name, const char *title, const char *filter, const char *ext) {
    return setUpDialog(new TOpenDialog(this, name), title, filter, ext);
  };
  auto save = [this](const char *name, const char *title, const char *filter, const char *ext) {
    return setUpDialog(new TSaveDialog(this, name), title, filter, ext);
  };
  // Each command's own dialog; the open dialogs start empty, the save dialogs of four parts with
  // a file name (FormCreate), and each keeps the name chosen last.
  OpenPUD = open("OpenPUD", "Open PUD", "PUD files (*.PUD)|*.PUD", "*.PUD");
  OpenUNT = open("OpenUNT", "Open unit file", "Unit files (*.UNT)|*.UNT|All files|*.*", "*.UNT");
  OpenUnitPart = open("OpenUnitPart", "Open Unit Part", "Unit part files (*.UN)|*.UN", "*.UN");
  OpenUpgradepart =
      open("OpenUpgradepart", "Open Upgrade Part", "Upgrade part files (*.UP)|*.UP", "*.UP");
  openplayerpart = open("openplayerpart", "Open Player Part", "Player part|*.PL", "*.PL");
  // Empty title and extension, with two filters: the open dialog also offers the second kind of
  // allow file, while SaveAllow offers only *.ALO.
  OpenAllow = open("OpenAllow", "", "Allow parts|*.ALO|Tollgate allow files|*.ALW", "");
  SavePUD = save("SavePUD", "Save PUD", "PUD files (*.PUD)|*.PUD", "");
  SaveUNT = save("SaveUNT", "Save unit file", "Unit Files (*.UNT)|*.UNT", "*.UNT");
  SaveUnitPart = save("SaveUnitPart", "Save Unit part", "Unit Part files (*.UN)|*.UN", "*.UN");
  SaveUpgradePart =
      save("SaveUpgradePart", "Save Upgrade part", "Upgrade part files (*.UP)|*.UP", "*.UP");
  saveplayerpart = save("saveplayerpart", "Save Player part", "Player part (*.PL)|*.PL", "*.PL");
  SaveAllow = save("SaveAllow", "", "Allow parts|*.ALO", "");
}

// ---- Start-up and plug-in mode ---------------------------------------------------

void Twar2form::setinfoapp() {
  // Plug-in mode is tested first, then an ERAX section, then NoFile. For example, a normal run
  // with "A.PUD" holding ERAX gives "Ranksmith-Win v3.0b4001 [A.PUD] v1.33". Because the ERAX test
  // comes before NoFile, a state with an ERAX section shows a file name even while NoFile is set.
  const auto &S = RanksmithState;
  std::string caption = "Ranksmith-Win v3.0b4001 ";
  if (S.PlugInMode)
    caption += "[plug-in] ";
  else if (war2::hasEraxSection(S))
    caption += "[" + S.CurrentFileName + "] v1.33";
  else if (S.NoFile)
    caption += "[no file]";
  else
    caption += "[" + S.CurrentFileName + "] normal";
  SetCaption(caption);
}

int ranksmithExitStatus(int LoopResult) {
  return pluginrun::exitStatus(LoopResult, RanksmithState.EndedOnFailure);
}

// Plug-in mode with the switch, whether the link opened or not: a failed opening ends the run.
void Twar2form::CheckPlugIn() {
  // PlugInMode takes whatever openLink returns; on failure the callback has already flagged
  // EndedOnFailure.
  RanksmithState.PlugInMode = pluginrun::openLink(Link, EndOnLinkFailure);
}

void Twar2form::FormCreate(TObject *) {
  // Runs first so that PlugInMode is known before setinfoapp builds the caption.
  CheckPlugIn();
  auto &S = RanksmithState;
  S.HostDataCopied = false;
  S.HasErax = false;
  ClipValid = false;
  S.NoFile = true;
  setinfoapp();
  // Default names for four save dialogs; each dialog then keeps the name chosen last.
  SaveUnitPart->FileName = "unit00.un";
  SaveUpgradePart->FileName = "unit00.up";
  SaveUNT->FileName = "unit00.unt";
  SaveAllow->FileName = "unit00.alo";
  // NoFile was just set, so Save starts disabled.
  UpdateSaveMenu();
}

// A scenario file was read or the host's record taken over; a failed open at start-up leaves
// neither, and nothing may then be saved.
bool Twar2form::ScenarioLoaded() const {
  const auto &S = RanksmithState;
  // For example, NoFile false with HostDataCopied false and an empty CurrentFileName gives false,
  // so Save stays disabled.
  return !S.NoFile && (S.HostDataCopied || !S.CurrentFileName.empty());
}

void Twar2form::UpdateSaveMenu() {
  Save1->SetEnabled(ScenarioLoaded());
}

void Twar2form::FormActivate(TObject *) {
  auto &S = RanksmithState;
  if (!S.PlugInMode) {
    // In normal mode, every activation while no file is loaded opens the scenario dialog again.
    if (S.NoFile)
      PUD1Click(this);
    UpdateSaveMenu();
    return;
  }
  // The host record is taken over only once; HostDataCopied guards every later activation.
  if (S.HostDataCopied)
    return;
  // In plug-in mode the scenario comes from and returns to the host, so opening and saving a
  // scenario file are disabled.
  PUD1->SetEnabled(false);
  PUD2->SetEnabled(false);
  ListBox1->SetEnabled(true);
  // NoFile is cleared before HostDataCopied is set, so ScenarioLoaded is true by the time
  // UpdateSaveMenu runs.
  S.NoFile = false;
  war2::takeOverHostRecord(Link->MapData, S.PudImage, S.KeptUseDefaults);
  // FormClose hands the image back to the host only when this is set.
  S.HostDataCopied = true;
  ShowFirstUnit();
  ShowUseDefaults();
  UpdateSaveMenu();
}

// The Save menu's state is refreshed on every click on the form.
void Twar2form::FormClick(TObject *) {
  UpdateSaveMenu();
}

// ---- Closing, Exit and Help --------------------------------------------------------

void Twar2form::FormClose(TObject *, TCloseAction &) {
  auto &S = RanksmithState;
  // Nothing is handed back outside plug-in mode, or when the link is missing or already closed.
  if (!S.PlugInMode || !Link || !Link->isOpen())
    return;
  // The window may close without becoming the active one first (a close box, a task bar):
  // the open windows store what they show as they would have on its activation.
  CloseOtherWindows();
  // GetData with the current unit position stores the unit editor's fields into the image before
  // it is handed back.
  GetData(S.UnitPos);
  if (S.HostDataCopied)
    war2::handBackHostRecord(S.PudImage, S.KeptUseDefaults, Link->MapData);
  // The link is closed last, after the record is written into Link->MapData; a failure goes
  // through EndOnLinkFailure like an opening failure.
  pluginrun::closeLink(*Link, true, EndOnLinkFailure);
}

void Twar2form::FormDestroy(TObject *) {
  delete Link;
  // Cleared so that a later !Link test, as in FormClose, sees no link rather than a deleted one.
  Link = nullptr;
}

void Twar2form::FormBeforeCommand(TObject *) {
  // Before any command of this window runs, every other visible window is closed so it stores what
  // it shows.
  CloseOtherWindows();
}

void Twar2form::CloseOtherWindows() {
  for (int i = 0; i < Application->FormCount(); ++i) {
    TForm *form = Application->Forms(i);
    // The main window itself is skipped, and hidden windows are left alone.
    if (form != this && form->Visible())
      form->Close();
  }
}

void Twar2form::Exit1Click(TObject *) {
  // Goes through Close, so the plug-in hand-back in FormClose runs as it does for the close box.
  Close();
}

void Twar2form::About1Click(TObject *) {
  Application->MessageBox("Ranksmith, by the War2 modding tools team\r"
                          "\r"
                          "Version: 3.0\r"
                          "Build: 4001\r"
                          "\r"
                          "Scenario format: thanks to the map makers who shared their notes\r"
                          "Further information: thanks to the modding community's testers",
                          Application->Title(), MB_OK | MB_ICONINFORMATION);
}

void Twar2form::Whatisnew1Click(TObject *) {
  static constexpr std::array<const char *, 6> items{"-Plug-in option for Tessera",
                                                     "-File association support",
                                                     "-Bug fixed",
                                                     "-Default data can be restored correctly",
                                                     "-Keyboard shortcuts",
                                                     "-PUD specs. sheet rewritten"};
  std::string text = "What is new since v2.x\r\n\r\n";
  for (const char *item : items) {
    std::string line = item;
    // Pads each item with spaces to at least 49 characters and leaves longer ones unchanged. For
    // example, "-Bug fixed" (10 characters) gets 39 spaces.
    line.resize(std::max<std::size_t>(line.size(), 49), ' ');
    text += line + "\r\n";
  }
  text += "\r\n";
  Application->MessageBox(text, Application->Title(), MB_OK);
}

} // namespace ranksmith
