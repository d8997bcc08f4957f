/*
 * Finds the default-data file next to the executable and copies unit data, upgrade data or both
 * from it into the image's UDTA and UGRD sections. The unit data starts at file offset 0 and the
 * upgrade data follows at UnitDataShortSize. sectionsRestored names the sections replaced, and
 * each of them then records its use-defaults word in kept.
 */
#include "scenario/default_data.h"

#include "common/file_io.h"
#include "scenario/part_files.h"
#include "scenario/use_defaults_rule.h"

#include <filesystem>

namespace war2 {

std::string defaultDataFilePath(const std::string &exePath) {
  // Only the extension changes; "bin/ranksmith" becomes "bin/ranksmith.DAT", and an existing
  // extension is replaced.
  return std::filesystem::path(exePath).replace_extension("DAT").string();
}

void restoreDefaultData(TPudImage &image, TKeptUseDefaults &kept, DefaultRestore what,
                        const std::string &dataPath) {
  auto file = fileio::readAll(dataPath, PartFileSizeLimit);
  // An unreadable file or one shorter than UnitFileSize is refused before any copy, so the image
  // stays as it was.
  if (!file || file->size() < UnitFileSize)
    throw EDefaultDataError(DefaultDataMessages::CannotOpen + dataPath);
  // Data and Unit copy the unit data; Data and Upgrade copy the upgrade data.
  if (what != DefaultRestore::Upgrade)
    le::copy(*file, 0, image.sectionData(PudSection::UDTA), 0, UnitDataShortSize);
  if (what != DefaultRestore::Unit)
    le::copy(*file, UnitDataShortSize, image.sectionData(PudSection::UGRD), 0, TUpgradeData::Size);
  // The file's own words do not count: its tables apply when they are full.
  for (UseDefaultsSection s : sectionsRestored(what))
    kept.take(image, s, takenUseDefaults(s, 0, useDefaultsTables(image, s)));
}

// Data leaves the switch and reaches the final return, which gives both sections, Unit first.
std::vector<UseDefaultsSection> sectionsRestored(DefaultRestore what) {
  switch (what) {
  case DefaultRestore::Unit:
    return {UseDefaultsSection::Unit};
  case DefaultRestore::Upgrade:
    return {UseDefaultsSection::Upgrade};
  case DefaultRestore::Data:
    break;
  }
  return {UseDefaultsSection::Unit, UseDefaultsSection::Upgrade};
}

} // namespace war2
