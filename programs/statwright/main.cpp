#include "sprite/sizer.h"
#include "unitdata/TheMainForm.h"
#include "unitdata/about_box.h"
#include "unitdata/file_info_window.h"
#include "unitdata/finger_reply_window.h"
#include "unitdata/finger_status_window.h"
#include "unitdata/version_history_window.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->Initialize();
  vcl::Application->SetTitle("Statwright");
  vcl::Application->CreateForm(frmMain);
  vcl::Application->CreateForm(frmAbout);
  vcl::Application->CreateForm(frmVerHist);
  vcl::Application->CreateForm(SizeForm);
  vcl::Application->CreateForm(frmInfo);
  vcl::Application->CreateForm(FingerStatus);
  vcl::Application->CreateForm(FingerInfo);
  return vcl::Application->Run();
}
