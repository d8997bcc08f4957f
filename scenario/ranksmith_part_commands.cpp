// The part-file commands of the main window (File > Open and File > Save, all but PUD) and the
// default-data items of the Options menu. `S` is RanksmithState; D is the command's own dialog
// (CreateDialogs). An exception thrown below is left to the form layer's error box and ends the
// handler.
//
//   Open commands (a cancelled dialog ends the command):
//     1. openPart(S.PudImage, S.KeptUseDefaults, kind, D->FileName)
//     2. the check marks of the words; then, also when nothing was taken, refresh:
//        Unit1Click         D = OpenUNT          UnitFile     PutData(S.UnitPos)
//        Unitpart2Click     D = OpenUnitPart     UnitPart     (A)
//        Upgradepart2Click  D = OpenUpgradepart  UpgradePart  (A)
//        Playerpart1Click   D = openplayerpart   PlayerPart   nothing
//        Allowpart1Click    D = OpenAllow        AllowPart    PutData(S.UnitPos)
//        (A): S.UnitPos := 1; ListBox1 selects item 0; PutData(1); UnitName caption := the
//             selected item's text; actionlist enabled.
//   Save commands (a cancelled dialog ends the command):
//     1. Unitfile1Click, Unitpart1Click, Upgradepart1Click only: GetData(S.UnitPos)
//     2. savePart(S.PudImage, S.KeptUseDefaults, kind, D->FileName, askerase); the check marks
//        Unitfile1Click     D = SaveUNT          UnitFile
//        Unitpart1Click     D = SaveUnitPart     UnitPart
//        Upgradepart1Click  D = SaveUpgradePart  UpgradePart
//        Playerpart2Click   D = saveplayerpart   PlayerPart
//        Allowpart2Click    D = SaveAllow        AllowPart
//   A part saved carries the words a scenario save of the same image writes; a part taken in
//   gives each section it replaces the word of takenUseDefaults (scenario/use_defaults_rule.h).
//   The check marks of Usedefaultdata and Defaultupgrade show the words a save writes.
//   The three default-data commands: scenario/default_data.h.
#include "scenario/ranksmith.h"

#include "scenario/default_data.h"
#include "scenario/part_files.h"

using namespace vcl;
using war2::RanksmithState;

namespace ranksmith {

void Twar2form::OpenPartFile(TOpenDialog *Dialog, war2::PartKind Kind) {
  if (!Dialog->Execute())
    return;
  auto &S = RanksmithState;
  war2::openPart(S.PudImage, S.KeptUseDefaults, Kind, Dialog->FileName);
  ShowUseDefaults();
  switch (Kind) {
  case war2::PartKind::UnitPart:
  case war2::PartKind::UpgradePart:
    ShowUnitZero();
    break;
  case war2::PartKind::PlayerPart:
    break;
  default:
    PutData(S.UnitPos);
  }
}

void Twar2form::SavePartFile(TSaveDialog *Dialog, war2::PartKind Kind) {
  if (!Dialog->Execute())
    return;
  auto &S = RanksmithState;
  if (Kind == war2::PartKind::UnitFile || Kind == war2::PartKind::UnitPart ||
      Kind == war2::PartKind::UpgradePart)
    GetData(S.UnitPos);
  war2::savePart(S.PudImage, S.KeptUseDefaults, Kind, Dialog->FileName, askerase);
  ShowUseDefaults();
}

void Twar2form::RestoreDefaults(war2::DefaultRestore What) {
  auto &S = RanksmithState;
  try {
    war2::restoreDefaultData(S.PudImage, S.KeptUseDefaults, What,
                             war2::defaultDataFilePath(Application->ExeName()));
  } catch (const war2::EDefaultDataError &e) {
    Application->MessageBox(e.what(), Application->Title(), MB_OK);
    return;
  }
  ShowUseDefaults();
  PutData(S.UnitPos);
}

void Twar2form::Unit1Click(TObject *) {
  OpenPartFile(OpenUNT, war2::PartKind::UnitFile);
}
void Twar2form::Unitpart2Click(TObject *) {
  OpenPartFile(OpenUnitPart, war2::PartKind::UnitPart);
}
void Twar2form::Upgradepart2Click(TObject *) {
  OpenPartFile(OpenUpgradepart, war2::PartKind::UpgradePart);
}
void Twar2form::Playerpart1Click(TObject *) {
  OpenPartFile(openplayerpart, war2::PartKind::PlayerPart);
}
void Twar2form::Allowpart1Click(TObject *) {
  OpenPartFile(OpenAllow, war2::PartKind::AllowPart);
}
void Twar2form::Unitfile1Click(TObject *) {
  SavePartFile(SaveUNT, war2::PartKind::UnitFile);
}
void Twar2form::Unitpart1Click(TObject *) {
  SavePartFile(SaveUnitPart, war2::PartKind::UnitPart);
}
void Twar2form::Upgradepart1Click(TObject *) {
  SavePartFile(SaveUpgradePart, war2::PartKind::UpgradePart);
}
void Twar2form::Playerpart2Click(TObject *) {
  SavePartFile(saveplayerpart, war2::PartKind::PlayerPart);
}
void Twar2form::Allowpart2Click(TObject *) {
  SavePartFile(SaveAllow, war2::PartKind::AllowPart);
}
void Twar2form::Restoredefaulunit1Click(TObject *) {
  RestoreDefaults(war2::DefaultRestore::Data);
}
void Twar2form::R1Click(TObject *) {
  RestoreDefaults(war2::DefaultRestore::Unit);
}
void Twar2form::Restoredefaultupgrade1Click(TObject *) {
  RestoreDefaults(war2::DefaultRestore::Upgrade);
}

} // namespace ranksmith
