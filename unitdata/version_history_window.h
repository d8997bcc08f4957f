// The version history: every release, newest first, with its changes.
#pragma once

#include "platform/vcl/vcl.h"

namespace statwright {

class TfrmVerHist : public vcl::TForm {
public:
  explicit TfrmVerHist(vcl::TComponent *owner);

  vcl::TRichEdit *RichEdit1;
  vcl::TButton *Button1;

  void Button1Click(vcl::TObject *Sender);
};

extern TfrmVerHist *frmVerHist;

} // namespace statwright
