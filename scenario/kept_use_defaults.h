// The UseDefaults words of a scenario's unit and upgrade sections, kept beside the image.
//
// A section comes in with a word: loaded with the scenario, taken over from the host, or taken
// from a part file or default data. The image holds word 0 from then on (as loading leaves it),
// and the word a save writes follows the shared rule (scenario/use_defaults_rule.h) from the
// word kept here, whether the section came in as default data, and whether its tables have
// really changed since: a store that only normalised what the controls cannot show is no
// change. Ranksmith's Options command sets a word itself (setByUser): the image's word then rules,
// and no later edit changes it.
//
// API summary
//   useDefaultsTables(image, s)          the section's tables (see use_defaults_rule.h).
//   imageUseDefaults(image, s)           the word the image itself holds.
//   TKeptUseDefaults::fromLoaded(image)  both sections as just read or taken over; clears their
//                                        words in the image.
//   take(image, s, word)                 one section newly taken in with the word it takes;
//                                        clears its word in the image. A default-data section
//                                        taking a set word stays one.
//   word(image, s)                       the word a save writes for the section.
//   applied(image)                       the image as a save writes it.
//   editsIgnored(image, s)               the section's tables have changed since it came in, and
//                                        a save writes a set word over them: the game does not
//                                        use the edits.
//   setByUser(image, s, word)            the user's word: the image holds it, and it rules.
//   normalised(s, before, after)         a store turned the section's tables `before` into
//                                        `after` only by normalising: no change.
#pragma once

#include "scenario/pud_image.h"
#include "scenario/use_defaults_rule.h"

#include <array>
#include <cstdint>
#include <vector>

namespace war2 {

le::ConstBytes useDefaultsTables(const TPudImage &image, UseDefaultsSection s);
std::uint16_t imageUseDefaults(const TPudImage &image, UseDefaultsSection s);

class TKeptUseDefaults {
public:
  static TKeptUseDefaults fromLoaded(TPudImage &image);

  void take(TPudImage &image, UseDefaultsSection s, std::uint16_t word);
  std::uint16_t word(const TPudImage &image, UseDefaultsSection s) const;
  TPudImage applied(const TPudImage &image) const;
  bool editsIgnored(const TPudImage &image, UseDefaultsSection s) const;
  void setByUser(TPudImage &image, UseDefaultsSection s, std::uint16_t word);
  void normalised(UseDefaultsSection s, le::ConstBytes before, le::ConstBytes after);

private:
  struct Kept {
    bool held = false;
    std::uint16_t word = 0;
    bool defaultData = false;
    std::vector<std::uint8_t> tables; // as the section came in, normalisations applied
  };
  bool changed(const TPudImage &image, UseDefaultsSection s) const;
  std::array<Kept, 2> kept_;
};

} // namespace war2
