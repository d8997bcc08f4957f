#include "scenario/ranksmith.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->Initialize();
  vcl::Application->SetTitle("Ranksmith-Win");
  vcl::Application->CreateForm(war2form);
  return vcl::Application->Run();
}
