// The host's map record filled from a scenario file, so that a plug-in run under the test
// host sees a real map and a run without edits hands back what it was given.
//
//   TPlugInRecord r = testhost::recordFromScenario(bytes);   // throws war2::EPudError
//
// Every field takes the data of its section; the UseDefaults words are the file's. A map
// without ERAX gives EraX its Era; the unit data room beyond a short UDTA stays zero.
#pragma once

#include "common/le_bytes.h"
#include "hostlink/plugin_view.h"

namespace testhost {

TPlugInRecord recordFromScenario(le::ConstBytes file);

} // namespace testhost
