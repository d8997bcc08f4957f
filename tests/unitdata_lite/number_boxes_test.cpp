// Reading a box's text as a number, the range of every box, the derived labels.
#include "unitdata_lite/number_boxes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

using namespace statwright_lite;
using war2::UnitField;

namespace {

// Each text is read twice. readBoxNumber takes an empty text as 0, while readWholeNumber has no
// value for it. Both accept only plain ASCII digits up to 2147483647, with any number of leading
// zeros, so twenty characters still read as 12. Signs, spaces, "$", hex, exponents and bytes
// outside ASCII all fail.
TEST(NumberBoxes, ReadingATextAsANumber) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> box;   // with the leading "0"
    std::optional<std::int32_t> whole; // without it
  };
  const Case cases[] = {
      {"", 0, std::nullopt},
      {"0", 0, 0},
      {"007", 7, 7},
      {"2147483647", 2147483647, 2147483647},
      {"2147483648", std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt},
      {"00000000000000000012", 12, 12},
      {"-1", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {" 5", std::nullopt, std::nullopt},
      {"5 ", std::nullopt, std::nullopt},
      {"$5", std::nullopt, std::nullopt},
      {"0x5", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"\xb9", std::nullopt, std::nullopt}, // superscript one in Latin-1
  };
  // The text is printed in quotes so that a failing case with leading or trailing spaces can be
  // told apart.
  for (const auto &c : cases) {
    EXPECT_EQ(readBoxNumber(c.text), c.box) << '"' << c.text << '"';
    EXPECT_EQ(readWholeNumber(c.text), c.whole) << '"' << c.text << '"';
  }
}

// Cost boxes (gold, lumber, oil) accept 0 to 2550 and store a tenth, rounded down: "1234" gives
// 123, "9" gives 0 and "2549" gives 254. "2551" is rejected even though its tenth would still be
// 255. An empty text stores 0 except in SightRange, whose range of 1 to 9 leaves out the 0 that
// empty reads as.
TEST(NumberBoxes, EveryBoxAcceptsItsRangeAndStoresItsValue) {
  struct Case {
    const char *box;
    std::string text;
    std::optional<std::uint32_t> stored;
  };
  const Case cases[] = {
      {"gold", "2550", 255},
      {"gold", "2551", std::nullopt},
      {"gold", "1234", 123},
      {"gold", "", 0},
      {"lumber", "9", 0},
      {"oil", "2549", 254},
      {"BuildTime", "255", 255},
      {"BuildTime", "256", std::nullopt},
      {"EdBoxX", "255", 255},
      {"EdBoxY", "256", std::nullopt},
      {"EdSizeX", "300", std::nullopt},
      {"HP", "65535", 65535},
      {"HP", "65536", std::nullopt},
      {"points", "65535", 65535},
      {"points", "65536", std::nullopt},
      {"SightRange", "", std::nullopt},
      {"SightRange", "0", std::nullopt},
      {"SightRange", "1", 1},
      {"SightRange", "9", 9},
      {"SightRange", "10", std::nullopt},
      {"decay", "-1", std::nullopt},
      {"armor", " 5", std::nullopt},
      {"annoy", "5 ", std::nullopt},
      {"cpuReact", "$5", std::nullopt},
  };
  // numberBox looks the box up by its control name, and acceptedValue gives the stored value or
  // none when the text is rejected.
  for (const auto &c : cases)
    EXPECT_EQ(acceptedValue(numberBox(c.box), c.text), c.stored) << c.box << " '" << c.text << "'";
}

TEST(NumberBoxes, TheNineteenBoxesAndTheirFieldsAndMessages) {
  // Collecting the fields in a set counts the distinct ones; a count of 19, equal to the number of
  // boxes, means no field is stored by two boxes.
  std::set<UnitField> fields;
  for (const auto &b : numberBoxes())
    fields.insert(b.field);
  EXPECT_EQ(numberBoxes().size(), 19u);
  EXPECT_EQ(fields.size(), 19u) << "two boxes store the same field";
  EXPECT_EQ(numberBox("ReactRange").field, UnitField::HumanReactRange);
  EXPECT_EQ(numberBox("cpuReact").field, UnitField::ComputerReactRange);
  EXPECT_EQ(numberBox("EdBoxX").field, UnitField::BoxSizeWidth);
  EXPECT_EQ(numberBox("EdSizeY").field, UnitField::TileSizeHeight);
  // The cost message names the range the user types (0 to 2550), not the stored range of 0 to 255.
  EXPECT_STREQ(numberBox("oil").message, "Please enter an integer value, 0-2550");
  EXPECT_STREQ(numberBox("bDam").message, "Please enter an integer value, 0-255");
  EXPECT_STREQ(numberBox("points").message, "Please enter an integer value, 0-65535");
  EXPECT_STREQ(numberBox("SightRange").message, "Please enter an integer value, 1-9");
  // A name that is not one of the nineteen boxes throws std::out_of_range instead of returning a
  // default box.
  EXPECT_THROW(numberBox("Priority"), std::out_of_range);
}

// The damage label reads "half of the sum to the sum", with the sum being basic plus piercing: 9
// and 3 give 12, and 12 / 2 = 6, hence "6 to 12.". The decay label shows six seconds per unit of
// decay, so 42 gives 252, and 0 gives "Never Decays".
TEST(NumberBoxes, DerivedLabels) {
  EXPECT_EQ(damageRangeText(9, 3), "6 to 12.");
  EXPECT_EQ(damageRangeText(0, 1), "0 to 1.");
  // The sum 4294967294 is beyond the range of a signed 32-bit int, so the label must add the two
  // values in a wider type.
  EXPECT_EQ(damageRangeText(2147483647, 2147483647), "2147483647 to 4294967294.");
  EXPECT_EQ(decayText(0), "Never Decays");
  EXPECT_EQ(decayText(5), "Decays in 30 seconds.");
  EXPECT_EQ(decayText(42), "Decays in 252 seconds.");
}

} // namespace
