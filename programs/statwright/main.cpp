#include "sprite/sizer.h"
#include "unitdata/TheMainForm.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->Initialize();
  vcl::Application->SetTitle("Statwright");
  vcl::Application->CreateForm(frmMain);
  vcl::Application->CreateForm(SizeForm);
  return vcl::Application->Run();
}
