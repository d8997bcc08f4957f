/*
 * Drives one update query through the finger component and the two status windows. Run clears
 * FingerInfo's memo, makes it the component's terminal, runs Execute, then reads the announced
 * version from the reply and reports it. The event handlers only change the status caption while
 * Execute runs, and Error also shows a failure box and hides the status window.
 */
#include "unitdata/update_check.h"

#include "unitdata/finger_reply_window.h"
#include "unitdata/finger_status_window.h"
#include "unitdata/release_version.h"

using namespace vcl;

namespace statwright {

namespace update_check {

namespace {

void ShowStep(const std::string &text) {
  FingerStatus->Panel1->SetCaption(text);
}

} // namespace

void Run(TFinger &finger, const std::string &query) {
  // A check already under way is not started again.
  if (finger.Running()) {
    FingerStatus->Show();
    return;
  }
  TMemo *reply = FingerInfo->fingered;
  reply->Clear();
  FingerStatus->Show();
  ShowStep("Initializing...");
  finger.SetTerminal(reply);
  finger.SetQuery(query);
  finger.Execute();

  ShowStep("Data Downloaded.  Interpreting...");
  const auto announced = release::announcedVersion(reply->Lines().ToVector());
  // An unreadable reply ends the run with an error box, and FingerInfo is not shown.
  if (!announced) {
    MessageDlg(UnreadableReplyText, TMsgDlgType::mtError, mbOK);
    FingerStatus->Hide();
    return;
  }
  MessageDlg(release::isNewerThanProgram(*announced) ? NewerText : UpToDateText,
             TMsgDlgType::mtInformation, mbOK);
  // The first three reply lines are dropped once the version has been taken from the reply, and
  // FingerInfo shows what is left.
  for (int i = 0; i < 3; ++i)
    reply->Lines().Delete(0);
  FingerInfo->Show();
  FingerStatus->Hide();
}

void Connecting() {
  ShowStep("Connecting...");
}

void Receiving() {
  ShowStep("Recieving Data...");
}

void Closed() {
  ShowStep("Closing Connection...");
}

void Error() {
  ShowStep("ERROR!");
  MessageDlg(FailureText, TMsgDlgType::mtError, mbOK);
  FingerStatus->Hide();
}

} // namespace update_check

} // namespace statwright
