// The exchange between the host's map record and the scenario image in plug-in mode.
//
//   takeOverHostRecord(r, img)  the record's parts into the image (at start-up)
//   handBackHostRecord(img, r)  the image's parts back into the record (when the plug-in closes)
//
// Both copy the unit, upgrade and allowance data and the description whole, the sides and
// owners of all sixteen slots, the start resources and computer players of the first eight,
// era and version. Map size and the second half of the type data only go
// from the host to the image: the host keeps its own.
#pragma once

#include "hostlink/plugin_view.h"
#include "scenario/pud_image.h"

namespace war2 {

// Player slots whose start resources and computer players are exchanged.
inline constexpr unsigned HostSlots = 8;

void takeOverHostRecord(const TPlugInRecord &r, TPudImage &img);
void handBackHostRecord(const TPudImage &img, TPlugInRecord &r);

} // namespace war2
