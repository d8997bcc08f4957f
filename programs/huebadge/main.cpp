/*
 * Starts huebadge: sets the title from namecolour's text, creates its form, and returns the event
 * loop's result.
 */
#include "namecolour/kali.h"
#include "namecolour/texts.h"

#include "platform/vcl/vcl.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->SetTitle(std::string(namecolour::ApplicationTitle));
  vcl::Application->CreateForm(huebadge::Form1);
  return vcl::Application->Run();
}
