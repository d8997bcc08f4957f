// The file-information window: author and description of a unit-data file.
#pragma once

#include "platform/vcl/vcl.h"

namespace statwright {

class TfrmInfo : public vcl::TForm {
public:
  explicit TfrmInfo(vcl::TComponent *owner);

  vcl::TLabel *Label1;
  vcl::TLabel *Label2;
  vcl::TButton *cmdBye;

  void cmdByeClick(vcl::TObject *Sender);
};

extern TfrmInfo *frmInfo;

} // namespace statwright
