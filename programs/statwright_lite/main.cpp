#include "sprite/sizer.h"
#include "unitdata_lite/TheAboutBoxLite.h"
#include "unitdata_lite/mainform.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->Initialize();
  vcl::Application->SetTitle("Statwright Lite - Tessera Plugin");
  vcl::Application->CreateForm(statwright_lite::frmMain);
  vcl::Application->CreateForm(gfxconv::SizeForm);
  vcl::Application->CreateForm(statwright_lite::frmAbout);
  return vcl::Application->Run();
}
