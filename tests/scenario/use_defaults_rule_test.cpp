// The UseDefaults rule and the words kept beside a scenario image.
#include "scenario/kept_use_defaults.h"
#include "scenario/use_defaults_rule.h"

#include <gtest/gtest.h>

#include <vector>

using namespace war2;

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes Zero(UnitTablesSize, 0);
Bytes withData() {
  Bytes t(UnitTablesSize, 0);
  t[4000] = 7;
  return t;
}

TEST(UseDefaultsRule, DefaultDataIsASetWordOverAllZeroTables) {
  EXPECT_TRUE(isDefaultDataSection(1, Zero));
  EXPECT_TRUE(isDefaultDataSection(2, Zero));
  EXPECT_FALSE(isDefaultDataSection(0, Zero));
  EXPECT_FALSE(isDefaultDataSection(1, withData()));
  EXPECT_TRUE(tablesAllZero(Bytes(780, 0)));
  EXPECT_FALSE(tablesAllZero(Bytes{0, 0, 1}));
}

TEST(UseDefaultsRule, TheWordASaveWrites) {
  struct Case {
    const char *name;
    std::uint16_t word;
    bool keepWord, changed, zeroTables;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {"unchanged keeps 1", 1, false, false, false, 1},
      {"unchanged keeps 0 (a map loaded so)", 0, false, false, true, 0},
      {"a change of tables with data clears", 1, false, true, false, 0},
      {"a change from a default-data section keeps", 1, true, true, false, 1},
      {"a change to all-zero tables keeps", 1, false, true, true, 1},
      {"never 0 over changed all-zero tables", 0, false, true, true, 1},
      {"a default-data source does not set a cleared word", 0, true, true, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(savedUseDefaults(c.word, c.keepWord, c.changed, c.zeroTables ? Zero : withData()),
              c.expected);
  }
}

TEST(UseDefaultsRule, TheWordASectionTakesFromAFile) {
  EXPECT_EQ(takenUseDefaults(1, withData()), 1u);
  EXPECT_EQ(takenUseDefaults(1, Zero), 1u);
  EXPECT_EQ(takenUseDefaults(0, withData()), 0u);
  EXPECT_EQ(takenUseDefaults(0, Zero), 1u);
}

// A default-data unit section and an upgrade section with data, both under word 1.
TPudImage mixedImage() {
  TPudImage image;
  image.UnitData().SetUseDefaults(1);
  image.UpgradeData().SetUseDefaults(1);
  image.UpgradeData().set(UpgradeField::GoldCost, 0, 100);
  return image;
}

TEST(KeptUseDefaults, EditsKeepADefaultDataSectionsWordAndClearTheOther) {
  TPudImage image = mixedImage();
  TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
  EXPECT_EQ(image.UnitData().UseDefaults(), 0u) << "the image holds 0 as loading leaves it";
  EXPECT_EQ(image.UpgradeData().UseDefaults(), 0u);
  image.UnitData().set(UnitField::HitPoints, 0, 60);
  image.UpgradeData().set(UpgradeField::GoldCost, 0, 200);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 1u);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), 0u);
  image.UpgradeData().set(UpgradeField::GoldCost, 0, 100);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), 1u) << "the same bytes: no change";

  const TPudImage saved = words.applied(image);
  EXPECT_EQ(imageUseDefaults(saved, UseDefaultsSection::Unit), 1u);
  EXPECT_EQ(imageUseDefaults(saved, UseDefaultsSection::Upgrade), 1u);

  // The menu's word is the user's: it stands whatever the tables hold.
  words.drop(UseDefaultsSection::Unit);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 0u);
  image.UnitData().SetUseDefaults(1);
  image.UnitData().set(UnitField::HitPoints, 1, 60);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 1u);
}

// Only bytes that the store changed from what they were count as normalised; a byte changed
// before (a paste, say) stays a change.
TEST(KeptUseDefaults, ANormalisingStoreIsNoChange) {
  TPudImage image = mixedImage();
  image.UnitData().set(UnitField::Missile, 2, 40);
  image.UnitData().set(UnitField::HasMagic, 2, 2);
  TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
  image.UnitData().SetUseDefaults(0);
  image.UnitData().set(UnitField::HitPoints, 9, 5); // changed before the store

  auto tables = [&image] {
    le::ConstBytes t = useDefaultsTables(image, UseDefaultsSection::Unit);
    return Bytes(t.begin(), t.end());
  };
  const Bytes before = tables();
  image.UnitData().set(UnitField::Missile, 2, 255);
  image.UnitData().set(UnitField::HasMagic, 2, 0);
  words.normalised(UseDefaultsSection::Unit, before, tables());
  EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 0u) << "the earlier change counts";
  image.UnitData().set(UnitField::HitPoints, 9, 0);
  EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 1u);
}

} // namespace
