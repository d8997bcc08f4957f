#include "unitdata/TheMainForm.h"

// Filled in by the update-check and small-window work.

void TfrmMain::FileInfo1Click(vcl::TObject *) {}

void TfrmMain::CheckforUpdates1Click(vcl::TObject *) {}

void TfrmMain::AboutClick(vcl::TObject *) {}

void TfrmMain::VersionHistory1Click(vcl::TObject *) {}
