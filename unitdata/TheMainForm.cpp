/*
 * Builds Statwright's main window in code. The constructor sets up the frame, menu, dialogs and
 * field editor, and leaves start-up to FormCreate through OnCreate. FormCreate reads the game
 * folder and author from the registry, calls LocateWar2 when that folder lacks DATA\MAINDAT.WAR,
 * then fills the unit list from the game's STRDAT.WAR. War2Dir is shared state: FormCreate,
 * War2Dir1Click and LocateWar2 write it and LoadUnitNames reads it. The registry gets a folder
 * only when that folder holds MAINDAT.WAR.
 */
#include "unitdata/TheMainForm.h"

#include "common/file_io.h"
#include "platform/registry/registry.h"
#include "unitdata/game_files.h"
#include "unitdata/unit_names.h"

using namespace vcl;
using platform::TRegistry;

namespace statwright {

TfrmMain *frmMain = nullptr;

namespace {

constexpr const char *RegistryKey = "\\Software\\Statwright";

// gameFilePath combines the folder with the given parts, here DATA and MAINDAT.WAR.
bool HasMaindat(const std::string &war2Dir) {
  return FileExists(statwright::gameFilePath(war2Dir, {"DATA", "MAINDAT.WAR"}));
}

} // namespace

TfrmMain::TfrmMain(TComponent *AOwner) : TForm(AOwner, "frmMain") {
  SetCaption("Warcraft II Scenario File Statwright");
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
  SetShowHint(true);
  CreateMenu();
  CreateFinger1();

  OpenDialog1 = new TOpenDialog(this, "OpenDialog1");
  // Entries come in description|pattern pairs, here four choices.
  OpenDialog1->Filter = "Scenario Files (*.pud)|*.pud|Unit Data Files (*.udt)|*.udt|"
                        "Ranksmith Unit Parts (*.un)|*.un|All Files (*.*)|*.*";
  OpenDialog1->DefaultExt = "PUD";
  SaveDialog1 = new TSaveDialog(this, "SaveDialog1");
  SaveDialog1->Filter = "Unit Data Files (*.udt)|*.udt|All Files (*.*)|*.*";
  SaveDialog1->DefaultExt = ".udt";
  OpenDialog3 = new TOpenDialog(this, "OpenDialog3");
  OpenDialog3->Title = "Locate War2.exe...";
  OpenDialog3->Filter = "Executables(*.exe)|*.exe";
  OpenDialog3->FileName = "WAR2.EXE";
  OpenDialog3->InitialDir = "C:\\WAR2";
  OpenDialog3->DefaultExt = ".exe";
  // Only an existing file can be picked, and the read-only box is hidden.
  OpenDialog3->Options = ofHideReadOnly | ofFileMustExist;

  CreateFieldEditor();
  // Start-up needs the finished window, so it runs when the create event fires rather than during
  // construction.
  OnCreate = [this](TObject *s) { FormCreate(s); };
}

void TfrmMain::CreateMenu() {
  MainformMenu = new TMainMenu(this, "MainformMenu");
  // A null handler leaves OnClick unset, as for submenu headers and "-" separators. The shortcut
  // defaults to none.
  auto item = [this](TMenuItem *parent, const char *name, const char *caption,
                     void (TfrmMain::*handler)(TObject *), TShortCut shortCut = 0) {
    auto *it = new TMenuItem(parent, name, caption, shortCut);
    if (handler)
      it->OnClick = [this, handler](TObject *s) { (this->*handler)(s); };
    return it;
  };
  TMenuItem &root = MainformMenu->Items();
  File1 = item(&root, "File1", "&File", nullptr);
  Open1 = item(File1, "Open1", "&Open...", &TfrmMain::Open1Click);
  N1 = item(File1, "N1", "-", nullptr);
  Save2 = item(File1, "Save2", "&Save", &TfrmMain::Save2Click);
  SaveAs1 = item(File1, "SaveAs1", "Save &As...", nullptr);
  SavetoPUD1 = item(SaveAs1, "SavetoPUD1", "Save to &PUD", &TfrmMain::SavetoPUD1Click);
  SavetoUN1 = item(SaveAs1, "SavetoUN1", "Save to UN", &TfrmMain::SavetoUN1Click);
  N4 = item(SaveAs1, "N4", "-", nullptr);
  SaveasUDT1 = item(SaveAs1, "SaveasUDT1", "Save as &UDT", &TfrmMain::SaveasUDT1Click);
  SaveasUN1 = item(SaveAs1, "SaveasUN1", "Save as UN", &TfrmMain::SaveasUN1Click);
  N2 = item(File1, "N2", "-", nullptr);
  Close1 = item(File1, "Close1", "&Close", &TfrmMain::Close1Click);
  FileInfo1 = item(File1, "FileInfo1", "File Info", &TfrmMain::FileInfo1Click);
  N3 = item(File1, "N3", "-", nullptr);
  Exit1 = item(File1, "Exit1", "E&xit", &TfrmMain::Exit1Click);
  Options1 = item(&root, "Options1", "Options", nullptr);
  CheckforUpdates1 =
      item(Options1, "CheckforUpdates1", "Check for Updates", &TfrmMain::CheckforUpdates1Click);
  War2Dir1 = item(Options1, "War2Dir1", "War2 Dir...", &TfrmMain::War2Dir1Click);
  Help1 = item(&root, "Help1", "Help", nullptr);
  About = item(Help1, "About", "About...", &TfrmMain::AboutClick, ShortCut(VK_F2, ssNone));
  VersionHistory1 =
      item(Help1, "VersionHistory1", "Version History...", &TfrmMain::VersionHistory1Click);
  SetMenu(MainformMenu);
}

// ---- Start-up, game folder, unit names --------------------------------------------

void TfrmMain::FormCreate(TObject *) {
  TRegistry reg;
  // Opening without create fails when the key is missing. In that case the key is created and the
  // folder is always asked for, and Author stays empty.
  if (reg.OpenKey(RegistryKey, false)) {
    War2Dir = reg.ReadString("War2Dir");
    Author = reg.ReadString("Author");
    // A stored folder that no longer holds MAINDAT.WAR is asked for again.
    if (!HasMaindat(War2Dir))
      LocateWar2("Please Locate war2.exe in the war2 Directory...");
  } else {
    reg.OpenKey(RegistryKey, true);
    LocateWar2("Please Locate war2.exe in the war2 Directory...");
  }
  // Runs whether or not a folder was picked. LoadUnitNames returns without change when the archive
  // cannot be read.
  LoadUnitNames();
}

void TfrmMain::War2Dir1Click(TObject *) {
  TRegistry reg;
  // Resets War2Dir to the stored folder, or to empty when the key is missing, dropping any
  // unstored pick. The dialog then starts in that folder.
  War2Dir = reg.OpenKey(RegistryKey, false) ? reg.ReadString("War2Dir") : std::string();
  OpenDialog3->InitialDir = War2Dir;
  LocateWar2("Please Locate war2.exe in the war2 Directory you wish to use...");
}

// The warning, then the locate dialog; a picked folder is kept, and stored when the game's
// data are there.
void TfrmMain::LocateWar2(const std::string &warning) {
  MessageDlg(warning, TMsgDlgType::mtWarning, mbOK);
  // Cancelling leaves War2Dir as it was.
  if (!OpenDialog3->Execute())
    return;
  // Kept for this session even when MAINDAT.WAR is absent; only the registry write depends on it.
  War2Dir = statwright::folderOf(OpenDialog3->FileName);
  if (HasMaindat(War2Dir)) {
    TRegistry reg;
    reg.OpenKey(RegistryKey, true);
    reg.WriteString("War2Dir", War2Dir);
  }
}

void TfrmMain::LoadUnitNames() {
  // The read is capped at StringArchiveSizeLimit, and a file that cannot be read gives an empty
  // optional.
  const auto archive = fileio::readAll(statwright::gameFilePath(War2Dir, {"DATA", "STRDAT.WAR"}),
                                       statwright::StringArchiveSizeLimit);
  if (!archive)
    return;
  const auto names = statwright::readArchiveUnitNames(*archive);
  if (!names)
    return;
  // The list is replaced only after the names parse, so any failure keeps the previous entries.
  UnitList->Items().Clear();
  for (const std::string &name : *names)
    UnitList->Items().Add(name);
}

void TfrmMain::Exit1Click(TObject *) {
  // Only OK closes the window; Cancel leaves it open.
  if (Application->MessageBox("Are you sure you want to quit?", "Quit?",
                              MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
    Close();
}

} // namespace statwright
