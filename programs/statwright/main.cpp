/*
 * Starts Statwright: it creates the main form, then the remaining windows through
 * createWindowsAfterMain, and returns the loop's result.
 */
#include "unitdata/TheMainForm.h"
#include "unitdata/program_windows.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->Initialize();
  vcl::Application->SetTitle("Statwright");
  vcl::Application->CreateForm(statwright::frmMain);
  statwright::createWindowsAfterMain();
  return vcl::Application->Run();
}
