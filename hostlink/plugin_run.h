// How a plug-in program opens and closes its link to the host, for Ranksmith and Statwright
// Lite. Each program gives its own reaction to a failing link (its own box and text around the
// link's message, its failure status); the run then ends.
//
//   pluginrun::openLink(Link, onFailure)          creates Link; opens it when started as a plug-in
//   pluginrun::closeLink(*Link, save, onFailure)  writes back when save, tells the host
//   pluginrun::exitStatus(loopResult, failed)     the program's exit status
#pragma once

#include "hostlink/TesseraTools.h"

#include <exception>
#include <functional>

namespace pluginrun {

// What a program does when its host link fails: tells its user and marks its run as failed.
// The application is then asked to terminate.
using LinkFailure = std::function<void(const std::exception &Error)>;

// Creates `link` and, when the program's first argument is the plug-in switch, opens it;
// returns whether the switch was given. A failing opening runs onFailure and ends the run.
bool openLink(TTesseraInterface *&link, const LinkFailure &onFailure);

// Closes `link`, writing the record back when `save`. A failing closing runs onFailure and
// ends the run.
void closeLink(TTesseraInterface &link, bool save, const LinkFailure &onFailure);

// The exit status of a program whose event loop returned `loopResult`: that result when it is
// not 0, else 1 when the run ended on a failure.
int exitStatus(int loopResult, bool endedOnFailure);

} // namespace pluginrun
