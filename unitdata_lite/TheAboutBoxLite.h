// Statwright Lite's about box.
#pragma once

#include "platform/vcl/vcl.h"

namespace statwright_lite {

// All eight control pointers are set by the constructor, which creates each control with the form
// as owner.
class TfrmAbout : public vcl::TForm {
public:
  explicit TfrmAbout(vcl::TComponent *owner);

  vcl::TLabel *ProgramName, *LiteMark, *Version;
  vcl::TLabel *Author, *Contact1, *Contact2;
  vcl::TMemo *Notes;
  vcl::TButton *Button1;

  void Button1Click(vcl::TObject *Sender);
};

// Shared instance; the main form's About command shows it.
extern TfrmAbout *frmAbout;

} // namespace statwright_lite
