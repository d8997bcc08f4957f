// State of Ranksmith's main-window unit, shared by all of its windows for the
// program's lifetime: the scenario image and file state, the mode and the
// shown unit type.
#pragma once

#include "scenario/pud_file.h"

#include <cstdint>

namespace war2 {

struct TRanksmithState : TScenarioState {
  bool PlugInMode = false;     // started with the plug-in switch
  bool HostDataCopied = false; // the host's record has been taken into PudImage
  std::uint16_t UnitPos = 0;   // shown unit type + 1; 0 while none is shown
  bool EndedOnFailure = false; // the program ends because its link or its file failed
};

// The unit's state; tests reset it with `RanksmithState = {}`.
inline TRanksmithState RanksmithState;

} // namespace war2
