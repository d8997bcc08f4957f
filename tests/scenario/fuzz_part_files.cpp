// Part files of every kind read over an empty image and written again.
#include "scenario/part_files.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  le::ConstBytes file(data, size);
  for (auto kind : {war2::PartKind::UnitFile, war2::PartKind::UnitPart, war2::PartKind::UpgradePart,
                    war2::PartKind::PlayerPart, war2::PartKind::AllowPart}) {
    war2::TPudImage image;
    try {
      if (war2::readPartFile(image, kind, file))
        (void)war2::partFileBytes(image, kind);
    } catch (const war2::EPartFileError &) {
    }
  }
  return 0;
}
