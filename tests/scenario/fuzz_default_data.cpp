// Any bytes as the default-data file: a file too short for its data is refused and changes
// nothing; otherwise each restore copies exactly its data, a section it replaced saves with the
// word 0 (1 over all-zero tables), and the image writes back to a scenario that reads again to
// what was written.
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

// Built once per process as a static; the process id keeps parallel runs from sharing a file, and
// the destructor removes it at exit.
struct Setup {
  std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/fuzz_default_data-" + std::to_string(::getpid()) + ".DAT";
  // The baseline image and its kept words come from reading a default scenario.
  war2::PudContents read = war2::readPud(fixtures::buildPud(fixtures::PudRecipe{}), {});
  war2::TPudImage image = read.PudImage;
  war2::TKeptUseDefaults kept = read.Kept;
  ~Setup() { std::remove(file.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const Setup setup;
  // restoreDefaultData reads by path, so each input is written to disk first; trunc stops a
  // shorter input from keeping an earlier input's bytes.
  std::ofstream(setup.file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  const le::ConstBytes file(data, size);
  for (auto what :
       {war2::DefaultRestore::Data, war2::DefaultRestore::Unit, war2::DefaultRestore::Upgrade}) {
    war2::TPudImage image = setup.image;
    war2::TKeptUseDefaults kept = setup.kept;
    try {
      war2::restoreDefaultData(image, kept, what, setup.file);
    } catch (const war2::EDefaultDataError &) {
      // A refusal is allowed only for input shorter than UnitFileSize, and only if the image is
      // left as it was.
      if (size >= war2::UnitFileSize || !(image == setup.image))
        std::abort();
      continue;
    }
    // Any input of UnitFileSize bytes or more must be accepted.
    if (size < war2::UnitFileSize)
      std::abort();
    // Data restores both sections, Unit only UDTA and Upgrade only UGRD.
    const bool unit = what != war2::DefaultRestore::Upgrade;
    const bool upgrade = what != war2::DefaultRestore::Unit;
    const auto udta = image.sectionData(war2::PudSection::UDTA);
    const auto ugrd = image.sectionData(war2::PudSection::UGRD);
    const auto expectedUdta = unit ? file.subspan(0, war2::UnitDataShortSize)
                                   : setup.image.sectionData(war2::PudSection::UDTA);
    const auto expectedUgrd = upgrade
                                  ? file.subspan(war2::UnitDataShortSize, war2::TUpgradeData::Size)
                                  : setup.image.sectionData(war2::PudSection::UGRD);
    // Comparison starts at byte 2, after the use-defaults word, which the restore sets itself;
    // UDTA is compared only up to UnitDataShortSize.
    if (!std::equal(udta.begin() + 2, udta.begin() + war2::UnitDataShortSize,
                    expectedUdta.begin() + 2) ||
        !std::equal(ugrd.begin() + 2, ugrd.end(), expectedUgrd.begin() + 2))
      std::abort();
    // For each restored section, the kept word must be 1 when its tables are all zero and 0
    // otherwise.
    for (const auto section : war2::sectionsRestored(what)) {
      const auto tables = war2::useDefaultsTables(image, section);
      const bool allZero = std::all_of(tables.begin(), tables.end(), [](auto b) { return b == 0; });
      if (kept.word(image, section) != (allZero ? 1 : 0))
        std::abort();
    }

    // The saved image, carrying the words a save writes, goes through writePud and readPud into an
    // empty image, and reapplying the words read must give it back.
    const war2::TPudImage saved = kept.applied(image);
    const auto read = war2::readPud(war2::writePud(saved, true, war2::AlowPlacement::AfterUgrd, {}),
                                    war2::TPudImage{});
    if (!(read.Kept.applied(read.PudImage) == saved))
      std::abort();
  }
  return 0;
}
