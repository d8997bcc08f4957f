#include "scenario/ranksmith_windows.h"

#include "platform/vcl/vcl.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"

void CreateRanksmithWindows() {
  vcl::Application->CreateForm(infoform);
  vcl::Application->CreateForm(playerform);
  vcl::Application->CreateForm(upgradeform);
  vcl::Application->CreateForm(war2::AllowForm);
  vcl::Application->CreateForm(war2::RestForm);
  vcl::Application->CreateForm(war2::Buildform);
}
