// Statwright's main window `frmMain`: the unit list and field editor, the file commands, the
// settings and the unit names, and the state the program keeps while it runs.
//
// API summary
//   TfrmMain                 the window; every component and handler under its own name.
//     state                  CurrentUnit, UnitTables, War2Dir, Author, Loading, UdtHeader,
//                            OpenFile, FileKind, UdtaOffset, LoadedFileName;
//                            DefaultDataSource: the tables loaded last are a default-data
//                            source (unitdata/unit_data_files.h).
//     OpenFileIsOpen()       whether the file OpenFile names is still held (a loaded scenario
//                            or a re-created unit-data file).
//   frmMain                  the window's variable.
#pragma once

#include "platform/vcl/vcl.h"
#include "unitdata/finger_client.h"
#include "unitdata/release_version.h"
#include "unitdata/udt_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace statwright {

class TfrmMain : public vcl::TForm {
public:
  explicit TfrmMain(vcl::TComponent *AOwner);

  // Menu
  vcl::TMainMenu *MainformMenu;
  vcl::TMenuItem *File1, *Open1, *N1, *Save2, *SaveAs1, *SavetoPUD1, *SavetoUN1, *N4, *SaveasUDT1,
      *SaveasUN1, *N2, *Close1, *FileInfo1, *N3, *Exit1;
  vcl::TMenuItem *Options1, *CheckforUpdates1, *War2Dir1;
  vcl::TMenuItem *Help1, *About, *VersionHistory1;

  // Dialogs
  vcl::TOpenDialog *OpenDialog1, *OpenDialog3;
  vcl::TSaveDialog *SaveDialog1;

  // Unit list and search
  vcl::TEdit *txtName;
  vcl::TListBox *UnitList;

  // Field editor
  vcl::TGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5;
  // EdSize* hold the selection box's size ("Box Width:", "Box Height:"), EdBox* the tile size:
  // the other way round from Statwright Lite's boxes of the same names.
  vcl::TEdit *ReactRange, *SightRange, *HP, *armor, *AttackRange, *bDam, *pDam, *cpuReact, *annoy,
      *points, *gold, *lumber, *oil, *BuildTime, *decay, *EdSizeY, *EdSizeX, *EdBoxY, *EdBoxX;
  vcl::TComboBox *unitType, *missile, *rightClick;
  vcl::TScrollBar *Priority;
  vcl::TLabel *Label13, *dec, *overall;
  vcl::TCheckBox *upgW, *upgA, *tL, *tS, *tA, *selectable, *Magic;
  vcl::TCheckBox *f0, *f1, *f2, *f3, *f5, *f6, *f7, *f8, *f9, *f10, *f11, *f12, *f14, *f15, *f16,
      *f17, *f18, *f19, *f20, *f21, *f22, *f24, *f25, *f26, *f27;
  vcl::TButton *Button1;
  vcl::TOpenDialog *OpenDialog2;

  // State of the window's unit
  std::int32_t CurrentUnit = 0;
  statwright::UnitTableBytes UnitTables{};
  std::string War2Dir;
  std::string Author;
  std::uint8_t Loading = 0;
  statwright::TUdtHeader UdtHeader;
  std::int32_t OpenFile = 0;
  std::int32_t FileKind = 0;
  std::int32_t UdtaOffset = 0;
  std::string LoadedFileName;
  bool DefaultDataSource = false;
  bool OpenFileIsOpen() const { return openFileIsOpen_; }

  // Frame, settings, unit names
  void FormCreate(vcl::TObject *Sender);
  void War2Dir1Click(vcl::TObject *Sender);
  void Exit1Click(vcl::TObject *Sender);

  // File commands
  void Open1Click(vcl::TObject *Sender);
  void Save2Click(vcl::TObject *Sender);
  void SavetoPUD1Click(vcl::TObject *Sender);
  void SaveasUDT1Click(vcl::TObject *Sender);
  void SaveasUN1Click(vcl::TObject *Sender);
  void SavetoUN1Click(vcl::TObject *Sender);
  void Close1Click(vcl::TObject *Sender);

  // Field editor
  void UnitListClick(vcl::TObject *Sender);
  void ReactRangeChange(vcl::TObject *Sender);
  void SightRangeChange(vcl::TObject *Sender);
  void HPChange(vcl::TObject *Sender);
  void armorChange(vcl::TObject *Sender);
  void unitTypeChange(vcl::TObject *Sender);
  void upgWClick(vcl::TObject *Sender);
  void upgAClick(vcl::TObject *Sender);
  void AttackRangeChange(vcl::TObject *Sender);
  void bDamChange(vcl::TObject *Sender);
  void pDamChange(vcl::TObject *Sender);
  void missileChange(vcl::TObject *Sender);
  void PriorityChange(vcl::TObject *Sender);
  void cpuReactChange(vcl::TObject *Sender);
  void annoyChange(vcl::TObject *Sender);
  void pointsChange(vcl::TObject *Sender);
  void goldChange(vcl::TObject *Sender);
  void lumberChange(vcl::TObject *Sender);
  void oilChange(vcl::TObject *Sender);
  void BuildTimeChange(vcl::TObject *Sender);
  void tLClick(vcl::TObject *Sender);
  void tSClick(vcl::TObject *Sender);
  void tAClick(vcl::TObject *Sender);
  void decayChange(vcl::TObject *Sender);
  void rightClickChange(vcl::TObject *Sender);
  void selectableClick(vcl::TObject *Sender);
  void MagicClick(vcl::TObject *Sender);
  void EdSizeYChange(vcl::TObject *Sender);
  void EdSizeXChange(vcl::TObject *Sender);
  void EdBoxYChange(vcl::TObject *Sender);
  void EdBoxXChange(vcl::TObject *Sender);
  void f0Click(vcl::TObject *Sender);
  void SetFlagBoxes();
  void CheckFlagBox(std::int32_t N);
  void txtNameKeyPress(vcl::TObject *Sender, char &Key);
  void Button1Click(vcl::TObject *Sender);
  void SizeChanged(vcl::TObject *Sender, std::int32_t Width, std::int32_t Height);

  // Update check and small windows
  TFinger *Finger1;
  void FileInfo1Click(vcl::TObject *Sender);
  void CheckforUpdates1Click(vcl::TObject *Sender);
  void AboutClick(vcl::TObject *Sender);
  void VersionHistory1Click(vcl::TObject *Sender);
  void Finger1Connecting(vcl::TObject *Sender);
  void Finger1Receiving(vcl::TObject *Sender);
  void Finger1Closed(vcl::TObject *Sender);
  void Finger1Error(vcl::TObject *Sender, std::string Msg);

private:
  void CreateMenu();
  void CreateFinger1();
  void CreateFieldEditor();
  void CreateGroups();
  void CreateWindowControls();
  void CreateFlagBoxes();
  // Stores into entry CurrentUnit - 1; ignored while no unit is shown.
  void StoreField(war2::UnitField field, std::uint32_t value);
  // The store rule of the edits: the text as a 32-bit integer, then its low bits.
  void StoreEdit(const vcl::TEdit *edit, war2::UnitField field, std::int32_t divisor = 1);
  std::uint32_t Shown(war2::UnitField field) const;
  void ShowDamage();
  void StoreTargets();
  void LocateWar2(const std::string &warning);
  void LoadUnitNames();
  void SetFileCaption(const std::string &kind);
  // Takes a new handle for the file just opened or created.
  void HoldFile();
  void ReleaseFile() { openFileIsOpen_ = false; }
  // The use-default word the scenario holds after the write; nullopt when it failed.
  std::optional<std::uint16_t> SaveOpenScenario();
  // After a save into a scenario that holds `word`: the notice that the game ignores its tables.
  void NoticeDefaultData(std::optional<std::uint16_t> word);

  bool openFileIsOpen_ = false;
  std::int32_t nextHandle_ = 1;
};

extern TfrmMain *frmMain;

} // namespace statwright
