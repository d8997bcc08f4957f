// The scenario commands of the main window: opening and saving a scenario, the map-kind items
// and the default restrictions of the Options menu.
#include "scenario/ranksmith.h"

#include "common/file_io.h"

using namespace vcl;
using war2::RanksmithState;

namespace ranksmith {

// Returns true only when the user presses OK; any other answer leaves the existing file alone.
bool askerase(const std::string &FileName) {
  return MessageDlg("Warning: Do you wish to overwrite the file: \r" + FileName,
                    TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
}

void Twar2form::PUD1Click(TObject *) {
  auto &S = RanksmithState;
  // The first open after start-up takes the file named on the command line instead of asking, but
  // only outside plug-in mode and while no file has been opened yet.
  const bool fromCommandLine = ParamCount() >= 1 && !S.PlugInMode && S.NoFile;
  std::string path;
  if (fromCommandLine) {
    path = ParamStr(1);
  } else {
    OpenPUD->FileName.clear();
    if (!OpenPUD->Execute()) {
      // Cancelling the dialog while nothing has been opened yet closes the main window.
      if (S.NoFile)
        Close();
      return;
    }
    path = OpenPUD->FileName;
  }

  try {
    war2::loadScenario(S, path);
  } catch (const war2::EPudError &e) {
    if (dynamic_cast<const war2::EPudOpenError *>(&e))
      Application->MessageBox(war2::PudMessages::CannotOpen, "Loading error", MB_OK);
    else
      Application->MessageBox(e.what(), "Loading error", MB_OK | MB_ICONERROR);
    OpenPUD->FileName.clear();
    // A refused command-line file marks the run as ended on failure, which ranksmithExitStatus
    // turns into a non-zero exit status.
    if (fromCommandLine) {
      S.EndedOnFailure = true;
      Close();
    }
    // NoFile is cleared even on failure, so later opens always go through the dialog;
    // UpdateSaveMenu then re-evaluates Save1.
    S.NoFile = false;
    UpdateSaveMenu();
    return;
  }
  ShowFirstUnit();
  ShowUseDefaults();
  setinfoapp();
  FormActivate(this);
}

void Twar2form::PUD2Click(TObject *) {
  auto &S = RanksmithState;
  // The shown controls are stored into the tables first so the written image carries the latest
  // edits; GetData does nothing while no unit is shown.
  GetData(S.UnitPos);
  if (!ScenarioLoaded())
    return;
  SavePUD->FileName = S.CurrentFileName;
  if (SavePUD->Execute()) {
    const std::string name = SavePUD->FileName;
    // An existing file is overwritten only after askerase confirms; a declined question skips the
    // save but still refreshes the check marks and title.
    if (!fileio::exists(name) || askerase(name)) {
      try {
        war2::saveScenario(S, name);
        TellEditsIgnored();
      } catch (const war2::EPudError &e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      }
    }
  }
  ShowUseDefaults();
  setinfoapp();
}

void Twar2form::Makemapav133map1Click(TObject *) {
  war2::makeV133Map(RanksmithState);
  setinfoapp();
}

void Twar2form::Makemapastandardmap1Click(TObject *) {
  war2::makeStandardMap(RanksmithState);
  setinfoapp();
}

void Twar2form::Restoredefaultrestrictions1Click(TObject *) {
  war2::SetDefaultRest(RanksmithState.PudImage);
}

} // namespace ranksmith
