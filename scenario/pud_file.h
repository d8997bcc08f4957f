// Reading and writing scenario files, and the scenario state of the main window's unit.
//
// API summary
//   TScenarioState        PudImage, Tail (the bytes after AIPL, any length: scenario_tail.h),
//                         HasErax, AlowPlace (where the file read last held its ALOW section),
//                         NoFile (true until a scenario is loaded), CurrentFileName,
//                         KeptUseDefaults.
//   AlowPlacement         Absent, BeforeUgrd (between UDTA and UGRD, where other map tools put
//                         it), AfterUgrd.
//   readPud(bytes, previous) -> PudContents
//                         parses a whole file over a copy of `previous` (the ERAX image, and
//                         the UDTA room beyond a short Length, keep what they held), clears
//                         both UseDefaults words (Kept holds them as read). Every section
//                         must carry its tag (any letter case) and length where the fixed
//                         order expects it (UDTA 5696 or 5950); a lone ERAX may stand in ERA's
//                         place, and ALOW either before or after UGRD, not both. A file without
//                         ALOW gets the default restrictions (SetDefaultRest). Throws
//                         EPudFormatError naming what was found where; never partial.
//   readPud(file&&, previous) the same, keeping the tail in the file's own buffer.
//   writtenAlowPlace(image, alowPlace)
//                         where a write puts the ALOW section: where the file had it; for a
//                         file without one, nowhere while the image holds the default
//                         restrictions, else before UGRD.
//   writePudSections(image, hasErax, alowPlace) -> bytes
//                         every section image in order (ERAX only with hasErax, ALOW as
//                         writtenAlowPlace says, UDTA with its Length): the file without its tail.
//   writePud(image, hasErax, alowPlace, tail) -> bytes
//                         the file: the sections, then the tail.
//   loadScenario(state, path)
//                         "load this path into the state": on success replaces PudImage, Tail,
//                         HasErax, AlowPlace, sets CurrentFileName and NoFile := false. On
//                         failure the state is not touched at all and it throws EPudOpenError
//                         (cannot open: the window shows its own box) or EPudFormatError
//                         (refused content: show what()).
//                         NoFile after a failed open is the window's to set.
//   saveScenario(state, path)
//                         "save the state to this path" (see common/file_io.h), with the
//                         kept UseDefaults words applied; sets CurrentFileName on success only.
//                         A scenario that would be larger than ScenarioSizeLimit, which no
//                         program opens, is not written.
//                         Throws EPudWriteError (NoFile, too large, write failure) or
//                         EPudFormatError.
//   makeV133Map(state), makeStandardMap(state)   the two map-version operations; both retag a
//                         lone ERAX as ERA, so a map never gets two ERAX sections.
//   PudMessages::...      the refusal texts.
#pragma once

#include "common/le_bytes.h"
#include "scenario/kept_use_defaults.h"
#include "scenario/pud_image.h"
#include "scenario/scenario_tail.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace war2 {

class EPudError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
// The file cannot be opened or read.
class EPudOpenError : public EPudError {
public:
  using EPudError::EPudError;
};
// The file's content is refused (cut off, over-long unit data); what() is the text to show.
class EPudFormatError : public EPudError {
public:
  using EPudError::EPudError;
};
// Nothing was saved; what() is the text to show.
class EPudWriteError : public EPudError {
public:
  using EPudError::EPudError;
};

// The largest maps are about 500 KB; a file many times that size is no scenario.
inline constexpr std::uint64_t ScenarioSizeLimit = 8 << 20;

namespace PudMessages {
inline constexpr const char *CannotOpen = "File not found or File denied.";
// Followed by what was found where.
inline constexpr const char *LoadRefused = "Cannot load the scenario: ";
inline constexpr const char *CutOff =
    "Cannot load the scenario: the file ends before its sections are complete.";
inline constexpr const char *UdtaTooLongSave =
    "Cannot save the scenario: its UDTA section is longer than 5950 bytes.";
inline constexpr const char *NoScenario = "Cannot save: no scenario is loaded.";
// Followed by the file name, ": ", the reason and ".".
inline constexpr const char *CannotWrite = "Cannot save the scenario to ";
// A reason of CannotWrite: the scenario would be refused on opening.
inline std::string tooLargeToOpen() {
  return "it would be larger than " + std::to_string(ScenarioSizeLimit) +
         " bytes, and could not be opened again";
}
} // namespace PudMessages

enum class AlowPlacement : std::uint8_t { Absent, BeforeUgrd, AfterUgrd };

struct TScenarioState {
  TPudImage PudImage;
  ScenarioTail Tail;
  bool HasErax = false;
  AlowPlacement AlowPlace = AlowPlacement::Absent; // set by the reader only
  bool NoFile = true;
  std::string CurrentFileName;
  TKeptUseDefaults KeptUseDefaults;
};

struct PudContents {
  TPudImage PudImage;
  ScenarioTail Tail;
  bool HasErax = false;
  AlowPlacement AlowPlace = AlowPlacement::Absent;
  TKeptUseDefaults Kept; // the words as the file held them
};

PudContents readPud(le::ConstBytes file, const TPudImage &previous);
PudContents readPud(fileio::FileBytes &&file, const TPudImage &previous);
AlowPlacement writtenAlowPlace(const TPudImage &image, AlowPlacement alowPlace);
std::vector<std::uint8_t> writePudSections(const TPudImage &image, bool hasErax,
                                           AlowPlacement alowPlace);
std::vector<std::uint8_t> writePud(const TPudImage &image, bool hasErax, AlowPlacement alowPlace,
                                   le::ConstBytes tail);

void loadScenario(TScenarioState &state, const std::string &path);
void saveScenario(TScenarioState &state, const std::string &path);

// HasErax := true; ERAX image "ERAX", 2, EraX 3; Era := 2; Version := $13.
void makeV133Map(TScenarioState &state);
// HasErax := false; Era := 3; Version := $11. The ERAX image stays.
void makeStandardMap(TScenarioState &state);

// The file's only terrain section is tagged ERAX and stands in ERA's place (kept in the ERA
// image with its tag).
bool eraxInEraPlace(const TPudImage &image);
// The scenario is written with a section tagged ERAX, in either place: a v1.33 map.
bool hasEraxSection(const TScenarioState &state);

} // namespace war2
