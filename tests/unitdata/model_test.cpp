// The unit-data files as Statwright reads and writes them: scenario tables in place, .udt,
// .un and the string archive's unit names.
#include "tests/fixtures/game_tables.h"
#include "tests/fixtures/pud_builder.h"
#include "tests/fixtures/string_archive_builder.h"
#include "unitdata/scenario_tables.h"
#include "unitdata/udt_file.h"
#include "unitdata/unit_names.h"
#include "unitdata/unit_part_file.h"

#include <gtest/gtest.h>

#include <string>

using namespace statwright;
using fixtures::PudLayout;

namespace {

// Every byte comes from patternByte(i, seed), so different seeds give tables that differ.
UnitTableBytes patternTables(std::uint8_t seed) {
  UnitTableBytes t;
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i] = fixtures::patternByte(i, seed);
  return t;
}

// A map in the given layout with a UDTA section of udtaLength bytes and 300 bytes behind it.
std::vector<std::uint8_t> pud(PudLayout layout, std::uint32_t udtaLength = 5950) {
  fixtures::PudRecipe r;
  r.layout = layout;
  r.udtaLength = udtaLength;
  r.tailLength = 300;
  return fixtures::buildPud(r);
}

struct LayoutCase {
  PudLayout layout;
  std::size_t offset;
};

// Run once per layout: the tables start at 130 in EraOnly and EraxForEra, and at 140 in
// EraThenErax.
class ScenarioTablesTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScenarioTablesTest, ReadAndWrittenAtTheLayoutsOffsetKeepingEveryOtherByte) {
  const auto [layout, offset] = GetParam();
  const auto file = pud(layout);
  ASSERT_EQ(offset, scenarioTablesOffset(file));
  const UnitTableBytes read = readScenarioTables(file, offset, "x");
  EXPECT_TRUE(std::equal(read.begin(), read.end(), file.begin() + offset));

  // Unchanged tables: not a byte changes, the use-default word stays 1.
  auto same = file;
  // Writing back the tables just read, from a source that is not default data, changes no byte,
  // the word before the tables included.
  writeScenarioTables(same, offset, read, false, "x");
  EXPECT_EQ(file, same);

  // Changed tables: the tables and the use-default word, nothing else.
  auto changed = file;
  const UnitTableBytes edited = patternTables(99);
  writeScenarioTables(changed, offset, edited, false, "x");
  ASSERT_EQ(file.size(), changed.size());
  // Only the tables and the two bytes of the word before them may change; the word becomes 0.
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (i >= offset && i < offset + edited.size())
      ASSERT_EQ(edited[i - offset], changed[i]) << i;
    else if (i == offset - 2 || i == offset - 1)
      ASSERT_EQ(0, changed[i]) << i;
    else
      ASSERT_EQ(file[i], changed[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScenarioTablesTest,
                         ::testing::Values(LayoutCase{PudLayout::EraOnly, 130},
                                           LayoutCase{PudLayout::EraxForEra, 130},
                                           LayoutCase{PudLayout::EraThenErax, 140}));

// A default-data map in every layout and both UDTA sizes: word 1 over tables that are not full.
// Tables written from it never clear the word; full tables from another source do, as a map
// with full tables has its word cleared by any change.
TEST(ScenarioTables, ADefaultDataSourceNeverClearsTheWord) {
  for (const auto &[layout, offset] : {std::pair{PudLayout::EraOnly, std::size_t{130}},
                                       std::pair{PudLayout::EraxForEra, std::size_t{130}},
                                       std::pair{PudLayout::EraThenErax, std::size_t{140}}})
    for (std::uint32_t length : {5696u, 5950u}) {
      SCOPED_TRACE(::testing::Message() << offset << "/" << length);
      const auto file = fixtures::buildPud(fixtures::defaultDataRecipe(layout, length));
      ASSERT_TRUE(defaultDataTables(file, offset));
      auto edited = readScenarioTables(file, offset, "x");
      // After the write, this edit is found at copy[offset + 1676].
      edited[1678 - 2] = 60; // hit points of unit type 0
      auto copy = file;
      // In these cases the returned value equals the word that ends up in the file: 1 for a
      // default-data source, 0 for full pattern tables from another source.
      EXPECT_EQ(1u, writeScenarioTables(copy, offset, edited, true, "x"));
      EXPECT_EQ(1u, le::u16(copy, offset - 2));
      EXPECT_EQ(60u, copy[offset + 1678 - 2]);
      copy = file;
      EXPECT_EQ(0u, writeScenarioTables(copy, offset, patternTables(5), false, "x"));
      EXPECT_EQ(0u, le::u16(copy, offset - 2));
      // Into a map whose own tables apply (word 0), the edited zeros take word 1 along.
      EXPECT_EQ(1u, writeScenarioTables(copy, offset, edited, true, "x"));
      EXPECT_EQ(1u, le::u16(copy, offset - 2));
      EXPECT_EQ(60u, copy[offset + 1678 - 2]);

      // Word 0 makes a map not default data, and so do full game-like tables. A single nonzero
      // byte under word 1 still counts as default data.
      fixtures::PudRecipe own = fixtures::defaultDataRecipe(layout, length);
      own.unitUseDefaults = 0;
      EXPECT_FALSE(defaultDataTables(fixtures::buildPud(own), offset)) << "word 0";
      own = fixtures::defaultDataRecipe(layout, length);
      own.units = {{war2::UnitField::Missile, 0, 40}};
      EXPECT_TRUE(defaultDataTables(fixtures::buildPud(own), offset)) << "one byte of data";
      const auto full = fixtures::buildPudWithTables(fixtures::defaultDataRecipe(layout, length),
                                                     fixtures::gameLikeUnitTables(103, 2861), {});
      EXPECT_FALSE(defaultDataTables(full, offset)) << "full tables";
    }
}

TEST(ScenarioTables, RefusedWithoutAUdtaHeaderWithRoomInFront) {
  // Five ways to refuse: a spoiled tag, a section too short (100 bytes), a file one byte short of
  // the tables, 20 bytes of zeros, and a file that ends inside the header's Length.
  auto wrongTag = pud(PudLayout::EraOnly);
  wrongTag[120] = 'X';
  auto shortSection = pud(PudLayout::EraThenErax, 100);
  auto cut = pud(PudLayout::EraOnly);
  cut.resize(130 + war2::UnitTablesSize - 1);
  std::vector<std::uint8_t> tiny(20, 0);
  // The header stands where it should but the file ends inside its Length.
  auto endsInHeader = pud(PudLayout::EraOnly);
  endsInHeader.resize(126);
  for (const auto *file : {&wrongTag, &shortSection, &cut, &tiny, &endsInHeader}) {
    auto before = *file;
    auto copy = *file;
    const std::size_t offset = scenarioTablesOffset(*file);
    EXPECT_THROW(readScenarioTables(*file, offset, "refused"), UnitFileError);
    EXPECT_THROW(writeScenarioTables(copy, offset, patternTables(5), false, "refused"),
                 UnitFileError);
    // A refused write leaves the copy exactly as it was.
    EXPECT_EQ(before, copy);
  }
}

TEST(UdtFile, HeadedOnlyWithTheExactSignature) {
  const struct {
    std::string start;
    bool headed;
  } cases[] = {{"UDTADataFile", true},
               {"UDTADATAFILE", false},
               {std::string("UDTADataFil\0", 12), false},
               {"XDTADataFile", false}};
  // Only the exact bytes "UDTADataFile" count as a header; a case change, a NUL in its last place
  // or another first letter do not. The tables start at 62 in a headed file and at 0 otherwise.
  for (const auto &c : cases) {
    // Filled with 7 and HeadedUdtSize long, so either form can be read whole.
    std::vector<std::uint8_t> file(HeadedUdtSize, 7);
    std::copy(c.start.begin(), c.start.end(), file.begin());
    EXPECT_EQ(c.headed, isHeadedUdt(file)) << c.start;
    const UdtContent content = readUdt(file);
    const std::size_t tablesAt = c.headed ? 62 : 0;
    EXPECT_TRUE(std::equal(content.tables.begin(), content.tables.end(), file.begin() + tablesAt));
    // header.Bytes mirrors the file's first bytes in both forms.
    EXPECT_TRUE(std::equal(content.header.Bytes.begin(), content.header.Bytes.end(), file.begin()));
  }
}

// A file one byte short of either form is refused, and so is an empty file.
TEST(UdtFile, ShorterThanItsFormIsRefused) {
  TUdtHeader h;
  h.SetSignature();
  auto headed = headedUdtBytes(h, patternTables(1));
  headed.pop_back();
  EXPECT_THROW(readUdt(headed), UnitFileError);
  auto plain = plainUdtBytes(patternTables(1));
  EXPECT_NO_THROW(readUdt(plain));
  plain.pop_back();
  EXPECT_THROW(readUdt(plain), UnitFileError);
  EXPECT_THROW(readUdt(std::vector<std::uint8_t>{}), UnitFileError);
}

TEST(UdtFile, HeaderFieldsAreCutAndZeroFilled) {
  TUdtHeader h;
  // Filling with 0xEE first shows that the setters zero-fill what their text leaves: "Abcde" is
  // followed by 15 zero bytes, not 0xEE.
  h.Bytes.fill(0xEE);
  h.SetSignature();
  h.SetAuthor("Abcde");
  h.SetDescription(std::string(40, 'd'));
  const auto bytes = headedUdtBytes(h, patternTables(3));
  // Layout: signature 0..11, description 12..41 (30 bytes), author 42..61 (20 bytes), tables from
  // 62; 5756 - 62 = 5694 bytes of tables.
  ASSERT_EQ(5756u, bytes.size());
  EXPECT_EQ("UDTADataFile", std::string(bytes.begin(), bytes.begin() + 12));
  EXPECT_EQ(std::string(30, 'd'), std::string(bytes.begin() + 12, bytes.begin() + 42));
  EXPECT_EQ("Abcde" + std::string(15, '\0'), std::string(bytes.begin() + 42, bytes.begin() + 62));
  h.SetAuthor(std::string(25, 'a'));
  EXPECT_EQ(std::string(20, 'a'), h.Author());
  const UdtContent back = readUdt(headedUdtBytes(h, patternTables(3)));
  EXPECT_EQ(patternTables(3), back.tables);
  EXPECT_EQ(std::string(30, 'd'), back.header.Description());
}

TEST(UnitPartFile, WrittenAsAUdtaSectionOf5704Bytes) {
  const auto tables = patternTables(4);
  const auto bytes = unitPartBytes(tables, false);
  ASSERT_EQ(5704u, bytes.size());
  // Tag, then a little-endian Length of 0x1640 = 5696 (the 2-byte word plus 5694 table bytes),
  // then the word 0 at bytes 8 and 9.
  const std::vector<std::uint8_t> head{'U', 'D', 'T', 'A', 0x40, 0x16, 0, 0, 0, 0};
  EXPECT_EQ(head, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10));
  EXPECT_TRUE(std::equal(tables.begin(), tables.end(), bytes.begin() + 10));
  EXPECT_EQ(tables, readUnitPartTables(bytes));
  // One byte short of 5704 is refused.
  EXPECT_THROW(readUnitPartTables(std::vector<std::uint8_t>(5703, 0)), UnitFileError);
}

// A new part carries word 1 for tables from a default-data source, edited or not, and over
// all-zero tables; else word 0.
TEST(UnitPartFile, ANewPartCarriesTheWordOfItsSource) {
  const UnitTableBytes zero{};
  UnitTableBytes edited{};
  edited[100] = 3;
  // Word at byte 8: 1 for a default-data source or all-zero tables, 0 only for non-zero tables
  // from another source.
  EXPECT_EQ(1u, le::u16(unitPartBytes(zero, true), 8));
  EXPECT_EQ(1u, le::u16(unitPartBytes(edited, true), 8));
  EXPECT_EQ(0u, le::u16(unitPartBytes(edited, false), 8));
  EXPECT_EQ(1u, le::u16(unitPartBytes(zero, false), 8));
  EXPECT_TRUE(defaultDataTables(unitPartBytes(zero, true), UnitPartTablesOffset));
}

TEST(UnitPartFile, PuttingTablesIntoARanksmithPartChangesOnlyTheTables) {
  // A 5958-byte part; only bytes 10 to 5703 may change, to the tables.
  std::vector<std::uint8_t> part(5958);
  for (std::size_t i = 0; i < part.size(); ++i)
    part[i] = fixtures::patternByte(i, 8);
  const auto before = part;
  const auto tables = patternTables(9);
  putUnitPartTables(part, tables);
  ASSERT_EQ(before.size(), part.size());
  for (std::size_t i = 0; i < part.size(); ++i)
    ASSERT_EQ(i >= 10 && i < 5704 ? tables[i - 10] : before[i], part[i]) << i;
}

TEST(UnitNames, ReadFromTheArchivesEntryOne) {
  auto names = fixtures::numberedUnitNames();
  // A 30-byte name with no zero after it is still read whole, and the names after it are
  // unaffected.
  names[5] = std::string(30, 'L'); // no zero byte behind it
  const auto got = readArchiveUnitNames(fixtures::buildStringArchive(names));
  ASSERT_TRUE(got);
  ASSERT_EQ(104u, got->size());
  EXPECT_EQ("Unit 0", (*got)[0]);
  EXPECT_EQ(std::string(30, 'L'), (*got)[5]);
  EXPECT_EQ("Unit 6", (*got)[6]);
  EXPECT_EQ("Unit 103", (*got)[103]);
}

TEST(UnitNames, NothingReadOutsideTheArchive) {
  const auto good = fixtures::buildStringArchive(fixtures::numberedUnitNames());
  // A bad entry offset, a name offset of 0xFFFF, an offset list cut to 50 entries and a 15-byte
  // file each give nothing, rather than reads outside the archive.
  auto entryBeyond = good;
  le::setU32(entryBeyond, 12, 0xFFFFFFF0u);
  auto nameBeyond = good;
  le::setU16(nameBeyond, 28 + 2 + 2 * 104, 0xFFFF);
  auto offsetsCut = good;
  offsetsCut.resize(28 + 2 + 2 * 50);
  for (const auto *archive : {&entryBeyond, &nameBeyond, &offsetsCut})
    EXPECT_FALSE(readArchiveUnitNames(*archive));
  EXPECT_FALSE(readArchiveUnitNames(std::vector<std::uint8_t>(15, 0)));

  // The last name runs to the archive's end without a zero: it ends there.
  auto names = fixtures::numberedUnitNames();
  names[103] = std::string(30, 'Z');
  auto cutName = fixtures::buildStringArchive(names);
  // Cutting 10 bytes from the end leaves 20 of the last name's 30 'Z's, read up to the archive's
  // end.
  cutName.resize(cutName.size() - 10);
  const auto got = readArchiveUnitNames(cutName);
  ASSERT_TRUE(got);
  EXPECT_EQ(std::string(20, 'Z'), (*got)[103]);
}

} // namespace
