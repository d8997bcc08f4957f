// The unit-name search of the two unit-data editors: the search box's text, as
// it stood before the key just typed, is looked up among the first 104 names
// of the unit list.
#pragma once

#include <functional>
#include <string>

#include "platform/vcl/vcl.h"

namespace unitsearch {

// Entries past this count (unit types 104 to 109) are never searched.
constexpr int SearchedEntries = 104;

// True when entry, cut to the length of text, equals text with the letters a
// to z of both taken as capitals; an entry shorter than text never matches.
bool unitNameMatches(const std::string &entry, const std::string &text);

// Position of the first matching entry among 0 to 103, or -1.
int findUnitEntry(const vcl::TStrings &items, const std::string &text);

// On a match scrolls the entry to the top of the list, selects it (which runs
// no click event) and calls show; without one changes nothing. True on a match.
bool searchUnitList(vcl::TListBox &list, const std::string &text,
                    const std::function<void()> &show);

} // namespace unitsearch
