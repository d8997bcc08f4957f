// The default-data file beside the program: the game's default unit and upgrade data in the
// unit-file layout (5696 bytes of unit data, then the 782 bytes of upgrade data).
//
// API summary
//   defaultDataFilePath(exePath)     the program's path with the extension DAT.
//   DefaultRestore                   Data (unit and upgrade), Unit, Upgrade.
//   restoreDefaultData(image, kept, what, dataPath)
//                                    copies the chosen data from the file; each section it
//                                    replaced takes word 0 (1 when its tables are not full, see
//                                    scenario/use_defaults_rule.h) into `kept`. The UDTA header
//                                    and the rest of the unit data room stay. A file that cannot
//                                    be read or holds fewer than 6478 bytes throws
//                                    EDefaultDataError and changes nothing.
//
// Wiring of the main window's Options commands (Twar2form):
//   Restoredefaulunit1Click      restoreDefaultData(img, kept, DefaultRestore::Data, path)
//   R1Click                      restoreDefaultData(img, kept, DefaultRestore::Unit, path)
//   Restoredefaultupgrade1Click  restoreDefaultData(img, kept, DefaultRestore::Upgrade, path)
//   with path = defaultDataFilePath(Application->ExeName()); then PutData(UnitPos) and the
//   check marks of the words.
//   On EDefaultDataError: ShowMessage-style plain box (no icon, OK) with e.what(), and no
//   refresh.
#pragma once

#include "scenario/kept_use_defaults.h"
#include "scenario/pud_image.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace war2 {

// what() is the text to show: DefaultDataMessages::CannotOpen followed by the path.
class EDefaultDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace DefaultDataMessages {
inline constexpr const char *CannotOpen = "Error opening default data file.";
} // namespace DefaultDataMessages

enum class DefaultRestore : std::uint8_t { Data, Unit, Upgrade };

std::string defaultDataFilePath(const std::string &exePath);

void restoreDefaultData(TPudImage &image, TKeptUseDefaults &kept, DefaultRestore what,
                        const std::string &dataPath);
// The sections whose data a restore replaces.
std::vector<UseDefaultsSection> sectionsRestored(DefaultRestore what);

} // namespace war2
