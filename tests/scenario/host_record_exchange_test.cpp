/*
 * Tests how a TPlugInRecord and a TPudImage exchange data: takeOverHostRecord copies parts of the
 * record into the image, and handBackHostRecord copies parts of the image into the record. One
 * ExchangeCase per part states whether each direction copies it. Parameterised tests fill the
 * image and the record with different byte patterns, so a copied part can be told from a kept one.
 * Further tests check that section headers survive a take-over and how the use-defaults words pass
 * through TKeptUseDefaults in both directions.
 */
#include "scenario/host_record_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace war2;

namespace {

using Values = std::vector<std::uint32_t>;

// Each byte is widened to uint32, so byte, slot and word parts all compare as the same vector
// type.
Values values(le::ConstBytes b) {
  return Values(b.begin(), b.end());
}
// Takes count elements starting at first; the caller keeps first + count within N.
template <class T, std::size_t N>
Values values(const std::array<T, N> &a, std::size_t first, std::size_t count) {
  return Values(a.begin() + static_cast<std::ptrdiff_t>(first),
                a.begin() + static_cast<std::ptrdiff_t>(first + count));
}
// Calls get for s from first to first + count - 1, so first 8 and count 8 read slots 8 through 15.
Values slots(unsigned first, unsigned count, const std::function<std::uint32_t(unsigned)> &get) {
  Values v;
  for (unsigned s = first; s < first + count; ++s)
    v.push_back(get(s));
  return v;
}

// One part of the record and the place of the image it is exchanged with.
struct ExchangeCase {
  const char *name;
  // takenOver means takeOverHostRecord copies the part into the image, and handedBack means
  // handBackHostRecord copies it into the record; false means that side must keep its own values.
  bool takenOver, handedBack;
  std::function<Values(const TPudImage &)> image;
  std::function<Values(const TPlugInRecord &)> record;
};
// Lets gtest print a case by its name.
void PrintTo(const ExchangeCase &c, std::ostream *os) {
  *os << c.name;
}

// A whole section of the image against the whole record array, copied both ways.
#define SECTION(name, sec, field)                                                                  \
  ExchangeCase {                                                                                   \
    name, true, true, [](const TPudImage &i) { return values(i.sectionData(PudSection::sec)); },   \
        [](const TPlugInRecord &r) { return values(r.field, 0, r.field.size()); }                  \
  }
// The same slot range read from the image through its getter and from the record array.
#define SLOTS(name, taken, back, get, field, first, count)                                         \
  ExchangeCase {                                                                                   \
    name, taken, back,                                                                             \
        [](const TPudImage &i) {                                                                   \
          return slots(first, count, [&](unsigned s) { return i.get(s); });                        \
        },                                                                                         \
        [](const TPlugInRecord &r) { return values(r.field, first, count); }                       \
  }
// A single value from each side.
#define WORD(name, taken, back, get, field)                                                        \
  ExchangeCase {                                                                                   \
    name, taken, back, [](const TPudImage &i) { return Values{i.get()}; },                         \
        [](const TPlugInRecord &r) { return Values{r.field}; }                                     \
  }

const std::vector<ExchangeCase> &exchangeCases() {
  // Built once and returned by reference for ValuesIn. Neither direction exchanges the first 8
  // type-data bytes or slots 8 to 15 of the start resources and AI players; the second type-data
  // half, map width and map height are only taken over.
  static const std::vector<ExchangeCase> cases{
      SECTION("UnitData", UDTA, UnitData),
      SECTION("UpgradeData", UGRD, UpgradeData),
      SECTION("AllowData", ALOW, AllowData),
      SECTION("Description", DESC, Description),
      ExchangeCase{"TypeDataFirstHalf", false, false,
                   [](const TPudImage &i) { return values(i.TypeData().first(8)); },
                   [](const TPlugInRecord &r) { return values(r.TypeData, 0, 8); }},
      ExchangeCase{"TypeDataSecondHalf", true, false,
                   [](const TPudImage &i) { return values(i.TypeData().subspan(8)); },
                   [](const TPlugInRecord &r) { return values(r.TypeData, 8, 8); }},
      SLOTS("Sides", true, true, Sides, Sides, 0, 16),
      SLOTS("Owners", true, true, Owners, Owners, 0, 16),
      SLOTS("StartGold", true, true, StartGold, StartGold, 0, 8),
      SLOTS("StartGoldUpperSlots", false, false, StartGold, StartGold, 8, 8),
      SLOTS("StartOil", true, true, StartOil, StartOil, 0, 8),
      SLOTS("StartOilUpperSlots", false, false, StartOil, StartOil, 8, 8),
      SLOTS("StartLumber", true, true, StartLumber, StartLumber, 0, 8),
      SLOTS("StartLumberUpperSlots", false, false, StartLumber, StartLumber, 8, 8),
      SLOTS("AiPlayers", true, true, AiPlayers, AiPlayers, 0, 8),
      SLOTS("AiPlayersUpperSlots", false, false, AiPlayers, AiPlayers, 8, 8),
      WORD("Era", true, true, Era, Era),
      WORD("EraX", true, true, EraX, EraX),
      WORD("Version", true, true, Version, Version),
      WORD("MapWidth", true, false, MapWidth, MapWidth),
      WORD("MapHeight", true, false, MapHeight, MapHeight),
  };
  return cases;
}

// An image and a record whose every byte differs from the other's.
TPudImage patternImage() {
  // Image bytes follow i * 13 + 5 and record bytes i * 13 + 6, both modulo 256.
  TPudImage image;
  auto b = image.bytes();
  for (std::size_t i = 0; i < b.size(); ++i)
    b[i] = static_cast<std::uint8_t>(i * 13 + 5);
  return image;
}
TPlugInRecord patternRecord() {
  std::vector<std::uint8_t> packed(TPlugInRecord::PackedSize);
  for (std::size_t i = 0; i < packed.size(); ++i)
    packed[i] = static_cast<std::uint8_t>(i * 13 + 6);
  return readPlugInRecord(packed);
}

} // namespace

class HostRecordExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(HostRecordExchange, TakeOverCopiesTheRecordsPartOrKeepsTheImages) {
  const ExchangeCase &c = GetParam();
  const TPlugInRecord record = patternRecord();
  const TPudImage before = patternImage();
  TPudImage image = before;
  // Makes sure the patterns differ on this part; otherwise a kept part and a copied part would
  // compare equal.
  ASSERT_NE(c.image(image), c.record(record));
  TKeptUseDefaults words;
  takeOverHostRecord(record, image, words);
  TPudImage shown = words.applied(image); // the image with the words a save writes
  // The image is read through applied, so the use-defaults words count as a save would write them.
  EXPECT_EQ(c.image(shown), c.takenOver ? c.record(record) : c.image(before));
}

TEST_P(HostRecordExchange, HandBackCopiesTheImagesPartOrKeepsTheRecords) {
  const ExchangeCase &c = GetParam();
  const TPudImage image = patternImage();
  const TPlugInRecord before = patternRecord();
  TPlugInRecord record = before;
  // Empty kept words are used here, so the hand-back reads the image's own words.
  handBackHostRecord(image, TKeptUseDefaults{}, record);
  EXPECT_EQ(c.record(record), c.handedBack ? c.image(image) : c.record(before));
}

// Each instance is named after its case, for example
// Parts/HostRecordExchange.TakeOverCopiesTheRecordsPartOrKeepsTheImages/StartGold.
INSTANTIATE_TEST_SUITE_P(Parts, HostRecordExchange, ::testing::ValuesIn(exchangeCases()),
                         [](const auto &p) { return std::string(p.param.name); });

// Taking over writes only the parts above: section headers and the other sections stay.
TEST(HostRecordTakeOver, LeavesHeadersAndOtherSections) {
  TPudImage image = patternImage();
  const TPudImage before = image;
  TKeptUseDefaults words;
  takeOverHostRecord(patternRecord(), image, words);
  // Every section that pudSections lists must keep its header.
  for (const PudSectionInfo &s : pudSections())
    EXPECT_EQ(image.header(s.section), before.header(s.section)) << s.tag;
}

// The host's words are kept as a loaded scenario's: the image holds 0, and the hand-back writes
// what a save writes. An edited default-data section keeps word 1; an edited section with data
// loses it.
TEST(HostRecordWords, TakenOverAsALoadAndHandedBackAsASave) {
  TPlugInRecord record = patternRecord();
  // The record's unit section becomes default data, word 1 with all-zero tables; the upgrade
  // section gets word 1 but keeps its pattern tables.
  le::setU16(record.UnitData, 0, 1);
  std::fill(record.UnitData.begin() + 2, record.UnitData.begin() + 2 + UnitTablesSize, 0);
  le::setU16(record.UpgradeData, 0, 1);
  TPudImage image = patternImage();
  TKeptUseDefaults words;
  takeOverHostRecord(record, image, words);
  // The image itself holds 0 in both words, while the kept words still report the 1s that were
  // taken over.
  EXPECT_EQ(image.UnitData().UseDefaults(), 0u);
  EXPECT_EQ(image.UpgradeData().UseDefaults(), 0u);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 1u);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), 1u);

  TPlugInRecord back = record;
  handBackHostRecord(image, words, back);
  // An unedited hand-back returns both sections exactly as they came in, words included.
  EXPECT_TRUE(back.UnitData == record.UnitData && back.UpgradeData == record.UpgradeData);

  // After edits, the unit section, which came in as default data, keeps word 1, and the upgrade
  // section, whose tables held data, drops to 0.
  image.UnitData().set(UnitField::HitPoints, 3, 50);
  image.UpgradeData().set(UpgradeField::GoldCost, 2, 9999);
  handBackHostRecord(image, words, back);
  EXPECT_EQ(le::u16(back.UnitData, 0), 1u);
  EXPECT_EQ(le::u16(back.UpgradeData, 0), 0u);
  EXPECT_EQ(TUnitData(back.UnitData).get(UnitField::HitPoints, 3), 50u);
}
