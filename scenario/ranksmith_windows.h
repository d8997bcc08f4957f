// The windows Ranksmith creates after its main window, in the program's order.
#pragma once

// infoform, playerform, upgradeform, AllowForm, RestForm, Buildform.
void CreateRanksmithWindows();
