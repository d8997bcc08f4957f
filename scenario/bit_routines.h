// The bit routines of Ranksmith's windows: a mask, and setting or clearing one bit of a byte
// or a 32-bit word.
#pragma once

#include <cstdint>

namespace war2 {

// 1 shifted left by n modulo 32.
constexpr std::uint32_t Bitno(unsigned n) {
  return std::uint32_t{1} << (n & 31u);
}
constexpr void SetBit32(std::uint32_t &W, unsigned n) {
  W |= Bitno(n);
}
constexpr void UnSetBit32(std::uint32_t &W, unsigned n) {
  W &= ~Bitno(n);
}
// The allowance and upgrade windows spell it so.
inline constexpr void (&UNSetBit32)(std::uint32_t &, unsigned) = UnSetBit32;

constexpr void SetBit(std::uint8_t &B, unsigned n) {
  B = static_cast<std::uint8_t>(B | (1u << (n & 7u)));
}
constexpr void UnSetBit(std::uint8_t &B, unsigned n) {
  B = static_cast<std::uint8_t>(B & ~(1u << (n & 7u)));
}

} // namespace war2
