// The main window's update check, its finger component and the commands that
// show the small windows.
#include "unitdata/TheMainForm.h"

#include "platform/registry/registry.h"
#include "unitdata/about_box.h"
#include "unitdata/file_info_window.h"
#include "unitdata/update_check.h"
#include "unitdata/version_history_window.h"

using namespace vcl;

namespace statwright {

namespace {

constexpr const char *SettingsKey = "\\Software\\Statwright";
constexpr const char *QueryValue = "FingerQuery";
constexpr const char *DefaultQuery = "statwright@updates.example.org";

// The user and server the update check asks: the setting, else our own.
std::string UpdateQuery() {
  platform::TRegistry reg;
  std::string query;
  if (reg.OpenKey(SettingsKey, false))
    query = reg.ReadString(QueryValue);
  return query.empty() ? DefaultQuery : query;
}

} // namespace

void TfrmMain::CreateFinger1() {
  Finger1 = new TFinger(this, "Finger1");
  Finger1->SetTimeOut(60);
  Finger1->OnConnecting = [this](TObject *s) { Finger1Connecting(s); };
  Finger1->OnReceiving = [this](TObject *s) { Finger1Receiving(s); };
  Finger1->OnClosed = [this](TObject *s) { Finger1Closed(s); };
  Finger1->OnError = [this](TObject *s, std::string msg) { Finger1Error(s, std::move(msg)); };
}

void TfrmMain::CheckforUpdates1Click(TObject *) {
  update_check::Run(*Finger1, UpdateQuery());
}

void TfrmMain::Finger1Connecting(TObject *) {
  update_check::Connecting();
}

void TfrmMain::Finger1Receiving(TObject *) {
  update_check::Receiving();
}

void TfrmMain::Finger1Closed(TObject *) {
  update_check::Closed();
}

void TfrmMain::Finger1Error(TObject *, std::string) {
  update_check::Error();
}

void TfrmMain::AboutClick(TObject *) {
  frmAbout->Show();
}

void TfrmMain::VersionHistory1Click(TObject *) {
  frmVerHist->Show();
}

// The header describes the loaded file only when that file is a .udt and the
// header is signed (read from a headed file, or given by Save as UDT since).
// After a plain .udt or a .un the labels stay empty rather than showing table
// bytes or another file's header.
void TfrmMain::FileInfo1Click(TObject *) {
  if (FileKind != 2) {
    MessageDlg("You must have a UDT file open!", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  const bool described = SameText(ExtractFileExt(LoadedFileName), ".udt") && UdtHeader.Signed();
  frmInfo->Show();
  frmInfo->Label1->SetCaption(described ? UdtHeader.Author() : "");
  frmInfo->Label2->SetCaption(described ? UdtHeader.Description() : "");
}

} // namespace statwright
