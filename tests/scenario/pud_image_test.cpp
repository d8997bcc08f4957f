/*
 * Checks TPudImage, a fixed 7438-byte buffer that holds the scenario sections at fixed offsets, by
 * writing through its typed accessors and comparing raw bytes. Most tests first fill the buffer
 * with a pattern that depends on position, so a write that strays past its field changes a byte
 * the expected copy does not. The accessor table pairs each setter and getter with the image
 * offset and the little-endian bytes it must produce. The other tests pin the section layout and
 * header encoding, description truncation, slot range checks, the default allow section and
 * single-bit allow edits.
 */
#include "scenario/pud_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace war2;

namespace {

// Writes byte i as the low 8 bits of i*13+5, so byte 0 is 5, byte 1 is 18 and byte 20 is 265 mod
// 256 = 9; neighbouring bytes always differ by 13 mod 256.
void fillPattern(TPudImage &image) {
  auto b = image.bytes();
  for (std::size_t i = 0; i < b.size(); ++i)
    b[i] = static_cast<std::uint8_t>(i * 13 + 5);
}

// One row of the accessor table: a setter and a getter on the same field, the absolute image
// offset of the field's first byte, and the bytes the setter must leave there, least significant
// first.
struct AccessorCase {
  const char *name;
  std::function<void(TPudImage &)> set;
  std::function<std::uint32_t(TPudImage &)> get;
  std::size_t offset; // in the image
  std::vector<std::uint8_t> bytes;
};
// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const AccessorCase &c, std::ostream *os) {
  *os << c.name;
}

} // namespace

class PudImageAccessors : public ::testing::TestWithParam<AccessorCase> {};

// Each typed accessor writes exactly its bytes at the image offset and reads them back.
TEST_P(PudImageAccessors, WriteTheirBytesOnly) {
  const AccessorCase &c = GetParam();
  TPudImage image;
  fillPattern(image);
  // Builds the expected image by copying the patterned one and overlaying only the case's bytes,
  // so the whole-image comparison fails on any byte written outside the field as well as on a
  // wrong byte inside it.
  TPudImage expected = image;
  for (std::size_t i = 0; i < c.bytes.size(); ++i)
    expected.bytes()[c.offset + i] = c.bytes[i];
  c.set(image);
  EXPECT_TRUE(image == expected) << c.name;
  std::uint32_t value = 0;
  // Reassembles the value little-endian, walking from the last byte down: for HitPoints0's {0x01,
  // 0x2A}, value becomes 0x2A and then 0x2A01, which the getter must return when it reads the
  // image the setter changed.
  for (std::size_t i = c.bytes.size(); i-- > 0;)
    value = (value << 8) | c.bytes[i];
  EXPECT_EQ(value, c.get(image)) << c.name;
}

// Each offset is the section start, plus the 8-byte header, plus the field position: EraX is 108 +
// 8 = 116, AiPlayers15 is 7414 + 8 + 15 = 7437, and UpgradeGold51 is 6096 + 2 + 52 + 2*51 = 6252,
// past the 2-byte use-defaults word and the 52 one-byte upgrade times. The allow words form six
// 64-byte sets of sixteen 4-byte slots, so UpgradesAcquired15 is 6886 + 5*64 + 15*4 = 7266.
INSTANTIATE_TEST_SUITE_P(
    Fields, PudImageAccessors,
    ::testing::Values(
        AccessorCase{"Version",
                     [](TPudImage &i) { i.SetVersion(0x13); },
                     [](TPudImage &i) { return i.Version(); },
                     32,
                     {0x13, 0}},
        AccessorCase{"Owners15",
                     [](TPudImage &i) { i.SetOwners(15, 7); },
                     [](TPudImage &i) { return i.Owners(15); },
                     97,
                     {7}},
        AccessorCase{"Era",
                     [](TPudImage &i) { i.SetEra(3); },
                     [](TPudImage &i) { return i.Era(); },
                     106,
                     {3, 0}},
        AccessorCase{"EraX",
                     [](TPudImage &i) { i.SetEraX(0x0102); },
                     [](TPudImage &i) { return i.EraX(); },
                     116,
                     {2, 1}},
        AccessorCase{"MapWidth",
                     [](TPudImage &i) { i.SetMapWidth(128); },
                     [](TPudImage &i) { return i.MapWidth(); },
                     126,
                     {128, 0}},
        AccessorCase{"MapHeight",
                     [](TPudImage &i) { i.SetMapHeight(0x0140); },
                     [](TPudImage &i) { return i.MapHeight(); },
                     128,
                     {0x40, 1}},
        AccessorCase{"UnitUseDefaults",
                     [](TPudImage &i) { i.UnitData().SetUseDefaults(1); },
                     [](TPudImage &i) { return i.UnitData().UseDefaults(); },
                     138,
                     {1, 0}},
        AccessorCase{"HitPoints0",
                     [](TPudImage &i) { i.UnitData().set(UnitField::HitPoints, 0, 0x2A01); },
                     [](TPudImage &i) { return i.UnitData().get(UnitField::HitPoints, 0); },
                     138 + 1678,
                     {0x01, 0x2A}},
        AccessorCase{"UpgradeUseDefaults",
                     [](TPudImage &i) { i.UpgradeData().SetUseDefaults(1); },
                     [](TPudImage &i) { return i.UpgradeData().UseDefaults(); },
                     6096,
                     {1, 0}},
        AccessorCase{
            "UpgradeTime0",
            [](TPudImage &i) { i.UpgradeData().set(war2::UpgradeField::UpgradeTime, 0, 9); },
            [](TPudImage &i) { return i.UpgradeData().get(war2::UpgradeField::UpgradeTime, 0); },
            6098,
            {9}},
        AccessorCase{
            "UpgradeGold51",
            [](TPudImage &i) { i.UpgradeData().set(war2::UpgradeField::GoldCost, 51, 0x0304); },
            [](TPudImage &i) { return i.UpgradeData().get(war2::UpgradeField::GoldCost, 51); },
            6252,
            {4, 3}},
        AccessorCase{
            "UpgradeLumber1",
            [](TPudImage &i) { i.UpgradeData().set(war2::UpgradeField::LumberCost, 1, 0x0506); },
            [](TPudImage &i) { return i.UpgradeData().get(war2::UpgradeField::LumberCost, 1); },
            6256,
            {6, 5}},
        AccessorCase{
            "UpgradeOil0",
            [](TPudImage &i) { i.UpgradeData().set(war2::UpgradeField::OilCost, 0, 0x0708); },
            [](TPudImage &i) { return i.UpgradeData().get(war2::UpgradeField::OilCost, 0); },
            6358,
            {8, 7}},
        AccessorCase{
            "UpgradeIcon51",
            [](TPudImage &i) { i.UpgradeData().set(war2::UpgradeField::Icon, 51, 0x090A); },
            [](TPudImage &i) { return i.UpgradeData().get(war2::UpgradeField::Icon, 51); },
            6564,
            {10, 9}},
        AccessorCase{
            "UpgradeGroup0",
            [](TPudImage &i) { i.UpgradeData().set(war2::UpgradeField::Group, 0, 0x0B0C); },
            [](TPudImage &i) { return i.UpgradeData().get(war2::UpgradeField::Group, 0); },
            6566,
            {12, 11}},
        AccessorCase{
            "UpgradeFlags51",
            [](TPudImage &i) { i.UpgradeData().set(war2::UpgradeField::Flags, 51, 0x01020304); },
            [](TPudImage &i) { return i.UpgradeData().get(war2::UpgradeField::Flags, 51); },
            6874,
            {4, 3, 2, 1}},
        AccessorCase{"UnitsAllowed0",
                     [](TPudImage &i) { i.AllowData().set(AllowSet::UnitsAllowed, 0, 0x11223344); },
                     [](TPudImage &i) { return i.AllowData().get(AllowSet::UnitsAllowed, 0); },
                     6886,
                     {0x44, 0x33, 0x22, 0x11}},
        AccessorCase{"SpellsAtStart15",
                     [](TPudImage &i) { i.AllowData().set(AllowSet::SpellsAtStart, 15, 0x4020); },
                     [](TPudImage &i) { return i.AllowData().get(AllowSet::SpellsAtStart, 15); },
                     7010,
                     {0x20, 0x40, 0, 0}},
        AccessorCase{"UpgradesAcquired15",
                     [](TPudImage &i) { i.AllowData().set(AllowSet::UpgradesAcquired, 15, 5); },
                     [](TPudImage &i) { return i.AllowData().get(AllowSet::UpgradesAcquired, 15); },
                     7266,
                     {5, 0, 0, 0}},
        AccessorCase{"Sides15",
                     [](TPudImage &i) { i.SetSides(15, 2); },
                     [](TPudImage &i) { return i.Sides(15); },
                     7293,
                     {2}},
        AccessorCase{"StartGold15",
                     [](TPudImage &i) { i.SetStartGold(15, 0x1388); },
                     [](TPudImage &i) { return i.StartGold(15); },
                     7332,
                     {0x88, 0x13}},
        AccessorCase{"StartLumber0",
                     [](TPudImage &i) { i.SetStartLumber(0, 0x03E8); },
                     [](TPudImage &i) { return i.StartLumber(0); },
                     7342,
                     {0xE8, 0x03}},
        AccessorCase{"StartOil15",
                     [](TPudImage &i) { i.SetStartOil(15, 0x0A0B); },
                     [](TPudImage &i) { return i.StartOil(15); },
                     7412,
                     {0x0B, 0x0A}},
        AccessorCase{"AiPlayers15",
                     [](TPudImage &i) { i.SetAiPlayers(15, 0x52); },
                     [](TPudImage &i) { return i.AiPlayers(15); },
                     7437,
                     {0x52}}),
    [](const auto &p) { return std::string(p.param.name); });

// Pins the section layout: each sectionImage span starts at its listed offset and covers header
// plus data, and sectionData starts 8 bytes later, past the 4-byte tag and 4-byte length. AIPL
// ends at 7414 + 24 = 7438, exactly the image size.
TEST(PudImage, SectionsSitAtTheirImageOffsets) {
  TPudImage image;
  EXPECT_EQ(7438u, image.bytes().size());
  struct Place {
    PudSection s;
    std::size_t offset, size;
  };
  for (Place p : {Place{PudSection::TYPE, 0, 24}, Place{PudSection::ERAX, 108, 10},
                  Place{PudSection::UDTA, 130, 5958}, Place{PudSection::UGRD, 6088, 790},
                  Place{PudSection::ALOW, 6878, 392}, Place{PudSection::AIPL, 7414, 24}}) {
    auto img = image.sectionImage(p.s);
    EXPECT_EQ(image.bytes().data() + p.offset, img.data()) << sectionInfo(p.s).tag;
    EXPECT_EQ(p.size, img.size()) << sectionInfo(p.s).tag;
    EXPECT_EQ(img.data() + 8, image.sectionData(p.s).data());
  }
  // The header is written as given, tag first and then a 32-bit little-endian length: 5696 is
  // 0x1640, which gives bytes 0x40, 0x16, 0, 0 at offsets 134 to 137, and header() reads the same
  // values back.
  image.setHeader(PudSection::UDTA, TPudSectionHeader::make("UDTA", 5696));
  EXPECT_EQ((std::vector<std::uint8_t>{'U', 'D', 'T', 'A', 0x40, 0x16, 0, 0}),
            std::vector<std::uint8_t>(image.bytes().begin() + 130, image.bytes().begin() + 138));
  EXPECT_EQ("UDTA", image.header(PudSection::UDTA).tag());
  EXPECT_EQ(5696u, image.header(PudSection::UDTA).Length);
}

TEST(PudImage, DescriptionIsTextOfAtMost32Bytes) {
  TPudImage image;
  fillPattern(image);
  // A 40-character text keeps only its first 32 characters.
  image.SetDescription(std::string(40, 'x'));
  EXPECT_EQ(std::string(32, 'x'), image.Description());
  // A shorter text must also clear the rest of the 32-byte field, which held the x's and the fill
  // pattern before, so the 22 bytes after the 10 of "Two rivers" must all be zero.
  image.SetDescription("Two rivers");
  EXPECT_EQ("Two rivers", image.Description());
  auto d = image.sectionData(PudSection::DESC);
  EXPECT_EQ(std::vector<std::uint8_t>(22, 0), std::vector<std::uint8_t>(d.begin() + 10, d.end()));
}

// Player slots run 0 to 15, upgrade entries 0 to 51 and allow bits 0 to 31; one past each end must
// throw std::out_of_range, for getters and setters alike.
TEST(PudImage, SlotsOutsideTheSixteenAreRefused) {
  TPudImage image;
  EXPECT_THROW(image.SetOwners(16, 1), std::out_of_range);
  EXPECT_THROW(image.StartGold(16), std::out_of_range);
  EXPECT_THROW(image.AllowData().get(AllowSet::SpellsAllowed, 16), std::out_of_range);
  EXPECT_THROW(image.UpgradeData().get(war2::UpgradeField::Icon, 52), std::out_of_range);
  EXPECT_THROW(image.AllowData().setBit(AllowSet::SpellsAllowed, 0, 32, true), std::out_of_range);
}

TEST(PudImage, SetDefaultRestWritesTheDefaultAllowSectionOnly) {
  TPudImage image;
  fillPattern(image);
  TPudImage before = image;
  SetDefaultRest(image);

  auto alow = image.sectionImage(PudSection::ALOW);
  // Length 0x0180 = 384 is the six sets of sixteen 4-byte words; with the 8-byte header the
  // section spans 392 bytes.
  EXPECT_EQ((std::vector<std::uint8_t>{'A', 'L', 'O', 'W', 0x80, 0x01, 0, 0}),
            std::vector<std::uint8_t>(alow.begin(), alow.begin() + 8));
  TAllowData a = image.AllowData();
  // Every slot gets the same defaults: units, spells and upgrades all allowed, SpellsAtStart
  // 0x4020, and nothing researching or acquired.
  for (unsigned slot = 0; slot < 16; ++slot) {
    EXPECT_EQ(0xFFFFFFFFu, a.get(AllowSet::UnitsAllowed, slot));
    EXPECT_EQ(0x00004020u, a.get(AllowSet::SpellsAtStart, slot));
    EXPECT_EQ(0xFFFFFFFFu, a.get(AllowSet::SpellsAllowed, slot));
    EXPECT_EQ(0u, a.get(AllowSet::SpellsResearching, slot));
    EXPECT_EQ(0xFFFFFFFFu, a.get(AllowSet::UpgradesAllowed, slot));
    EXPECT_EQ(0u, a.get(AllowSet::UpgradesAcquired, slot));
  }
  // Every byte outside ALOW's 392 bytes from 6878 must keep its pattern value; ASSERT stops at the
  // first changed byte instead of reporting thousands.
  for (std::size_t i = 0; i < TPudImage::Size; ++i)
    if (i < 6878 || i >= 6878 + 392) {
      ASSERT_EQ(before.bytes()[i], image.bytes()[i]) << "byte " << i;
    }
}

TEST(PudImage, AllowBitsChangeOneBit) {
  TPudImage image;
  TAllowData a = image.AllowData();
  a.set(AllowSet::SpellsAllowed, 3, 0xFFFFFFFFu);
  // Clearing bit 31 of an all-ones word leaves 0x7FFFFFFF, and setting it again restores
  // 0xFFFFFFFF; slot 2 of the fresh image stays 0, so the edits touch only slot 3's word.
  a.setBit(AllowSet::SpellsAllowed, 3, 31, false);
  EXPECT_EQ(0x7FFFFFFFu, a.get(AllowSet::SpellsAllowed, 3));
  EXPECT_FALSE(a.bit(AllowSet::SpellsAllowed, 3, 31));
  a.setBit(AllowSet::SpellsAllowed, 3, 31, true);
  EXPECT_EQ(0xFFFFFFFFu, a.get(AllowSet::SpellsAllowed, 3));
  EXPECT_EQ(0u, a.get(AllowSet::SpellsAllowed, 2));
}
