// The windows Ranksmith creates after its main window, in the program's order.
#pragma once

namespace ranksmith {

// infoform, playerform, upgradeform, AllowForm, RestForm, Buildform.
void createRanksmithWindows();

} // namespace ranksmith
