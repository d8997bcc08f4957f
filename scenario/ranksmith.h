// Ranksmith's main window: the unit editor, the scenario commands, start-up
// in normal and plug-in mode.
//
// API summary
//   Twar2form              the main window (`war2form`); every component under its own name.
//     PutData(Pos) / GetData(Pos)   show / store unit type Pos - 1 (0: nothing).
//     setinfoapp()                  the title line.
//     CheckPlugIn()                 creates `Link`, chooses the mode from the command line.
//     ShowEditorWindow(form)        shows that editor window while it exists.
//     TablesStored()                called after every store into the unit or upgrade tables.
//   Link                   the host link, created by CheckPlugIn, freed by FormDestroy.
//   UnitClip, ClipValid    the one-entry unit clipboard (scenario/unit_clipboard.h).
//   SetBit / UnSetBit      one bit of a byte.
//   askerase(FileName)     the overwrite question; true on OK.
#pragma once

#include "hostlink/TesseraTools.h"
#include "platform/vcl/vcl.h"
#include "scenario/bit_routines.h"
#include "scenario/default_data.h"
#include "scenario/part_files.h"
#include "scenario/ranksmith_state.h"
#include "scenario/unit_clipboard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ranksmith {

inline war2::TUnitClip UnitClip;
inline bool ClipValid = false;
inline TTesseraInterface *Link = nullptr;

bool askerase(const std::string &FileName);

// The program's exit status once its event loop has returned `LoopResult`: non-zero when it
// ended because the host link failed or the file on its command line was refused.
int ranksmithExitStatus(int LoopResult);

class Twar2form : public vcl::TForm {
public:
  explicit Twar2form(vcl::TComponent *AOwner);

  // Menu
  vcl::TMainMenu *MainMenu1;
  vcl::TMenuItem *File1, *Open1, *PUD1, *Unit1, *N2, *Unitpart2, *Upgradepart2, *Playerpart1,
      *Allowpart1;
  vcl::TMenuItem *Save1, *PUD2, *Unitfile1, *N3, *Unitpart1, *Upgradepart1, *Playerpart2,
      *Allowpart2;
  vcl::TMenuItem *N1, *Exit1;
  vcl::TMenuItem *Edit1, *Store1, *Paste1, *Restoreunit1;
  vcl::TMenuItem *Options1, *Makemapav133map1, *Makemapastandardmap1, *N4, *Restoredefaulunit1, *R1,
      *Restoredefaultupgrade1, *Restoredefaultrestrictions1, *N5, *Usedefaultdata, *Defaultupgrade;
  vcl::TMenuItem *Windows1, *Mapinfo1, *EditPlayer1, *EditUpgrade1, *Allowedproperties1,
      *Allowedunits1, *Buildingsallowed1;
  vcl::TMenuItem *Help1, *Help2, *About1, *Whatisnew1;

  // Dialogs
  vcl::TOpenDialog *OpenPUD, *OpenUNT, *OpenUnitPart, *OpenUpgradepart, *openplayerpart, *OpenAllow;
  vcl::TSaveDialog *SavePUD, *SaveUNT, *SaveUnitPart, *SaveUpgradePart, *saveplayerpart, *SaveAllow;

  // Unit editor
  vcl::TLabel *UnitName;
  vcl::TListBox *ListBox1;
  vcl::TEdit *e_hp, *e_bd, *e_pd, *e_armor, *e_range, *e_sight;
  vcl::TEdit *e_ctime, *e_cgold, *e_cwood, *e_coil;
  vcl::TEdit *e_pts, *e_decay, *e_react, *e_frame;
  vcl::TEdit *e_prio, *e_annoy, *e_CPUreact;
  vcl::TEdit *e_sizex, *e_sizey, *e_boxx, *e_boxy;
  vcl::TCheckBox *f1_magic, *f1_weapon, *f1_armor, *f1_land, *f1_air, *f1_sea, *f1_multi;
  vcl::TComboBox *missilelist, *typelist, *actionlist;
  vcl::TPanel *Panel1;
  vcl::TButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;

  void PutData(std::uint16_t Pos);
  void GetData(std::uint16_t Pos);
  void setinfoapp();
  void CheckPlugIn();
  // Shows that editor window (no-op while it does not exist).
  void ShowEditorWindow(vcl::TForm *Form);

  // Unit editor
  void ListBox1Click(vcl::TObject *Sender);
  void Store1Click(vcl::TObject *Sender);
  void Paste1Click(vcl::TObject *Sender);
  void UsedefaultdataClick(vcl::TObject *Sender);
  void DefaultupgradeClick(vcl::TObject *Sender);

  // Main window
  void FormCreate(vcl::TObject *Sender);
  void FormActivate(vcl::TObject *Sender);
  void FormClick(vcl::TObject *Sender);
  void FormClose(vcl::TObject *Sender, vcl::TCloseAction &Action);
  void FormDestroy(vcl::TObject *Sender);
  void FormBeforeCommand(vcl::TObject *Sender);
  void Exit1Click(vcl::TObject *Sender);
  void About1Click(vcl::TObject *Sender);
  void Whatisnew1Click(vcl::TObject *Sender);
  void Restoredefaultrestrictions1Click(vcl::TObject *Sender);
  void Makemapav133map1Click(vcl::TObject *Sender);
  void Makemapastandardmap1Click(vcl::TObject *Sender);
  void PUD1Click(vcl::TObject *Sender);
  void PUD2Click(vcl::TObject *Sender);

  // Part files and default data
  void Unit1Click(vcl::TObject *Sender);
  void Unitpart2Click(vcl::TObject *Sender);
  void Upgradepart2Click(vcl::TObject *Sender);
  void Playerpart1Click(vcl::TObject *Sender);
  void Allowpart1Click(vcl::TObject *Sender);
  void Unitfile1Click(vcl::TObject *Sender);
  void Unitpart1Click(vcl::TObject *Sender);
  void Upgradepart1Click(vcl::TObject *Sender);
  void Playerpart2Click(vcl::TObject *Sender);
  void Allowpart2Click(vcl::TObject *Sender);
  void Restoredefaulunit1Click(vcl::TObject *Sender);
  void R1Click(vcl::TObject *Sender);
  void Restoredefaultupgrade1Click(vcl::TObject *Sender);

  // Editor windows
  void Mapinfo1Click(vcl::TObject *Sender);
  void EditPlayer1Click(vcl::TObject *Sender);
  void EditUpgrade1Click(vcl::TObject *Sender);
  void Allowedproperties1Click(vcl::TObject *Sender);
  void Allowedunits1Click(vcl::TObject *Sender);
  void Buildingsallowed1Click(vcl::TObject *Sender);
  void Button1Click(vcl::TObject *Sender);
  void Button2Click(vcl::TObject *Sender);
  void Button3Click(vcl::TObject *Sender);
  void Button4Click(vcl::TObject *Sender);
  void Button5Click(vcl::TObject *Sender);
  void Button6Click(vcl::TObject *Sender);

private:
  void CreateMenu();
  void CreateDialogs();
  void CreateUnitEditor();
  vcl::TCheckBox *FlagBox(unsigned bit) const;
  // Save1 is enabled once a scenario is shown and the start-up open is done.
  void UpdateSaveMenu();
  void ShowFirstUnit();
  void ShowUseDefaults();
  // Closes the other shown windows, which so store what they show.
  void CloseOtherWindows();
  // After a store into the unit or upgrade tables: the check marks, and in plug-in mode the
  // note that edits have no effect.
  void TablesStored();
  void TellEditsIgnored();
  void ChooseUseDefaults(vcl::TMenuItem *Item, war2::UseDefaultsSection Section,
                         const char *Question);
  // Stores the controls into unit type `unit` of `ud`.
  void StoreControls(war2::UnitRecordView &ud, unsigned unit);
  void ShowUnitZero();
  bool ScenarioLoaded() const;
  void OpenPartFile(vcl::TOpenDialog *Dialog, war2::PartKind Kind);
  void SavePartFile(vcl::TSaveDialog *Dialog, war2::PartKind Kind);
  void RestoreDefaults(war2::DefaultRestore What);

  // The unit type PutData showed last, its tables then and as storing the untouched controls
  // leaves them.
  std::uint16_t shownPos_ = 0;
  std::vector<std::uint8_t> shownTables_, untouchedTables_;
  bool editsIgnoredTold_ = false;
};

extern Twar2form *war2form;

} // namespace ranksmith
