// The windows Statwright creates after its main window, in the program's order.
#pragma once

// frmAbout, frmVerHist, SizeForm, frmInfo, FingerStatus, FingerInfo.
void CreateWindowsAfterMain();
