/*
 * Checks the little-endian helpers on byte vectors: integer reads and writes at an offset, refusal
 * of any field that runs past the buffer, fields of a width chosen at run time, and zero-padded
 * text fields. The ASCII comparison is checked last, for letters only.
 */
#include "common/ascii.h"
#include "common/le_bytes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LeBytes, ReadsAndWritesLittleEndian) {
  std::vector<std::uint8_t> b(8, 0);
  le::setU16(b, 1, 0x1234);
  le::setU32(b, 3, 0xA1B2C3D4);
  // Each value goes in lowest byte first: 0x1234 at offset 1 gives 0x34 then 0x12, and bytes 0 and
  // 7 stay zero.
  EXPECT_EQ((std::vector<std::uint8_t>{0, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0}), b);
  EXPECT_EQ(0x1234, le::u16(b, 1));
  EXPECT_EQ(0xA1B2C3D4u, le::u32(b, 3));
  EXPECT_EQ(0xD4, le::u8(b, 3));
}

TEST(LeBytes, RefusesFieldsOutsideTheBuffer) {
  std::vector<std::uint8_t> b(4, 0);
  // A u32 at offset 1 of a 4-byte buffer needs bytes 1 to 4, one past the end.
  EXPECT_THROW(le::u32(b, 1), le::RangeError);
  EXPECT_THROW(le::setU16(b, 3, 1), le::RangeError);
  EXPECT_THROW(le::u8(b, 4), le::RangeError);
  EXPECT_THROW(le::u16(b, SIZE_MAX), le::RangeError);
  EXPECT_NO_THROW(le::u32(b, 0));
}

// Fields whose width a table gives: a value is cut to the width, the bytes beside stay.
TEST(LeBytes, FieldsOfAGivenWidth) {
  struct Case {
    std::size_t width;
    std::vector<std::uint8_t> stored;
    std::uint32_t read;
  } cases[] = {{1, {0xEE, 0xD4, 0xEE, 0xEE, 0xEE, 0xEE}, 0xD4},
               {2, {0xEE, 0xD4, 0xC3, 0xEE, 0xEE, 0xEE}, 0xC3D4},
               {4, {0xEE, 0xD4, 0xC3, 0xB2, 0xA1, 0xEE}, 0xA1B2C3D4}};
  for (const Case &c : cases) {
    std::vector<std::uint8_t> b(6, 0xEE);
    le::setUint(b, 1, c.width, 0xA1B2C3D4);
    EXPECT_EQ(c.stored, b) << c.width;
    EXPECT_EQ(c.read, le::uint(b, 1, c.width)) << c.width;
    // A 6-byte buffer takes a field of this width up to offset 6 - width; one further must throw,
    // e.g. width 2 at offset 5.
    EXPECT_THROW(le::setUint(b, 6 - c.width + 1, c.width, 0), le::RangeError) << c.width;
  }
}

TEST(LeBytes, TextFieldsStopAtZeroAndPad) {
  std::vector<std::uint8_t> b(6, 0xEE);
  le::setText(b, 1, 4, "abcdef");
  EXPECT_EQ("abcd", le::text(b, 1, 4));
  // A shorter text is zero-padded to the field's width, and byte 0xE9 passes unchanged.
  le::setText(b, 1, 4, "x\xE9");
  EXPECT_EQ((std::vector<std::uint8_t>{0xEE, 'x', 0xE9, 0, 0, 0xEE}), b);
  EXPECT_EQ("x\xE9", le::text(b, 1, 4));
}

TEST(Ascii, OnlyAsciiLettersMatchWithoutRegardToCase) {
  EXPECT_TRUE(ascii::equalsIgnoringCase("erax", "ERAX"));
  EXPECT_TRUE(ascii::equalsIgnoringCase("-TesseraPlugIn", "-tesseraplugin"));
  EXPECT_FALSE(ascii::equalsIgnoringCase("ERAX", "ERA"));
  EXPECT_FALSE(ascii::equalsIgnoringCase("\xC9", "\xE9")); // not ASCII letters
  EXPECT_FALSE(ascii::equalsIgnoringCase("[", "{"));       // 0x5B and 0x7B differ by 32 too
}
