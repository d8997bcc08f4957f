// The about box: the program's name, version, author and credits.
#pragma once

#include "platform/vcl/vcl.h"

namespace statwright {

class TfrmAbout : public vcl::TForm {
public:
  explicit TfrmAbout(vcl::TComponent *owner);

  vcl::TLabel *lblName;
  vcl::TLabel *lblVersion;
  vcl::TLabel *lblAuthor;
  vcl::TLabel *lblMail;
  vcl::TLabel *lblWeb;
  vcl::TMemo *Memo1;
  vcl::TButton *Button1;
  vcl::TButton *Button2;

  void Button1Click(vcl::TObject *Sender);
  void Button2Click(vcl::TObject *Sender);
};

extern TfrmAbout *frmAbout;

} // namespace statwright
