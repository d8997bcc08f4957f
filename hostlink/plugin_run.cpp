/*
 * Opens and closes a plug-in's host link. openLink allocates the link in every case, but opens it
 * only when the first argument is the plug-in switch. A failed opening, or a closing that raises
 * ETesseraInterfaceError, goes through the program's handler, and the application is then asked to
 * terminate.
 */
#include "hostlink/plugin_run.h"

#include "platform/vcl/forms.h"

namespace pluginrun {

namespace {

void endOnFailure(const std::exception &error, const LinkFailure &onFailure) {
  onFailure(error);
  vcl::Application->Terminate();
}

} // namespace

bool openLink(TTesseraInterface *&link, const LinkFailure &onFailure) {
  link = new TTesseraInterface;
  if (vcl::ParamCount() < 1 || !isTesseraPlugInSwitch(vcl::ParamStr(1)))
    return false;
  try {
    link->OpenPlugIn();
  } catch (const std::exception &e) {
    endOnFailure(e, onFailure);
  }
  return true;
}

void closeLink(TTesseraInterface &link, bool save, const LinkFailure &onFailure) {
  try {
    link.ClosePlugIn(save);
  } catch (const ETesseraInterfaceError &e) {
    endOnFailure(e, onFailure);
  }
}

// Loop result 3 is returned as it is; loop result 0 after a failed run gives 1.
int exitStatus(int loopResult, bool endedOnFailure) {
  if (loopResult != 0)
    return loopResult;
  return endedOnFailure ? 1 : 0;
}

} // namespace pluginrun
