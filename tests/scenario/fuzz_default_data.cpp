// Any bytes as the default-data file: a file too short for its data is refused and changes
// nothing; otherwise each restore copies exactly its data, sets the word it replaced to 0, and
// the image writes back to a scenario that reads again to the same image.
#include "scenario/default_data.h"
#include "scenario/part_files.h"
#include "scenario/pud_file.h"
#include "tests/fixtures/pud_builder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Setup {
  std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/fuzz_default_data-" + std::to_string(::getpid()) + ".DAT";
  war2::TPudImage image =
      war2::readPud(fixtures::buildPud(fixtures::PudRecipe{}), war2::TPudImage{}).PudImage;
  ~Setup() { std::remove(file.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const Setup setup;
  std::ofstream(setup.file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  const le::ConstBytes file(data, size);
  for (auto what :
       {war2::DefaultRestore::Data, war2::DefaultRestore::Unit, war2::DefaultRestore::Upgrade}) {
    war2::TPudImage image = setup.image;
    try {
      war2::restoreDefaultData(image, what, setup.file);
    } catch (const war2::EDefaultDataError &) {
      if (size >= war2::UnitFileSize || !(image == setup.image))
        std::abort();
      continue;
    }
    if (size < war2::UnitFileSize)
      std::abort();
    const bool unit = what != war2::DefaultRestore::Upgrade;
    const bool upgrade = what != war2::DefaultRestore::Unit;
    const auto udta = image.sectionData(war2::PudSection::UDTA);
    const auto ugrd = image.sectionData(war2::PudSection::UGRD);
    const auto expectedUdta =
        unit ? file.subspan(0, war2::UnitDataShortSize)
             : setup.image.sectionData(war2::PudSection::UDTA).subspan(0, war2::UnitDataShortSize);
    const auto expectedUgrd = upgrade
                                  ? file.subspan(war2::UnitDataShortSize, war2::TUpgradeData::Size)
                                  : setup.image.sectionData(war2::PudSection::UGRD);
    if (!std::equal(udta.begin() + 2, udta.begin() + war2::UnitDataShortSize,
                    expectedUdta.begin() + 2) ||
        !std::equal(ugrd.begin() + 2, ugrd.end(), expectedUgrd.begin() + 2))
      std::abort();
    if ((unit && image.UnitData().UseDefaults() != 0) ||
        (upgrade && image.UpgradeData().UseDefaults() != 0))
      std::abort();

    const auto written = war2::writePud(image, true, {});
    if (!(war2::readPud(written, war2::TPudImage{}).PudImage == image))
      std::abort();
  }
  return 0;
}
