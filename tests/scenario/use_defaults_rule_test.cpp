// The UseDefaults rule and the words kept beside a scenario image.
#include "scenario/kept_use_defaults.h"
#include "scenario/use_defaults_rule.h"
#include "tests/fixtures/game_tables.h"

#include <gtest/gtest.h>

#include <vector>

using namespace war2;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr auto Unit = UseDefaultsSection::Unit;
constexpr auto Upgrade = UseDefaultsSection::Upgrade;
constexpr std::size_t UnitBytes = 5694, UpgradeBytes = 780;

// Tables of the section's size whose first `zeros` bytes are zero and the rest 7.
Bytes withZeros(std::size_t size, std::size_t zeros) {
  Bytes t(size, 7);
  std::fill_n(t.begin(), zeros, 0);
  return t;
}

const Bytes Zero(UnitBytes, 0);
// Default-data tables after one edit: two bytes of one unit type's hit points.
Bytes onceEdited() {
  Bytes t = Zero;
  t[1676] = 0x2c;
  t[1677] = 0x01;
  return t;
}
const Bytes Full = fixtures::gameLikeUnitTables(103, 2600);

// Full tables are at most 55% (unit) or 60% (upgrade) zero bytes: 3131 of 5694, 468 of 780.
TEST(UseDefaultsRule, TablesAreFullUpToTheirSectionsShareOfZeroBytes) {
  const struct {
    UseDefaultsSection s;
    std::size_t size, zeros;
    bool full;
  } cases[] = {
      {Unit, UnitBytes, 0, true},          {Unit, UnitBytes, 2861, true},
      {Unit, UnitBytes, 3131, true},       {Unit, UnitBytes, 3132, false},
      {Unit, UnitBytes, 5692, false},      {Unit, UnitBytes, UnitBytes, false},
      {Upgrade, UpgradeBytes, 0, true},    {Upgrade, UpgradeBytes, 445, true},
      {Upgrade, UpgradeBytes, 468, true},  {Upgrade, UpgradeBytes, 469, false},
      {Upgrade, UpgradeBytes, 778, false}, {Upgrade, UpgradeBytes, UpgradeBytes, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.s == Unit ? "unit " : "upgrade ") << c.zeros);
    EXPECT_EQ(tablesFull(c.s, withZeros(c.size, c.zeros)), c.full);
  }
}

// Real maps' full tables hold 91 to 103 unit types with hit points and 45.6% to 50.2% zero
// bytes, and 55.6% to 57.1% zero upgrade bytes: all of them are the map's own data.
TEST(UseDefaultsRule, TablesShapedLikeRealFullTablesAreFull) {
  for (unsigned types : {91u, 103u})
    for (std::size_t zeros : {2596u, 2861u}) { // 45.6% and 50.25% of 5694
      SCOPED_TRACE(::testing::Message() << types << " types, " << zeros << " zero bytes");
      const Bytes tables = fixtures::gameLikeUnitTables(types, zeros);
      ASSERT_EQ(std::count(tables.begin(), tables.end(), 0), static_cast<long>(zeros));
      EXPECT_TRUE(tablesFull(Unit, tables));
      EXPECT_FALSE(isDefaultDataSection(Unit, 1, tables));
    }
  for (std::size_t zeros : {434u, 445u}) { // 55.6% and 57.1% of 780
    SCOPED_TRACE(::testing::Message() << zeros << " zero upgrade bytes");
    const Bytes tables = fixtures::gameLikeUpgradeTables(zeros);
    ASSERT_EQ(std::count(tables.begin(), tables.end(), 0), static_cast<long>(zeros));
    EXPECT_TRUE(tablesFull(Upgrade, tables));
  }
}

// Every field of 40 unit types or 15 upgrades edited leaves default-data tables not full; so
// does every field of 59 unit types or 20 upgrades. The 60th unit type (from type 0 on, each
// with a right-button action up to type 57) or the 21st upgrade makes them full.
TEST(UseDefaultsRule, FullyEditedDefaultDataTablesStayNotFullUpToTheirLimit) {
  const struct {
    unsigned units, upgrades;
    bool full;
  } cases[] = {{40, 15, false}, {59, 20, false}, {60, 21, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.units << " unit types, " << c.upgrades << " upgrades");
    Bytes units = Zero;
    fixtures::editEveryUnitField(units, c.units);
    Bytes upgrades(UpgradeBytes, 0);
    fixtures::editEveryUpgradeField(upgrades, c.upgrades);
    EXPECT_EQ(std::count(upgrades.begin(), upgrades.end(), 0),
              static_cast<long>(UpgradeBytes - 15 * c.upgrades));
    EXPECT_EQ(tablesFull(Unit, units), c.full);
    EXPECT_EQ(tablesFull(Upgrade, upgrades), c.full);
    EXPECT_EQ(isDefaultDataSection(Unit, 1, units), !c.full);
  }
}

TEST(UseDefaultsRule, DefaultDataIsASetWordOverTablesThatAreNotFull) {
  EXPECT_TRUE(isDefaultDataSection(Unit, 1, Zero));
  EXPECT_TRUE(isDefaultDataSection(Unit, 2, onceEdited()));
  EXPECT_FALSE(isDefaultDataSection(Unit, 0, Zero));
  EXPECT_FALSE(isDefaultDataSection(Unit, 1, Full));
  EXPECT_TRUE(tablesAllZero(Bytes(780, 0)));
  EXPECT_FALSE(tablesAllZero(Bytes{0, 0, 1}));
}

TEST(UseDefaultsRule, TheWordASaveWrites) {
  const Bytes edited = onceEdited();
  const struct {
    const char *name;
    std::uint16_t word;
    bool keepWord, changed;
    const Bytes &tables;
    std::uint16_t expected;
  } cases[] = {
      {"unchanged keeps 1", 1, false, false, Full, 1},
      {"unchanged keeps 0 (a map loaded so)", 0, false, false, Zero, 0},
      {"a change of full tables clears", 1, false, true, Full, 0},
      {"a change from a default-data section keeps", 1, true, true, Full, 1},
      {"a change to tables that are not full keeps", 1, false, true, edited, 1},
      {"a change to all-zero tables keeps", 1, false, true, Zero, 1},
      {"never 0 over changed all-zero tables", 0, false, true, Zero, 1},
      {"0 stays over changed tables that are not full", 0, false, true, edited, 0},
      {"a default-data source does not set a cleared word", 0, true, true, edited, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(savedUseDefaults(Unit, c.word, c.keepWord, c.changed, c.tables), c.expected);
  }
}

TEST(UseDefaultsRule, TheWordASectionTakesFromAFile) {
  EXPECT_EQ(takenUseDefaults(Unit, 1, Full), 1u);
  EXPECT_EQ(takenUseDefaults(Unit, 1, Zero), 1u);
  EXPECT_EQ(takenUseDefaults(Unit, 0, Full), 0u);
  EXPECT_EQ(takenUseDefaults(Unit, 0, Zero), 1u);
  EXPECT_EQ(takenUseDefaults(Unit, 0, onceEdited()), 1u);
  EXPECT_EQ(takenUseDefaults(Upgrade, 0, fixtures::gameLikeUpgradeTables(445)), 0u);
}

// A default-data unit section and an upgrade section with full tables, both under word 1.
TPudImage mixedImage() {
  TPudImage image;
  image.UnitData().SetUseDefaults(1);
  image.UpgradeData().SetUseDefaults(1);
  const Bytes upgrades = fixtures::gameLikeUpgradeTables(440);
  le::copy(upgrades, 0, image.UpgradeData().bytes(), 2, upgrades.size());
  return image;
}

TEST(KeptUseDefaults, EditsKeepADefaultDataSectionsWordAndClearTheOther) {
  TPudImage image = mixedImage();
  TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
  EXPECT_EQ(image.UnitData().UseDefaults(), 0u) << "the image holds 0 as loading leaves it";
  EXPECT_EQ(image.UpgradeData().UseDefaults(), 0u);
  const std::uint32_t gold = image.UpgradeData().get(UpgradeField::GoldCost, 0);
  image.UnitData().set(UnitField::HitPoints, 0, 60);
  image.UpgradeData().set(UpgradeField::GoldCost, 0, 200);
  EXPECT_EQ(words.word(image, Unit), 1u);
  EXPECT_EQ(words.word(image, Upgrade), 0u);
  EXPECT_TRUE(words.editsIgnored(image, Unit));
  EXPECT_FALSE(words.editsIgnored(image, Upgrade));
  image.UpgradeData().set(UpgradeField::GoldCost, 0, gold);
  EXPECT_EQ(words.word(image, Upgrade), 1u) << "the same bytes: no change";
  EXPECT_FALSE(words.editsIgnored(image, Upgrade));

  const TPudImage saved = words.applied(image);
  EXPECT_EQ(imageUseDefaults(saved, Unit), 1u);
  EXPECT_EQ(imageUseDefaults(saved, Upgrade), 1u);

  // The menu's word is the user's: it stands whatever the tables hold.
  words.setByUser(image, Unit, 0);
  EXPECT_EQ(words.word(image, Unit), 0u);
  image.UnitData().set(UnitField::HitPoints, 1, 60);
  EXPECT_EQ(words.word(image, Unit), 0u) << "no later edit sets it back";
  EXPECT_FALSE(words.editsIgnored(image, Unit));
  words.setByUser(image, Unit, 1);
  EXPECT_EQ(words.word(image, Unit), 1u);
}

// A map saved after an edit of its default-data tables holds word 1 over tables with that edit.
// Loaded again, it is a default-data section still: the next edit, and the one after it in a
// third session, keep the word.
TEST(KeptUseDefaults, ADefaultDataSectionStaysOneFromSessionToSession) {
  TPudImage image;
  image.UnitData().SetUseDefaults(1);
  image.UpgradeData().SetUseDefaults(1);
  for (unsigned session = 0; session < 3; ++session) {
    SCOPED_TRACE(session);
    TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
    image.UnitData().set(UnitField::HitPoints, session, 300);
    image.UpgradeData().set(UpgradeField::GoldCost, session, 500);
    image = words.applied(image);
    EXPECT_EQ(imageUseDefaults(image, Unit), 1u);
    EXPECT_EQ(imageUseDefaults(image, Upgrade), 1u);
  }
}

// A default-data section that takes in a part with a set word stays one for the rest of the
// run, whatever the part's tables hold; a section with full tables that takes the same part
// does not become one.
TEST(KeptUseDefaults, ADefaultDataSectionTakingASetWordStaysOne) {
  const Bytes partTables = fixtures::gameLikeUnitTables(100, 2700);
  for (bool defaultData : {true, false}) {
    SCOPED_TRACE(defaultData ? "default data" : "full tables");
    TPudImage image;
    image.UnitData().SetUseDefaults(1);
    if (!defaultData)
      le::copy(Full, 0, image.UnitData().Tables(), 0, Full.size());
    TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
    le::copy(partTables, 0, image.UnitData().Tables(), 0, partTables.size());
    words.take(image, Unit, 1);
    image.UnitData().set(UnitField::HitPoints, 0, 60);
    EXPECT_EQ(words.word(image, Unit), defaultData ? 1u : 0u);
  }
}

// Only bytes that the store changed from what they were count as normalised; a byte changed
// before (a paste, say) stays a change.
TEST(KeptUseDefaults, ANormalisingStoreIsNoChange) {
  TPudImage image = mixedImage();
  le::copy(Full, 0, image.UnitData().Tables(), 0, Full.size());
  image.UnitData().set(UnitField::Missile, 2, 40);
  image.UnitData().set(UnitField::HasMagic, 2, 2);
  TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
  const std::uint32_t hitPoints = image.UnitData().get(UnitField::HitPoints, 9);
  image.UnitData().set(UnitField::HitPoints, 9, hitPoints + 5); // changed before the store

  auto tables = [&image] {
    le::ConstBytes t = useDefaultsTables(image, Unit);
    return Bytes(t.begin(), t.end());
  };
  const Bytes before = tables();
  image.UnitData().set(UnitField::Missile, 2, 255);
  image.UnitData().set(UnitField::HasMagic, 2, 0);
  words.normalised(Unit, before, tables());
  EXPECT_EQ(words.word(image, Unit), 0u) << "the earlier change counts";
  image.UnitData().set(UnitField::HitPoints, 9, hitPoints);
  EXPECT_EQ(words.word(image, Unit), 1u);
}

} // namespace
