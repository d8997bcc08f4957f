// Reading the announced version from a reply, whatever the user's number settings.
#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unitdata/release_version.h"

namespace {

// A numpunct facet whose decimal point is a comma; installed in the global C++ locale, it shows
// whether parsing depends on the user's number settings.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// Only full-stop decimals are accepted, with an optional single sign, surrounding spaces and a
// trailing dot. Commas, letters, inf, nan, double signs and out-of-range 1e999 give nothing.
TEST(ReleaseVersion, ParsesDecimalNumbersWithAFullStop) {
  struct Case {
    const char *text;
    std::optional<double> value;
  } cases[] = {
      {"1.01", 1.01}, {" 0.99 ", 0.99}, {"+2", 2.0}, {"1.", 1.0},   {"-1.5", -1.5},
      {"1,01", {}},   {"", {}},         {"  ", {}},  {"1.0a", {}},  {"v1.0", {}},
      {"inf", {}},    {"nan", {}},      {"+-1", {}}, {"1e999", {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(release::parseVersion(c.text), c.value) << c.text;
}

TEST(ReleaseVersion, ThirdReplyLineAgainstTheProgramsVersion) {
  struct Case {
    std::vector<std::string> lines;
    std::optional<bool> newer; // nothing: no version to read
  } cases[] = {
      {{"a", "b", "1.01", "get it here"}, true},
      {{"a", "b", "1.00"}, false},
      {{"a", "b", "0.99"}, false},
      {{"", "", "1.1"}, true},
      {{"a", "1.01"}, {}},
      {{}, {}},
      {{"a", "b", "newer"}, {}},
  };
  // Every case is run under whatever locale is current; lines[2] is printed only when a version
  // was read, which takes at least three lines.
  const auto check = [&](const char *setting) {
    for (const Case &c : cases) {
      const auto announced = release::announcedVersion(c.lines);
      ASSERT_EQ(announced.has_value(), c.newer.has_value()) << setting;
      if (announced) {
        EXPECT_EQ(release::isNewerThanProgram(*announced), *c.newer)
            << setting << " " << c.lines[2];
      }
    }
  };
  check("C");
  // A user whose numbers are written with a decimal comma.
  std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  check("decimal comma");
  // The de_DE locale is used only where it is installed; afterwards the C locale is set back.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    check("de_DE");
    std::setlocale(LC_ALL, "C");
  }
  // The classic global locale is restored so later tests do not inherit the comma.
  std::locale::global(std::locale::classic());
}

} // namespace
