/*
 * Starts Ranksmith: it creates the main form first and the other windows after it, and maps the
 * loop's result to the exit code through ranksmithExitStatus.
 */
#include "scenario/ranksmith.h"
#include "scenario/ranksmith_windows.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->Initialize();
  vcl::Application->SetTitle("Ranksmith-Win");
  vcl::Application->CreateForm(ranksmith::war2form);
  ranksmith::createRanksmithWindows();
  return ranksmith::ranksmithExitStatus(vcl::Application->Run());
}
