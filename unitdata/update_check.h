// The update check: asks the finger server for the newest release, shows the
// steps in FingerStatus and the rest of the reply in FingerInfo. The main
// window's menu command and its finger component's events call these.
#pragma once

#include <string>

#include "unitdata/finger_client.h"

namespace statwright {

namespace update_check {

// Runs `query` with `finger`, typing the reply into FingerInfo's memo. A
// failing run leaves through its EFingerError after the error event has told
// the user. While a check waits, another request only brings the status
// window to the front.
void Run(TFinger &finger, const std::string &query);

// The finger component's events.
void Connecting();
void Receiving();
void Closed();
void Error();

inline constexpr const char *NewerText =
    "There is a newer version of Statwright than the one you are currently using available.  "
    "You may get it from the location in the FingerInfo window.";
inline constexpr const char *UpToDateText = "Your version of Statwright is up to date!";
inline constexpr const char *FailureText =
    "An error occurred!  Be sure to be properly connected to the Internet!";
inline constexpr const char *UnreadableReplyText =
    "The update server's reply could not be read: its third line holds no version number.";

} // namespace update_check

} // namespace statwright
