/*
 * Checks the unit record layout: the field descriptor table with its offset, width, stride and
 * count, the TUnitData and TUnitTables views that read and write fields low byte first at those
 * offsets, the flag and target bit helpers, and the name lists that label them. The long and short
 * record forms share their first UnitDataShortSize bytes, and the tables alone sit two bytes
 * earlier than in the record.
 */
#include "scenario/unit_data.h"
#include "scenario/unit_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace war2;

namespace {

// Bytes that differ from their neighbours and, through i >> 8, do not repeat every 256: byte 0 is
// 3 and byte 256 is 4.
std::vector<std::uint8_t> patterned(std::size_t n) {
  std::vector<std::uint8_t> b(n);
  for (std::size_t i = 0; i < n; ++i)
    b[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8) + 3);
  return b;
}

} // namespace

// The per-unit tables and the reserved block follow each other from offset 2 to 5696 with no
// gap and no overlap; a wrong offset, width or count in the descriptor table breaks this.
TEST(UnitFields, TablesTileTheRecordExactly) {
  // owner records which field claims each byte of the short form, with −1 for none; claim fails on
  // a byte past the end or on a byte claimed twice.
  std::vector<int> owner(UnitDataShortSize, -1);
  auto claim = [&](std::size_t off, std::size_t n, int who) {
    for (std::size_t i = off; i < off + n; ++i) {
      ASSERT_LT(i, owner.size());
      ASSERT_EQ(-1, owner[i]) << "byte " << i << " claimed twice";
      owner[i] = who;
    }
  };
  // UseDefaults takes bytes 0 and 1, and the reserved words take their own block.
  claim(0, 2, 100);                                        // UseDefaults
  claim(ReservedWordsOffset, ReservedWordsCount * 2, 101); // ReservedWords
  for (const UnitFieldDesc &d : unitFields()) {
    ASSERT_LE(d.width, d.stride) << d.name;
    // Unit u of a field starts at offset + u × stride and takes width bytes; HitPoints units 57
    // and 58, for example, lie at 1792 and 1794.
    for (unsigned u = 0; u < d.count; ++u)
      claim(d.offset + u * d.stride, d.width, static_cast<int>(d.field));
  }
  EXPECT_EQ(owner.end(), std::find(owner.begin(), owner.end(), -1));
  // RightButtonAction has only 58 entries, while index 109 exists for fields such as Flags.
  EXPECT_EQ(58u, describe(UnitField::RightButtonAction).count);
  EXPECT_EQ(UnitFieldCount, unitFields().size());
}

struct RawCase {
  UnitField field;
  unsigned unit;
  std::size_t offset; // in TUnitData
  std::size_t width;
};
void PrintTo(const RawCase &c, std::ostream *os) {
  *os << describe(c.field).name << "[" << c.unit << "]";
}

class UnitFieldOffsets : public ::testing::TestWithParam<RawCase> {};

// Each accessor reads and writes exactly the bytes at the raw offset, in the 5950-byte form,
// the 5696-byte form and the 5694-byte tables alone (offsets minus 2).
TEST_P(UnitFieldOffsets, BindToTheByte) {
  const RawCase c = GetParam();
  // A value as wide as the field with no zero byte, so a byte written at the wrong place shows up.
  const std::uint32_t value = c.width == 1 ? 0xA5u : c.width == 2 ? 0xB1C2u : 0xD1E2F3A4u;

  // For each form the expected bytes are built by hand, low byte first at the raw offset, and
  // compared with what set writes; get and readUnitField must read the value back.
  for (std::size_t size : {UnitDataLongSize, UnitDataShortSize}) {
    std::vector<std::uint8_t> raw(size, 0);
    for (std::size_t i = 0; i < c.width; ++i)
      raw[c.offset + i] = static_cast<std::uint8_t>(value >> (8 * i));

    std::vector<std::uint8_t> data(size, 0);
    TUnitData(data).set(c.field, c.unit, value);
    EXPECT_EQ(raw, data) << "size " << size;
    EXPECT_EQ(value, TUnitData(raw).get(c.field, c.unit));
    EXPECT_EQ(value, readUnitField(raw, UnitRecordStart::UnitData, c.field, c.unit));
  }

  std::vector<std::uint8_t> tables(UnitTablesSize, 0);
  TUnitTables(tables).set(c.field, c.unit, value);
  std::vector<std::uint8_t> expected(UnitTablesSize, 0);
  // In the tables-only form every offset is two less, so OverlapFrame of unit 0 moves from 2 to
  // byte 0.
  for (std::size_t i = 0; i < c.width; ++i)
    expected[c.offset - 2 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  EXPECT_EQ(expected, tables);
  EXPECT_EQ(value, TUnitTables(tables).get(c.field, c.unit));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, UnitFieldOffsets,
    ::testing::Values(
        RawCase{UnitField::OverlapFrame, 0, 2, 2}, RawCase{UnitField::SightRange, 0, 1238, 4},
        RawCase{UnitField::SightRange, 109, 1674, 4}, RawCase{UnitField::SightRange, 58, 1470, 4},
        RawCase{UnitField::Flags, 57, 5484, 4}, RawCase{UnitField::HitPoints, 57, 1792, 2},
        RawCase{UnitField::HitPoints, 58, 1794, 2}, RawCase{UnitField::GoldCost, 109, 2227, 1},
        RawCase{UnitField::TileSizeWidth, 58, 2680, 2},
        RawCase{UnitField::TileSizeHeight, 109, 2886, 2},
        RawCase{UnitField::BoxSizeHeight, 0, 2890, 2}, RawCase{UnitField::Armor, 57, 3715, 1},
        RawCase{UnitField::Missile, 58, 4486, 1}, RawCase{UnitField::RightButtonAction, 0, 4868, 1},
        RawCase{UnitField::RightButtonAction, 57, 4925, 1},
        RawCase{UnitField::ScoreValue, 0, 4926, 2}, RawCase{UnitField::ScoreValue, 109, 5144, 2},
        RawCase{UnitField::CanTarget, 58, 5204, 1}, RawCase{UnitField::Flags, 0, 5256, 4},
        RawCase{UnitField::Flags, 109, 5692, 4}));

// The action of unit 57 is the byte just before unit 0's ScoreValue, whose low byte 0x34 comes
// first. Index 58 of the action, or 110 of HitPoints, throws std::out_of_range, and the refused
// set leaves the score as it was.
TEST(UnitFields, RightButtonActionEndsWhereScoreValueBegins) {
  std::vector<std::uint8_t> data(UnitDataLongSize, 0);
  TUnitData u(data);
  u.set(UnitField::ScoreValue, 0, 0x1234);
  u.set(UnitField::RightButtonAction, 57, 6);
  EXPECT_EQ(0x1234u, u.get(UnitField::ScoreValue, 0));
  EXPECT_EQ(6, data[4925]);
  EXPECT_EQ(0x34, data[4926]);
  EXPECT_THROW(u.get(UnitField::RightButtonAction, 58), std::out_of_range);
  EXPECT_THROW(u.set(UnitField::RightButtonAction, 58, 1), std::out_of_range);
  EXPECT_THROW(u.get(UnitField::HitPoints, 110), std::out_of_range);
  EXPECT_EQ(0x1234u, u.get(UnitField::ScoreValue, 0));
}

// set keeps only the field's width: 0x1FF in the one-byte Armor becomes 0xFF without reaching unit
// 4, while 40000 fits HitPoints' two bytes.
TEST(UnitFields, SetCutsTheValueToTheFieldWidth) {
  std::vector<std::uint8_t> data(UnitDataShortSize, 0);
  TUnitData u(data);
  u.set(UnitField::Armor, 3, 0x1FF);
  u.set(UnitField::HitPoints, 3, 40000);
  EXPECT_EQ(0xFFu, u.get(UnitField::Armor, 3));
  EXPECT_EQ(0u, u.get(UnitField::Armor, 4));
  EXPECT_EQ(40000u, u.get(UnitField::HitPoints, 3));
}

// Writing every field of every unit type, in both forms, leaves UseDefaults, ReservedWords and
// ExtendedTail byte for byte as they were.
TEST(UnitFields, EditsLeaveReservedWordsAndExtendedTail) {
  // Each form is filled with patterned bytes, then every field is overwritten and one flag bit and
  // one target bit are cleared per unit type.
  for (std::size_t size : {UnitDataLongSize, UnitDataShortSize}) {
    std::vector<std::uint8_t> data = patterned(size);
    const std::vector<std::uint8_t> before = data;
    TUnitData u(data);
    for (const UnitFieldDesc &d : unitFields())
      for (unsigned unit = 0; unit < d.count; ++unit)
        u.set(d.field, unit, 0xFFFFFFFFu - unit);
    for (unsigned unit = 0; unit < UnitTypeCount; ++unit) {
      u.setFlag(unit, Reserved31, false);
      u.setTarget(unit, TargetAir, false);
    }
    // UseDefaults, the 1016 reserved bytes from 222, and the tail beyond the short form, which is
    // empty in the short one, must match the copy.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 2, data.begin()));
    auto rw = u.ReservedWords();
    ASSERT_EQ(1016u, rw.size());
    EXPECT_EQ(data.data() + 222, rw.data());
    EXPECT_TRUE(std::equal(rw.begin(), rw.end(), before.begin() + 222));
    ASSERT_EQ(size - UnitDataShortSize, u.ExtendedTail().size());
    EXPECT_TRUE(std::equal(before.begin() + UnitDataShortSize, before.end(),
                           data.begin() + UnitDataShortSize));
  }
}

// CanTarget 0xF8 plus the sea bit gives 0xFA, and clearing it returns 0xF8. Organic adds
// 0x08000000 to 0x80000001, and clearing LandUnit removes the low bit. Flag bit 32 and target bit
// 8 throw.
TEST(UnitFields, FlagAndTargetBitsChangeOneBitOnly) {
  std::vector<std::uint8_t> tables(UnitTablesSize, 0);
  TUnitTables t(tables);
  t.set(UnitField::CanTarget, 5, 0xF8); // bits 3..7 carry no meaning but must stay
  t.setTarget(5, TargetSea, true);
  EXPECT_EQ(0xFAu, t.get(UnitField::CanTarget, 5));
  EXPECT_TRUE(t.target(5, TargetSea));
  t.setTarget(5, TargetSea, false);
  EXPECT_EQ(0xF8u, t.get(UnitField::CanTarget, 5));

  t.set(UnitField::Flags, 5, 0x80000001u);
  t.setFlag(5, Organic, true);
  EXPECT_EQ(0x88000001u, t.get(UnitField::Flags, 5));
  t.setFlag(5, LandUnit, false);
  EXPECT_EQ(0x88000000u, t.get(UnitField::Flags, 5));
  EXPECT_TRUE(t.flag(5, Reserved31));
  EXPECT_FALSE(t.flag(5, LandUnit));
  EXPECT_THROW(t.flag(5, 32), std::out_of_range);
  EXPECT_THROW(t.setTarget(5, 8, true), std::out_of_range);
}

// TUnitData needs at least UnitDataShortSize bytes and TUnitTables at least UnitTablesSize, so one
// byte fewer throws std::invalid_argument.
TEST(UnitFields, ViewsRefuseShortSpans) {
  std::vector<std::uint8_t> b(UnitDataShortSize - 1);
  EXPECT_THROW(TUnitData{b}, std::invalid_argument);
  EXPECT_NO_THROW(TUnitTables(std::span(b).first(UnitTablesSize)));
  EXPECT_THROW(TUnitTables(std::span(b).first(UnitTablesSize - 1)), std::invalid_argument);
}

// Each list is indexed by the stored value, so entry 58 of the unit type names names type 58. The
// lists hold 110 types, 30 missiles, 6 actions and 3 domains.
TEST(UnitWords, ListsHaveTheirEntriesAtTheirValues) {
  ASSERT_EQ(110u, unitTypeNamesRanksmith().size());
  ASSERT_EQ(30u, missileNamesRanksmith().size());
  ASSERT_EQ(30u, missileNamesStatwright().size());
  ASSERT_EQ(6u, rightButtonActionsRanksmith().size());
  ASSERT_EQ(6u, rightButtonActionsStatwright().size());
  ASSERT_EQ(3u, domainNames().size());
  for (auto list : {unitTypeNamesRanksmith(), missileNamesRanksmith(), missileNamesStatwright()})
    for (const char *s : list)
      ASSERT_NE(nullptr, s);

  const std::map<unsigned, std::string> names{{0, "footman"},      {22, "kurdan and sky'ree"},
                                              {34, "<<NONE>>"},    {41, "goblin zepplin"},
                                              {57, "critter"},     {58, "farm"},
                                              {103, "human wall"}, {104, "orc wall"},
                                              {105, "<<NONE>>"},   {109, "<<NONE>>"}};
  for (const auto &[i, s] : names)
    EXPECT_EQ(s, unitTypeNamesRanksmith()[i]) << i;

  EXPECT_STREQ("*flame shield", missileNamesRanksmith()[4]);
  EXPECT_STREQ("Flame shield (self)", missileNamesStatwright()[4]);
  EXPECT_STREQ("*catapult bolt", missileNamesRanksmith()[21]);
  EXPECT_STREQ("Blood", missileNamesStatwright()[21]);
  EXPECT_STREQ("*black powder", missileNamesRanksmith()[22]);
  EXPECT_STREQ("none", missileNamesRanksmith()[29]);
  EXPECT_STREQ("None", missileNamesStatwright()[29]);
  EXPECT_STREQ("haul oil", rightButtonActionsRanksmith()[3]);
  EXPECT_STREQ("Blowup!", rightButtonActionsStatwright()[4]);
  EXPECT_STREQ("Sea", domainNames()[2]);
}

// The flag table has 32 entries with a label per program. The Ranksmith label of each bit is
// checked to be present, reading UNUSED from bit 28 up. The Statwright list has no box for bits 4,
// 13, 23 and 28 upward, and the lite list has none from 28.
TEST(UnitWords, FlagBitsNameTheirBitAndMissingBoxes) {
  auto flags = unitFlagBits();
  ASSERT_EQ(32u, flags.size());
  EXPECT_STREQ("LandUnit", flags[LandUnit].name);
  EXPECT_STREQ("Explosing death", flags[ExplodingDeath].ranksmith);
  EXPECT_STREQ("Can Recieve Gold", flags[GoldDepot].statwright);
  EXPECT_STREQ("Unused (13)", flags[Reserved13].statwrightLite);
  EXPECT_STREQ("Is an hero", flags[Hero].ranksmith);
  EXPECT_STREQ("Organic", flags[Organic].name);
  for (unsigned bit = 0; bit < 32; ++bit) {
    bool statwrightBox = !(bit == 4 || bit == 13 || bit == 23 || bit >= 28);
    bool liteBox = bit < 28;
    EXPECT_EQ(statwrightBox, flags[bit].statwright != nullptr) << bit;
    EXPECT_EQ(liteBox, flags[bit].statwrightLite != nullptr) << bit;
    EXPECT_NE(nullptr, flags[bit].ranksmith);
    if (bit >= 28) {
      EXPECT_STREQ("UNUSED", flags[bit].ranksmith);
    }
  }
  auto targets = canTargetBits();
  ASSERT_EQ(3u, targets.size());
  EXPECT_STREQ("Target sea", targets[TargetSea].ranksmith);
  EXPECT_STREQ("Air", targets[TargetAir].statwright);
}
