// The UseDefaults words a scenario was loaded with.
//
// Loading clears both words in the image. A map whose word is 1 lets the game use its own unit
// (or upgrade) data and often carries all-zero tables, so a section that the user has not
// changed since loading is saved with the word it was loaded with. A change is any difference
// in the section image (a store that writes back the same values is none) or an explicit
// drop(): a part file or default data taken in, or the word set from the menu.
//
// API summary
//   TKeptUseDefaults::fromLoaded(image)  remembers the words of a just-read image and its
//                                        sections with the words cleared.
//   word(image, section)                 the word a save writes for the section.
//   applied(image)                       the image as a save writes it.
//   drop(section)                        forget the kept word: the image's own word rules.
#pragma once

#include "scenario/pud_image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace war2 {

enum class UseDefaultsSection : std::uint8_t { Unit, Upgrade };

class TKeptUseDefaults {
public:
  static TKeptUseDefaults fromLoaded(const TPudImage &loaded);

  std::uint16_t word(const TPudImage &image, UseDefaultsSection s) const;
  TPudImage applied(const TPudImage &image) const;
  void drop(UseDefaultsSection s);

private:
  struct Kept {
    std::uint16_t word = 0;
    std::vector<std::uint8_t> section; // the section image with its word cleared
  };
  std::array<Kept, 2> kept_;
};

} // namespace war2
