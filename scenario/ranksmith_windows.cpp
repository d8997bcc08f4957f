/*
 * Creates the six editor windows through the application, in the order the header lists them.
 */
#include "scenario/ranksmith_windows.h"

#include "platform/vcl/vcl.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"

namespace ranksmith {

// Runs after the main window exists; the Windows menu handlers show a window only once it is among
// the application's forms.
void createRanksmithWindows() {
  vcl::Application->CreateForm(infoform);
  vcl::Application->CreateForm(playerform);
  vcl::Application->CreateForm(upgradeform);
  vcl::Application->CreateForm(AllowForm);
  vcl::Application->CreateForm(RestForm);
  vcl::Application->CreateForm(Buildform);
}

} // namespace ranksmith
