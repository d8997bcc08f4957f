/*
 * Finds a unit-list entry by case-insensitive prefix. On a match it scrolls to the entry, selects
 * it and then calls the caller's show callback.
 */
#include "unitdata/unit_name_search.h"

#include <algorithm>

namespace unitsearch {

namespace {

char Capital(char c) {
  // Only ASCII a to z are raised. Other bytes, accented letters among them, are compared
  // unchanged.
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool unitNameMatches(const std::string &entry, const std::string &text) {
  if (entry.size() < text.size())
    return false;
  return std::equal(text.begin(), text.end(), entry.begin(),
                    [](char t, char e) { return Capital(t) == Capital(e); });
}

int findUnitEntry(const vcl::TStrings &items, const std::string &text) {
  // The bound stops at the list's end when the list holds fewer than 104 entries, so Get is never
  // asked for a missing one.
  const int last = std::min(items.Count(), SearchedEntries);
  for (int i = 0; i < last; ++i)
    if (unitNameMatches(items.Get(i), text))
      return i;
  return -1;
}

bool searchUnitList(vcl::TListBox &list, const std::string &text,
                    const std::function<void()> &show) {
  const int found = findUnitEntry(list.Items(), text);
  if (found < 0)
    return false;
  list.SetTopIndex(found);
  list.SetItemIndex(found);
  if (show)
    show();
  return true;
}

} // namespace unitsearch
