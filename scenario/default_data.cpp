#include "scenario/default_data.h"

#include "common/file_io.h"
#include "scenario/part_files.h"

#include <filesystem>

namespace war2 {

std::string defaultDataFilePath(const std::string &exePath) {
  return std::filesystem::path(exePath).replace_extension("DAT").string();
}

void restoreDefaultData(TPudImage &image, DefaultRestore what, const std::string &dataPath) {
  auto file = fileio::readAll(dataPath, PartFileSizeLimit);
  if (!file || file->size() < UnitFileSize)
    throw EDefaultDataError(DefaultDataMessages::CannotOpen + dataPath);
  if (what != DefaultRestore::Upgrade) {
    le::copy(*file, 0, image.sectionData(PudSection::UDTA), 0, UnitDataShortSize);
    image.UnitData().SetUseDefaults(0);
  }
  if (what != DefaultRestore::Unit) {
    le::copy(*file, UnitDataShortSize, image.sectionData(PudSection::UGRD), 0, TUpgradeData::Size);
    image.UpgradeData().SetUseDefaults(0);
  }
}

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
