// Statwright's main window `frmMain`: the unit list and field editor, the file commands, the
// settings and the unit names, and the state the program keeps while it runs.
//
// API summary
//   TfrmMain                 the window; every component and handler under its own name.
//     state                  CurrentUnit, UnitTables, War2Dir, Author, Loading, UdtHeader,
//                            OpenFile, FileKind, UdtaOffset, LoadedFileName.
//     OpenFileIsOpen()       whether the file OpenFile names is still held (a loaded scenario
//                            or a re-created unit-data file).
//   frmMain                  the window's variable.
#pragma once

#include "platform/vcl/vcl.h"
#include "unitdata/udt_file.h"

#include <cstdint>
#include <string>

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

  // Unit list
  vcl::TListBox *UnitList;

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

  // Update check and small windows
  void FileInfo1Click(vcl::TObject *Sender);
  void CheckforUpdates1Click(vcl::TObject *Sender);
  void AboutClick(vcl::TObject *Sender);
  void VersionHistory1Click(vcl::TObject *Sender);

private:
  void CreateMenu();
  void CreateFieldEditor();
  void LocateWar2(const std::string &warning);
  void LoadUnitNames();
  void SetFileCaption(const std::string &kind);
  // Takes a new handle for the file just opened or created.
  void HoldFile();
  void ReleaseFile() { openFileIsOpen_ = false; }
  bool SaveOpenScenario();

  bool openFileIsOpen_ = false;
  std::int32_t nextHandle_ = 1;
};

extern TfrmMain *frmMain;
