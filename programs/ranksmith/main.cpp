#include "scenario/ranksmith.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"

int main(int argc, char **argv) {
  vcl::TApplication app(argc, argv);
  vcl::Application->Initialize();
  vcl::Application->SetTitle("Ranksmith-Win");
  vcl::Application->CreateForm(war2form);
  vcl::Application->CreateForm(infoform);
  vcl::Application->CreateForm(playerform);
  vcl::Application->CreateForm(upgradeform);
  vcl::Application->CreateForm(war2::AllowForm);
  vcl::Application->CreateForm(war2::RestForm);
  vcl::Application->CreateForm(war2::Buildform);
  return RanksmithExitStatus(vcl::Application->Run());
}
