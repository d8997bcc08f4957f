/*
 * Remembers, for the unit and the upgrade section, the UseDefaults word it came in with, whether
 * it came in as default data, and a copy of its tables, while the image itself holds word 0. take
 * fills that record and clears the word, and changed compares the image's tables with the copy.
 * word feeds all of this to savedUseDefaults, and applied writes the result into a copy of the
 * image for saving. normalised patches the copy, and setByUser empties the record so that the
 * image's word rules again.
 */
#include "scenario/kept_use_defaults.h"

#include <algorithm>

namespace war2 {

namespace {

PudSection sectionOf(UseDefaultsSection s) {
  return s == UseDefaultsSection::Unit ? PudSection::UDTA : PudSection::UGRD;
}

// The word is the first data field of both sections, the tables follow it.
constexpr std::size_t TablesOffset = 2;

std::size_t tablesSize(UseDefaultsSection s) {
  return s == UseDefaultsSection::Unit ? UnitTablesSize : TUpgradeData::Size - TablesOffset;
}

void setWord(TPudImage &image, UseDefaultsSection s, std::uint16_t word) {
  le::setU16(image.sectionData(sectionOf(s)), 0, word);
}

constexpr std::array<UseDefaultsSection, 2> Both{UseDefaultsSection::Unit,
                                                 UseDefaultsSection::Upgrade};

} // namespace

le::ConstBytes useDefaultsTables(const TPudImage &image, UseDefaultsSection s) {
  return image.sectionData(sectionOf(s)).subspan(TablesOffset, tablesSize(s));
}

std::uint16_t imageUseDefaults(const TPudImage &image, UseDefaultsSection s) {
  return le::u16(image.sectionData(sectionOf(s)), 0);
}

TKeptUseDefaults TKeptUseDefaults::fromLoaded(TPudImage &image) {
  TKeptUseDefaults k;
  for (UseDefaultsSection s : Both)
    k.take(image, s, imageUseDefaults(image, s));
  return k;
}

void TKeptUseDefaults::take(TPudImage &image, UseDefaultsSection s, std::uint16_t word) {
  Kept &k = kept_[static_cast<std::size_t>(s)];
  // Read before k is overwritten: a section already held as default data stays so for any non-zero
  // word, while word 0 always clears the flag.
  const bool wasDefaultData = k.held && k.defaultData;
  const le::ConstBytes tables = useDefaultsTables(image, s);
  k.held = true;
  k.word = word;
  k.defaultData = word != 0 && (wasDefaultData || isDefaultDataSection(s, word, tables));
  k.tables.assign(tables.begin(), tables.end());
  setWord(image, s, 0);
}

bool TKeptUseDefaults::changed(const TPudImage &image, UseDefaultsSection s) const {
  const Kept &k = kept_[static_cast<std::size_t>(s)];
  return k.held && !std::ranges::equal(useDefaultsTables(image, s), k.tables);
}

std::uint16_t TKeptUseDefaults::word(const TPudImage &image, UseDefaultsSection s) const {
  const Kept &k = kept_[static_cast<std::size_t>(s)];
  if (!k.held)
    return imageUseDefaults(image, s);
  return savedUseDefaults(s, k.word, k.defaultData, changed(image, s), useDefaultsTables(image, s));
}

TPudImage TKeptUseDefaults::applied(const TPudImage &image) const {
  TPudImage out = image;
  for (UseDefaultsSection s : Both)
    setWord(out, s, word(image, s));
  return out;
}

bool TKeptUseDefaults::editsIgnored(const TPudImage &image, UseDefaultsSection s) const {
  return changed(image, s) && word(image, s) != 0;
}

void TKeptUseDefaults::setByUser(TPudImage &image, UseDefaultsSection s, std::uint16_t word) {
  kept_[static_cast<std::size_t>(s)] = Kept{};
  setWord(image, s, word);
}

void TKeptUseDefaults::normalised(UseDefaultsSection s, le::ConstBytes before,
                                  le::ConstBytes after) {
  Kept &k = kept_[static_cast<std::size_t>(s)];
  // A section that is not held, or a size that differs from the copy, leaves the record untouched.
  if (!k.held || before.size() != k.tables.size() || after.size() != k.tables.size())
    return;
  // Only bytes the copy still held as `before` are updated: kept 5, before 5, after 7 gives 7, but
  // kept 4, before 5 stays 4, so a real edit still counts as a change.
  for (std::size_t i = 0; i < k.tables.size(); ++i)
    if (before[i] != after[i] && k.tables[i] == before[i])
      k.tables[i] = after[i];
}

} // namespace war2
