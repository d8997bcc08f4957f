/*
 * Starts Statwright Lite with its main, size and about forms, created in that order. The
 * application sits in an inner block, so it and its forms are destroyed before liteExitStatus
 * turns the loop's result into the exit code.
 */
#include "sprite/sizer.h"
#include "unitdata_lite/TheAboutBoxLite.h"
#include "unitdata_lite/mainform.h"

int main(int argc, char **argv) {
  int loopResult = 0;
  {
    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle("Statwright Lite - Tessera Plugin");
    vcl::Application->CreateForm(statwright_lite::frmMain);
    vcl::Application->CreateForm(gfxconv::SizeForm);
    vcl::Application->CreateForm(statwright_lite::frmAbout);
    loopResult = vcl::Application->Run();
  } // the forms are destroyed here: a link still open is closed
  return statwright_lite::liteExitStatus(loopResult);
}
