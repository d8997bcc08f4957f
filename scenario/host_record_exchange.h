// The exchange between the host's map record and the scenario image in plug-in mode.
//
//   takeOverHostRecord(r, img, kept)  the record's parts into the image (at start-up); the
//                               record's UseDefaults words are kept as a loaded scenario's are
//                               (scenario/kept_use_defaults.h)
//   handBackHostRecord(img, kept, r)  the image's parts back into the record (when the plug-in
//                               closes), with the words a scenario save of the image writes
//
// Both copy the unit, upgrade and allowance data and the description whole, the sides and
// owners of all sixteen slots, the start resources and computer players of the first eight,
// era and version. Map size and the second half of the type data only go
// from the host to the image: the host keeps its own.
#pragma once

#include "hostlink/plugin_view.h"
#include "scenario/kept_use_defaults.h"
#include "scenario/pud_image.h"

namespace war2 {

// Player slots whose start resources and computer players are exchanged.
inline constexpr unsigned HostSlots = 8;

void takeOverHostRecord(const TPlugInRecord &r, TPudImage &img, TKeptUseDefaults &kept);
void handBackHostRecord(const TPudImage &img, const TKeptUseDefaults &kept, TPlugInRecord &r);

} // namespace war2
