/*
 * Checks Str2Int and ChooseNum. Str2Int reads decimal or $-prefixed hexadecimal text into an int,
 * and returns the given default for any other text. ChooseNum keeps a value inside inclusive
 * bounds and otherwise returns its last argument.
 */
#include "scenario/number_entry.h"

#include <gtest/gtest.h>

#include <string>

using war2::ChooseNum;
using war2::Str2Int;

TEST(Str2Int, ReadsNumbersAndRefusesEverythingElse) {
  // The default matches no accepted case, so a refusal reported as -777 can never pass for a
  // successful read.
  const int d = -777;
  struct Case {
    std::string text;
    int expected;
  } cases[] = {
      {"12", 12},
      {"  12", 12},
      {"+5", 5},
      {"-9", -9},
      {"$1F", 31},
      {"$1f", 31},
      {"$FFFFFFFF", -1},
      {"$000000001", 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0", 0},
      {"007", 7},
      // not numbers
      {"", d},
      {"   ", d},
      {"12 ", d},
      {"1 2", d},
      {"+", d},
      {"-", d},
      {"+$1F", d},
      {"$", d},
      {"$123456789", d},
      {"2147483648", d},
      {"-2147483649", d},
      {"12a", d},
      {"\t12", d},
      {"0x10", d},
      {"99999999999999999999", d},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.expected, Str2Int(c.text, d)) << '"' << c.text << '"';
}

TEST(ChooseNum, KeepsTheOldValueOutsideTheBounds) {
  EXPECT_EQ(5, ChooseNum(5, 0, 10, 3));
  EXPECT_EQ(0, ChooseNum(0, 0, 10, 3));
  EXPECT_EQ(10, ChooseNum(10, 0, 10, 3));
  EXPECT_EQ(3, ChooseNum(11, 0, 10, 3));
  EXPECT_EQ(3, ChooseNum(-1, 0, 10, 3));
}
