/*
 * Checks the bit helpers: Bitno gives the mask of a bit number taken modulo 32, and the set and
 * clear helpers change only the named bit.
 */
#include "scenario/bit_routines.h"

#include <gtest/gtest.h>

TEST(BitRoutines, SetAndClearOnlyTheirBit) {
  EXPECT_EQ(war2::Bitno(0), 1u);
  EXPECT_EQ(war2::Bitno(31), 0x80000000u);
  EXPECT_EQ(war2::Bitno(33), 2u); // modulo 32

  std::uint32_t w = 0x00004020;
  war2::SetBit32(w, 5); // already set: unchanged
  EXPECT_EQ(w, 0x00004020u);
  war2::SetBit32(w, 31);
  EXPECT_EQ(w, 0x80004020u);
  war2::UNSetBit32(w, 6); // already clear: unchanged
  EXPECT_EQ(w, 0x80004020u);
  war2::UnSetBit32(w, 14);
  EXPECT_EQ(w, 0x80000020u);

  std::uint8_t b = 0xF0;
  war2::SetBit(b, 1);
  war2::UnSetBit(b, 7);
  war2::UnSetBit(b, 2);
  // 0xF0 with bit 1 set is 0xF2, with bit 7 cleared is 0x72, and clearing bit 2, already clear,
  // leaves 0x72.
  EXPECT_EQ(b, 0x72);
}
