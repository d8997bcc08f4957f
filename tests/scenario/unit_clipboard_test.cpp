#include "scenario/unit_clipboard.h"

#include <gtest/gtest.h>

#include <vector>

using namespace war2;

namespace {

struct ClipCase {
  const char *name;
  unsigned from, to;
  bool actionCopied; // else the target's action is 0 (stored from a type without one) or kept
  bool targetHasAction;
};
void PrintTo(const ClipCase &c, std::ostream *os) {
  *os << c.name;
}

// A value for every field of every unit type, different per field and per unit type.
std::uint32_t patternValue(const UnitFieldDesc &d, unsigned unit) {
  const std::uint32_t v = static_cast<std::uint32_t>(d.offset * 31 + unit * 7 + 1);
  return d.width == 4 ? v * 65599u : d.width == 2 ? v & 0xFFFF : v & 0xFF;
}

} // namespace

class UnitClipboard : public ::testing::TestWithParam<ClipCase> {};

// Storing one unit type and pasting it onto another copies every field but OverlapFrame;
// RightButtonAction follows the rule of the types that have one; other types are not touched.
TEST_P(UnitClipboard, CopiesEveryFieldButTheFrame) {
  const ClipCase &c = GetParam();
  std::vector<std::uint8_t> bytes(UnitDataLongSize);
  TUnitData ud(bytes);
  for (const UnitFieldDesc &d : unitFields())
    for (unsigned unit = 0; unit < d.count; ++unit)
      ud.set(d.field, unit, patternValue(d, unit));
  std::vector<std::uint8_t> before = bytes;
  const TUnitData old(before);

  const TUnitClip clip = storeUnitClip(ud, c.from);
  pasteUnitClip(clip, ud, c.to);

  for (const UnitFieldDesc &d : unitFields()) {
    SCOPED_TRACE(d.name);
    if (d.field == UnitField::OverlapFrame)
      EXPECT_EQ(ud.get(d.field, c.to), old.get(d.field, c.to));
    else if (d.field == UnitField::RightButtonAction) {
      if (!c.targetHasAction)
        continue;
      EXPECT_EQ(ud.get(d.field, c.to), c.actionCopied ? old.get(d.field, c.from) : 0u);
    } else
      EXPECT_EQ(ud.get(d.field, c.to), old.get(d.field, c.from));
  }
  // Nothing but the target's fields changed.
  std::vector<std::uint8_t> expected = before;
  TUnitData exp(expected);
  for (const UnitFieldDesc &d : unitFields())
    if (c.to < d.count)
      exp.set(d.field, c.to, ud.get(d.field, c.to));
  EXPECT_EQ(bytes, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, UnitClipboard,
    ::testing::Values(ClipCase{"WithActionToWithAction", 3, 10, true, true},
                      ClipCase{"LastWithActionToFirst", 57, 0, true, true},
                      ClipCase{"WithoutActionToWithAction", 58, 1, false, true},
                      ClipCase{"WithActionToWithoutAction", 2, 58, true, false},
                      ClipCase{"WithoutActionToLastType", 70, 109, false, false},
                      ClipCase{"OntoItself", 5, 5, true, true}),
    [](const auto &p) { return std::string(p.param.name); });

// The clipboard keeps the values as stored: a later change to the record does not reach it.
TEST(UnitClipboardValues, AreACopy) {
  std::vector<std::uint8_t> bytes(UnitDataLongSize);
  TUnitData ud(bytes);
  ud.set(UnitField::HitPoints, 4, 900);
  ud.set(UnitField::Flags, 4, 0x80000001u);
  const TUnitClip clip = storeUnitClip(ud, 4);
  ud.set(UnitField::HitPoints, 4, 1);
  EXPECT_EQ(clip.HitPoints, 900u);
  EXPECT_EQ(clip.Flags, 0x80000001u);
  pasteUnitClip(clip, ud, 4);
  EXPECT_EQ(ud.get(UnitField::HitPoints, 4), 900u);
}
