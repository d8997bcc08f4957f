// The windows Statwright creates after its main window, in the program's order.
#pragma once

namespace statwright {

// frmAbout, frmVerHist, SizeForm, frmInfo, FingerStatus, FingerInfo.
void createWindowsAfterMain();

} // namespace statwright
