// The colour tables of the sprite sheet and its mask.
#pragma once

#include <array>
#include <cstdint>

namespace gfxconv {

// 256 RGB triples, red first, components 0 to 63. The sizing window multiplies
// every byte by 4 before passing it to GfxToBmp.
extern const std::array<std::uint8_t, 768> BuiltInPalette;

// Black and white, two RGB triples: the colours of the mask's clear and set bits.
extern const std::array<std::uint8_t, 6> MaskPalette;

} // namespace gfxconv
