/*
 * Tests the default-data file: its path beside the program, restoring unit tables, upgrade tables
 * or both from it into a scenario image, and the use-defaults words that TKeptUseDefaults then
 * reports. Restored bytes are checked against an expected image built by hand, and a missing,
 * short or unreadable file must raise EDefaultDataError and leave the image unchanged. Files live
 * in the temporary directory that TempDir provides through put and path.
 */
#include "scenario/default_data.h"
#include "scenario/part_files.h"

#include "tests/scenario/part_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace war2;
using parts_test::Bytes;
using parts_test::copyOf;
using S = PudSection;

TEST(DefaultDataPath, IsTheProgramsPathWithTheExtensionDat) {
  struct Case {
    const char *exe;
    const char *dat;
  };
  // Only the last extension is replaced, always by upper-case DAT, and dots in directory names
  // stay; a name without an extension gets ".DAT" appended.
  const Case cases[] = {
      {"/opt/war2/Ranksmith", "/opt/war2/Ranksmith.DAT"},
      {"/opt/war2/RANKSMITH.EXE", "/opt/war2/RANKSMITH.DAT"},
      {"/opt/war2.tools/bin/rank.smith.exe", "/opt/war2.tools/bin/rank.smith.DAT"},
      {"Ranksmith", "Ranksmith.DAT"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(defaultDataFilePath(c.exe), c.dat) << c.exe;
}

class DefaultData : public parts_test::TempDir {};

TEST_F(DefaultData, EachRestoreReplacesOnlyItsOwnData) {
  const Bytes dat = fixtures::buildDefaultData(11);
  const std::string file = put("Ranksmith.DAT", dat);
  struct Case {
    DefaultRestore what;
    bool unit;
    bool upgrade;
  };
  const Case cases[] = {{DefaultRestore::Data, true, true},
                        {DefaultRestore::Unit, true, false},
                        {DefaultRestore::Upgrade, false, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.what));
    TPudImage image = parts_test::scenarioImage(5950, 2);
    TKeptUseDefaults words; // nothing held: the image's words 1 rule
    TPudImage expected = image;
    // The file holds unit data first and upgrade data after it: a unit restore copies the first
    // UnitDataShortSize bytes into UDTA, an upgrade restore the next TUpgradeData::Size bytes into
    // UGRD, and each sets its section's word to 0.
    if (c.unit) {
      le::copy(dat, 0, expected.sectionData(S::UDTA), 0, UnitDataShortSize);
      expected.UnitData().SetUseDefaults(0);
    }
    if (c.upgrade) {
      le::copy(dat, UnitDataShortSize, expected.sectionData(S::UGRD), 0, TUpgradeData::Size);
      expected.UpgradeData().SetUseDefaults(0);
    }
    restoreDefaultData(image, words, c.what, file);
    EXPECT_TRUE(image == expected) << "header, extended tail and the other data stay";
    // A section that was not restored keeps word 1.
    EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), c.unit ? 0u : 1u);
    EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), c.upgrade ? 0u : 1u);
  }
}

TEST_F(DefaultData, AUnitFileBesideTheProgramIsTheDefaultData) {
  TPudImage source = parts_test::scenarioImage(5696, 5);
  const std::string exe = path("Ranksmith");
  // Writing a unit file to the DAT path shows that a unit file has the layout restoreDefaultData
  // reads.
  savePartFile(source, PartKind::UnitFile, defaultDataFilePath(exe));

  TPudImage image = parts_test::scenarioImage(5950, 9);
  TKeptUseDefaults words;
  restoreDefaultData(image, words, DefaultRestore::Data, defaultDataFilePath(exe));
  // The restored UGRD carries word 0, so the source gets the same word before the sections are
  // compared byte for byte.
  source.UpgradeData().SetUseDefaults(0);
  EXPECT_EQ(copyOf(image.UnitData().Tables()), copyOf(source.UnitData().Tables()));
  EXPECT_EQ(copyOf(image.sectionData(S::UGRD)), copyOf(source.sectionData(S::UGRD)));
}

// Default data whose tables are all zero do not say that the map's own tables apply: the words
// stay set. Tables that hold data apply, whatever word the map had.
TEST_F(DefaultData, OnlyTablesThatHoldDataClearTheWords) {
  Bytes zero(UnitFileSize, 0);
  const std::string zeroFile = put("zero.DAT", zero);
  const std::string dataFile = put("data.DAT", fixtures::buildDefaultData(6));
  for (bool defaultDataMap : {false, true})
    for (const std::string &file : {zeroFile, dataFile}) {
      SCOPED_TRACE(file + (defaultDataMap ? " into a default-data map" : " into a map"));
      TPudImage image = parts_test::scenarioImage(5950, 2);
      if (defaultDataMap)
        std::fill_n(image.sectionData(S::UDTA).begin() + 2, UnitTablesSize, 0);
      TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
      restoreDefaultData(image, words, DefaultRestore::Data, file);
      // An all-zero file leaves both words at 1 in either kind of map, and a file with data sets
      // both to 0.
      const std::uint16_t expected = file == zeroFile ? 1 : 0;
      EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), expected);
      EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), expected);
    }
}

TEST_F(DefaultData, MissingOrShortFileIsReportedWithItsPathAndChangesNothing) {
  Bytes shortFile = fixtures::buildDefaultData(3);
  shortFile.resize(UnitFileSize - 1);
  // There are three ways to fail: no file at all, a file one byte shorter than UnitFileSize, and a
  // directory. The size rule holds even for an Unit restore, which copies fewer bytes.
  const std::string files[] = {path("absent.DAT"), put("short.DAT", shortFile), dir_.string()};
  for (const std::string &file : files) {
    for (DefaultRestore what :
         {DefaultRestore::Data, DefaultRestore::Unit, DefaultRestore::Upgrade}) {
      TPudImage image = parts_test::scenarioImage(5950);
      TKeptUseDefaults words;
      const TPudImage before = image;
      try {
        restoreDefaultData(image, words, what, file);
        ADD_FAILURE() << "not reported: " << file;
      } catch (const EDefaultDataError &e) {
        // The path is appended straight after the full stop, with no separator.
        EXPECT_EQ(e.what(), "Error opening default data file." + file);
      }
      EXPECT_TRUE(image == before);
    }
  }
}

} // namespace
