// One run-length coded line of a compressed frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gfxconv {

// Room past a line's Width that DecodeRleLine uses to write short runs with
// fixed-size moves.
inline constexpr std::size_t LineRoom = 16;

// Decodes one line of Width pixels from Coded into the first Width bytes of
// Line, which the caller has filled with the transparent index, and marks the
// copied and repeated pixels in Mask. Mask starts at the byte of the line's
// first pixel, whose bit is MaskBitOffset counted from the top bit, and holds
// the bits of all Width pixels; an empty Mask means no mask. Line may be
// longer than Width (LineRoom more bytes let short runs be written faster);
// the bytes past Width keep their values.
//
// Control bytes: $01-$3F copy; $40-$7F repeat in kind 0, copy in kind 1;
// $81-$FF skip c - $80 pixels; $00, $80 and kind-0 $40 throw
// "Control byte $xx found.". A run that reaches past Width is cut at Width.
// Throws "Read beyond end of file." when Coded ends before the line does.
void DecodeRleLine(std::uint16_t Width, std::span<const std::uint8_t> Coded,
                   std::span<std::uint8_t> Line, std::span<std::uint8_t> Mask,
                   std::int32_t MaskBitOffset, std::uint8_t Kind);

} // namespace gfxconv
