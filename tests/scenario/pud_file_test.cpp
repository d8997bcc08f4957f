/*
 * Tests whole-scenario files. readPud reads a built file over a previous TPudImage and reports
 * HasErax, where ALOW stood and the bytes after AIPL, and writePud rebuilds the file from those.
 * makeStandardMap and makeV133Map rewrite the terrain sections, and loadScenario and saveScenario
 * move a TScenarioState to and from disk, refusing bad files with messages that leave the state as
 * it was. Expected bytes are derived by editing the fixture's file at fixed offsets: the version
 * byte at 32, the ERA header at 98 with its data byte at 106, and a ten-byte ERAX section at 108.
 */
#include "scenario/pud_file.h"

#include "common/file_io.h"
#include "tests/fixtures/pud_builder.h"
#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace war2;
using fixtures::PudLayout;
using fixtures::PudRecipe;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The file's bytes with both UseDefaults words set to 0, as every read leaves them.
Bytes withUseDefaultsCleared(Bytes file, PudLayout layout, std::uint32_t udtaLength) {
  // The UseDefaults words are the first two bytes of each section's data: UDTA's after its
  // eight-byte header, and UGRD's after the UDTA data and UGRD's header. For the default layout
  // these are 138 and 138 + 5950 + 8 = 6096.
  std::size_t udtaData = fixtures::udtaHeaderOffset(layout) + 8;
  std::size_t ugrdData = udtaData + udtaLength + 8;
  for (std::size_t off : {udtaData, udtaData + 1, ugrdData, ugrdData + 1})
    file.at(off) = 0;
  return file;
}

std::size_t alowOffset(PudLayout layout, std::uint32_t udtaLength) {
  // ALOW after UGRD begins past the 790-byte UGRD section image; for ERA then ERAX with long data,
  // 130 + 8 + 5950 + 790 = 6878.
  return fixtures::udtaHeaderOffset(layout) + 8 + udtaLength + 790;
}

// Copies n bytes starting at off; the caller keeps off + n within b.
Bytes slice(le::ConstBytes b, std::size_t off, std::size_t n) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(off),
               b.begin() + static_cast<std::ptrdiff_t>(off + n));
}

// The scenario state after reading the file, as an open leaves it.
TScenarioState loadedState(const Bytes &file) {
  // NoFile and CurrentFileName keep the default state's values, since no file was opened.
  TScenarioState s;
  PudContents r = readPud(file, s.PudImage);
  s.PudImage = r.PudImage;
  s.HasErax = r.HasErax;
  s.AlowPlace = r.AlowPlace;
  s.Tail = r.Tail;
  return s;
}

struct LayoutCase {
  const char *name;
  PudLayout layout;
  std::uint32_t udtaLength;
  bool withAlow;
  std::size_t tailLength;
};
// Gives gtest the case's name when it prints a parameter.
void PrintTo(const LayoutCase &c, std::ostream *os) {
  *os << c.name;
}

} // namespace

class PudLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Each real layout is read into the right images, and written back byte for byte but for the
// two UseDefaults words; a map without ALOW gets the default restrictions and is written
// without ALOW.
TEST_P(PudLayouts, ReadAndWriteBack) {
  // The recipe sets distinct values in several sections and unit fields, so a misplaced read shows
  // up as a wrong getter value.
  const LayoutCase c = GetParam();
  PudRecipe recipe;
  recipe.layout = c.layout;
  recipe.udtaLength = c.udtaLength;
  recipe.withAlow = c.withAlow;
  recipe.tailLength = c.tailLength;
  recipe.version = 0x11;
  recipe.era = 1;
  recipe.eraX = 2;
  recipe.description = "Layout test";
  recipe.startGold[3] = 5000;
  recipe.aiPlayers[7] = 0x52;
  recipe.units = {{UnitField::HitPoints, 0, 60},           {UnitField::HitPoints, 109, 4321},
                  {UnitField::SightRange, 57, 0x01020304}, {UnitField::RightButtonAction, 57, 5},
                  {UnitField::ScoreValue, 0, 0x0A0B},      {UnitField::Flags, 58, 0x80000001u},
                  {UnitField::TileSizeHeight, 109, 7}};
  const Bytes file = fixtures::buildPud(recipe);

  // Filling the previous image with 0xEE marks every byte readPud does not set: the ERAX image
  // when there is no ERAX, and the long UDTA room past a short section.
  TPudImage previous;
  std::fill(previous.bytes().begin(), previous.bytes().end(), std::uint8_t{0xEE});
  PudContents r = readPud(file, previous);
  TPudImage &img = r.PudImage;

  EXPECT_EQ(c.layout == PudLayout::EraThenErax, r.HasErax);
  EXPECT_EQ(c.withAlow ? AlowPlacement::AfterUgrd : AlowPlacement::Absent, r.AlowPlace);
  // A lone ERAX in ERA's place keeps its ERAX tag in the ERA header, and its value is read as the
  // era.
  if (c.layout == PudLayout::EraxForEra) {
    EXPECT_EQ("ERAX", img.header(PudSection::ERA).tag());
    EXPECT_EQ(2, img.Era());
  } else {
    EXPECT_EQ("ERA ", img.header(PudSection::ERA).tag());
    EXPECT_EQ(1, img.Era());
  }
  if (r.HasErax)
    EXPECT_EQ(2, img.EraX());
  else
    EXPECT_EQ(Bytes(10, 0xEE), slice(img.bytes(), 108, 10)); // ERAX image kept
  EXPECT_EQ(0x11, img.Version());
  EXPECT_EQ("Layout test", img.Description());
  EXPECT_EQ(64, img.MapHeight());
  EXPECT_EQ(5000, img.StartGold(3));
  EXPECT_EQ(0x52, img.AiPlayers(7));
  EXPECT_EQ(2, img.Sides(15));

  EXPECT_EQ(TPudSectionHeader::make("UDTA", c.udtaLength), img.header(PudSection::UDTA));
  TUnitData units = img.UnitData();
  for (const fixtures::UnitValue &v : recipe.units)
    EXPECT_EQ(v.value, units.get(v.field, v.unit)) << describe(v.field).name << " " << v.unit;
  // The read leaves both words 0 in the image, whatever the file held.
  EXPECT_EQ(0, units.UseDefaults());
  EXPECT_EQ(0, img.UpgradeData().UseDefaults());
  const std::size_t udtaData = fixtures::udtaHeaderOffset(c.layout) + 8;
  // The rest of the UDTA data, after its word, is copied from the file unchanged.
  EXPECT_EQ(slice(file, udtaData + 2, c.udtaLength - 2),
            slice(img.sectionData(PudSection::UDTA), 2, c.udtaLength - 2));
  EXPECT_EQ(
      Bytes(UnitDataLongSize - c.udtaLength, 0xEE),
      slice(img.sectionData(PudSection::UDTA), c.udtaLength, UnitDataLongSize - c.udtaLength));
  // The UGRD data start 10 bytes past the UDTA data (the eight-byte UGRD header and the two-byte
  // word) and run 780 bytes, which is the 782 of UGRD less the word.
  EXPECT_EQ(slice(file, udtaData + c.udtaLength + 10, 780),
            slice(img.sectionData(PudSection::UGRD), 2, 780));
  const std::size_t alow = alowOffset(c.layout, c.udtaLength);
  // Without ALOW the image holds the default restriction section, though the write below leaves it
  // out.
  EXPECT_EQ(c.withAlow ? slice(file, alow, 392) : fixtures::defaultAlowSection(),
            slice(img.sectionImage(PudSection::ALOW), 0, 392));
  EXPECT_EQ(slice(file, file.size() - c.tailLength, c.tailLength),
            Bytes(r.Tail.begin(), r.Tail.end()));

  // writePud writes the image's words, which the read cleared, so the input with those words
  // zeroed must come back exactly.
  EXPECT_EQ(withUseDefaultsCleared(file, c.layout, c.udtaLength),
            writePud(img, r.HasErax, r.AlowPlace, r.Tail));
}

// Each layout appears with both UDTA lengths, with and without ALOW, and with tails from none to
// 4000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PudLayouts,
    ::testing::Values(LayoutCase{"EraOnlyShortNoAlow", PudLayout::EraOnly, 5696, false, 0},
                      LayoutCase{"EraOnlyShortAlow", PudLayout::EraOnly, 5696, true, 300},
                      LayoutCase{"EraxForEraLongAlow", PudLayout::EraxForEra, 5950, true, 1000},
                      LayoutCase{"EraxForEraLongNoAlow", PudLayout::EraxForEra, 5950, false, 0},
                      LayoutCase{"EraThenEraxLongAlow", PudLayout::EraThenErax, 5950, true, 4000},
                      LayoutCase{"EraThenEraxShortNoAlow", PudLayout::EraThenErax, 5696, false,
                                 17}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(PudReader, LowerCaseEraxAndAlowTagsAreRecognised) {
  // Lower-case tags are recognised and kept as read, so the written file still holds them.
  PudRecipe recipe;
  recipe.lowerCaseTags = true;
  recipe.eraX = 1;
  recipe.tailLength = 10;
  const Bytes file = fixtures::buildPud(recipe);
  PudContents r = readPud(file, TPudImage{});
  EXPECT_TRUE(r.HasErax);
  EXPECT_EQ(1, r.PudImage.EraX());
  EXPECT_EQ("alow", r.PudImage.header(PudSection::ALOW).tag());
  const std::size_t alow = alowOffset(PudLayout::EraThenErax, 5950);
  EXPECT_EQ(slice(file, alow, 392), slice(r.PudImage.sectionImage(PudSection::ALOW), 0, 392));
  EXPECT_EQ(10u, r.Tail.size());
  EXPECT_EQ(withUseDefaultsCleared(file, PudLayout::EraThenErax, 5950),
            writePud(r.PudImage, r.HasErax, r.AlowPlace, r.Tail));
}

TEST(PudMapVersion, StandardMapDropsTheEraxSection) {
  PudRecipe recipe; // ERA followed by ERAX
  recipe.tailLength = 50;
  const Bytes file = fixtures::buildPud(recipe);
  TScenarioState s = loadedState(file);
  // The ERAX image stays in TPudImage after the section is dropped from the file.
  const Bytes eraxImage = slice(s.PudImage.bytes(), 108, 10);

  makeStandardMap(s);
  EXPECT_FALSE(s.HasErax);
  EXPECT_EQ(3, s.PudImage.Era());
  EXPECT_EQ(0x11, s.PudImage.Version());
  EXPECT_EQ(eraxImage, slice(s.PudImage.bytes(), 108, 10));

  // The expected file loses the ten ERAX bytes at 108 and takes the new version and era bytes.
  // Both stand before 108, so they do not move.
  Bytes expected = withUseDefaultsCleared(file, PudLayout::EraThenErax, 5950);
  expected.erase(expected.begin() + 108, expected.begin() + 118);
  expected[32] = 0x11;
  expected[106] = 3;
  EXPECT_EQ(expected, writePud(s.PudImage, s.HasErax, s.AlowPlace, s.Tail));
}

TEST(PudMapVersion, V133MapGainsAnEraxSection) {
  PudRecipe recipe;
  recipe.layout = PudLayout::EraOnly;
  recipe.udtaLength = 5696;
  recipe.version = 0x11;
  recipe.era = 1;
  const Bytes file = fixtures::buildPud(recipe);
  TScenarioState s = loadedState(file);

  makeV133Map(s);
  EXPECT_TRUE(s.HasErax);
  EXPECT_EQ(2, s.PudImage.Era());
  EXPECT_EQ(3, s.PudImage.EraX());
  EXPECT_EQ(0x13, s.PudImage.Version());

  Bytes expected = withUseDefaultsCleared(file, PudLayout::EraOnly, 5696);
  // A new ERAX section: its tag, Length 2 and the two-byte value 3, inserted at 108, where DIM
  // began.
  const Bytes erax{'E', 'R', 'A', 'X', 2, 0, 0, 0, 3, 0};
  expected.insert(expected.begin() + 108, erax.begin(), erax.end());
  expected[32] = 0x13;
  expected[106] = 2;
  EXPECT_EQ(expected, writePud(s.PudImage, s.HasErax, s.AlowPlace, s.Tail));
}

// A lone ERAX in ERA's place: both commands write the terrain section as ERA, so the map has
// never two ERAX sections and a standard map none.
TEST(PudMapVersion, ALoneEraxBecomesEraUnderBothCommands) {
  // The file is built with the words already cleared, so the loaded state writes back to the same
  // bytes.
  PudRecipe recipe;
  recipe.layout = PudLayout::EraxForEra;
  recipe.version = 0x11;
  recipe.eraX = 1;
  const Bytes file = withUseDefaultsCleared(fixtures::buildPud(recipe), recipe.layout, 5950);
  const TScenarioState loaded = loadedState(file);
  EXPECT_TRUE(hasEraxSection(loaded));
  EXPECT_EQ(file, writePud(loaded.PudImage, loaded.HasErax, loaded.AlowPlace, {}));

  Bytes asEra = file;
  // Offset 98 is the ERA header; its fourth tag byte turns "ERAX" into "ERA ", the form both
  // commands write.
  asEra[98 + 3] = ' ';
  TScenarioState s = loaded;
  makeV133Map(s);
  Bytes v133 = asEra;
  const Bytes erax{'E', 'R', 'A', 'X', 2, 0, 0, 0, 3, 0};
  v133.insert(v133.begin() + 108, erax.begin(), erax.end());
  v133[32] = 0x13;
  v133[106] = 2;
  EXPECT_EQ(v133, writePud(s.PudImage, s.HasErax, s.AlowPlace, {}));
  EXPECT_TRUE(hasEraxSection(s));

  s = loaded;
  makeStandardMap(s);
  Bytes standard = asEra;
  standard[106] = 3;
  EXPECT_EQ(standard, writePud(s.PudImage, s.HasErax, s.AlowPlace, {}));
  EXPECT_FALSE(hasEraxSection(s));
}

// Files on disk: load and save through the state the main window owns.
class PudFiles : public ::testing::Test, protected fixtures::TestFolder {
protected:
  // A state holding a loaded layout (c) scenario, HasErax set.
  TScenarioState loaded() {
    // The state the refusal tests start from; its file stays at loaded.pud for the tests that
    // compare it later.
    PudRecipe recipe;
    recipe.seed = 7;
    recipe.tailLength = 100;
    fixtures::writePudFile(path("loaded.pud"), recipe);
    TScenarioState s;
    loadScenario(s, path("loaded.pud"));
    return s;
  }

  static void expectSame(const TScenarioState &want, const TScenarioState &got) {
    // Compares every field of the state that a load or save may touch.
    EXPECT_TRUE(want.PudImage == got.PudImage);
    EXPECT_EQ(want.Tail, got.Tail);
    EXPECT_EQ(want.HasErax, got.HasErax);
    EXPECT_EQ(want.AlowPlace, got.AlowPlace);
    EXPECT_EQ(want.NoFile, got.NoFile);
    EXPECT_EQ(want.CurrentFileName, got.CurrentFileName);
  }
};

TEST_F(PudFiles, ATailOf500KbIsKeptWhole) {
  // A 500 KiB tail is kept whole and written back, and the save moves CurrentFileName to the new
  // path.
  PudRecipe recipe;
  recipe.tailLength = 500 * 1024;
  const Bytes file = fixtures::buildPud(recipe);
  ASSERT_TRUE(fileio::writeAllReplacing(path("big.pud"), file));

  TScenarioState s;
  loadScenario(s, path("big.pud"));
  EXPECT_FALSE(s.NoFile);
  EXPECT_TRUE(s.HasErax);
  EXPECT_EQ(path("big.pud"), s.CurrentFileName);
  EXPECT_EQ(500u * 1024, s.Tail.size());

  saveScenario(s, path("copy.pud"));
  EXPECT_EQ(path("copy.pud"), s.CurrentFileName);
  EXPECT_EQ(file, fileio::readAll(path("copy.pud")).value()) << "UseDefaults words included";
}

// A keep value meaning the file is not cut; the UDTA Length is patched instead.
constexpr std::size_t Whole = SIZE_MAX;

struct RefusedCase {
  const char *name;
  std::size_t keep; // bytes of the file kept, or Whole
  std::uint32_t udtaLength;
  const char *message;
};
void PrintTo(const RefusedCase &c, std::ostream *os) {
  *os << c.name;
}

class PudRefused : public PudFiles, public ::testing::WithParamInterface<RefusedCase> {};

// A refused file changes nothing in the loaded state.
TEST_P(PudRefused, LeavesTheLoadedStateAsItWas) {
  // Cut cases build a 5950 file and cut it to keep bytes. Whole cases build the fixture with at
  // most 5951 data bytes, then write the case's length at 134, the Length field of the UDTA header
  // at 130.
  const RefusedCase c = GetParam();
  const TScenarioState before = loaded();
  PudRecipe recipe;
  recipe.udtaLength = std::min<std::uint32_t>(c.udtaLength, 5951);
  Bytes file = fixtures::buildPud(recipe);
  if (c.keep != Whole)
    file.resize(c.keep);
  else
    le::setU32(file, 134, c.udtaLength); // a huge Length stands before an ordinary data room
  ASSERT_TRUE(fileio::writeAllReplacing(path("bad.pud"), file));

  TScenarioState s = before;
  try {
    loadScenario(s, path("bad.pud"));
    ADD_FAILURE() << "loaded";
  } catch (const EPudFormatError &e) {
    EXPECT_STREQ(c.message, e.what());
  }
  expectSame(before, s);
}

// The cut points are 23 inside TYPE, 108 right after ERA, 110 inside the ERAX tag, 134 inside the
// UDTA header, and 7437, one byte short of the 7438 that end at AIPL's 7414 + 8 + 16.
INSTANTIATE_TEST_SUITE_P(
    Files, PudRefused,
    ::testing::Values(RefusedCase{"Empty", 0, 5950, PudMessages::CutOff},
                      RefusedCase{"InType", 23, 5950, PudMessages::CutOff},
                      RefusedCase{"RightAfterEra", 108, 5950, PudMessages::CutOff},
                      RefusedCase{"InEraxPeek", 110, 5950, PudMessages::CutOff},
                      RefusedCase{"InUdtaHeader", 134, 5950, PudMessages::CutOff},
                      RefusedCase{"InUdtaData", 130 + 8 + 3000, 5950, PudMessages::CutOff},
                      RefusedCase{"LastAiplByteMissing", 7437, 5950, PudMessages::CutOff},
                      RefusedCase{"UdtaOneTooLong", Whole, 5951,
                                  "Cannot load the scenario: the UDTA section at offset 130 has "
                                  "length 5951 where 5696 or 5950 belongs."},
                      RefusedCase{"UdtaHugeLength", Whole, 0xFFFFFFFFu,
                                  "Cannot load the scenario: the UDTA section at offset 130 has "
                                  "length 4294967295 where 5696 or 5950 belongs."}),
    [](const auto &p) { return std::string(p.param.name); });

// Files whose sections are not where the fixed order puts them, each made from a sound map
// (ERA then ERAX, long unit data, ALOW, no tail).
struct SectionFault {
  const char *name;
  // spoil edits a sound file in place; message follows the fixed prefix that every load error
  // carries.
  std::function<void(Bytes &)> spoil;
  const char *message;
};
void PrintTo(const SectionFault &c, std::ostream *os) {
  *os << c.name;
}

// Offsets in the sound file: the UDTA data end and UGRD begins at 6088, ALOW starts at 6878 after
// UGRD's 790 bytes, and SIDE starts at 7270 after ALOW's 392.
constexpr std::size_t UgrdAt = 130 + 8 + 5950, AlowAt = UgrdAt + 790, SideAt = AlowAt + 392;

// std::rotate moves the secondSize-byte block at second to first and shifts the bytes between them
// to the right; first must not exceed second.
void swapBlocks(Bytes &b, std::size_t first, std::size_t second, std::size_t secondSize) {
  std::rotate(b.begin() + static_cast<std::ptrdiff_t>(first),
              b.begin() + static_cast<std::ptrdiff_t>(second),
              b.begin() + static_cast<std::ptrdiff_t>(second + secondSize));
}

class PudSectionFaults : public PudFiles, public ::testing::WithParamInterface<SectionFault> {};

TEST_P(PudSectionFaults, AreRefusedNamingWhatWasFoundWhere) {
  const SectionFault &c = GetParam();
  const TScenarioState before = loaded();
  Bytes file = fixtures::buildPud({});
  c.spoil(file);
  fixtures::TestFolder::put("bad.pud", file);
  TScenarioState s = before;
  try {
    loadScenario(s, path("bad.pud"));
    ADD_FAILURE() << "loaded";
  } catch (const EPudFormatError &e) {
    EXPECT_EQ(std::string("Cannot load the scenario: ") + c.message, e.what());
  }
  expectSame(before, s);
}

// The tag found is printed with non-printing bytes escaped, as the all-zero file shows. Renaming
// ERA to ERAX at 98 gives a lone ERAX in ERA's place, followed by the real ERAX where DIM belongs
// at 108. AIPL's header stands 24 bytes from the end, before its 16 data bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, PudSectionFaults,
    ::testing::Values(
        SectionFault{"AlowBeforeAndAfterUgrd",
                     [](Bytes &b) {
                       // With a copy of ALOW before UGRD, the reader takes that copy as ALOW
                       // before UGRD, then reads UGRD, then meets the original ALOW where SIDE
                       // belongs: 6088 + 392 + 790 = 7270.
                       const Bytes alow = slice(b, AlowAt, 392);
                       b.insert(b.begin() + UgrdAt, alow.begin(), alow.end());
                     },
                     "expected the SIDE section at offset 7270, found \"ALOW\"."},
        SectionFault{"AlowTwiceBeforeUgrd",
                     [](Bytes &b) {
                       // After the swap ALOW stands at 6088. A second copy there puts two ALOW
                       // sections before UGRD, and the second one, at 6480, is found where UGRD
                       // belongs.
                       swapBlocks(b, UgrdAt, AlowAt, 392);
                       const Bytes alow = slice(b, UgrdAt, 392);
                       b.insert(b.begin() + UgrdAt, alow.begin(), alow.end());
                     },
                     "expected the UGRD section at offset 6480, found \"ALOW\"."},
        SectionFault{"AlowBeforeUdta", [](Bytes &b) { swapBlocks(b, 130, AlowAt, 392); },
                     "expected the UDTA section at offset 130, found \"ALOW\"."},
        SectionFault{"UgrdAndSideSwapped",
                     [](Bytes &b) {
                       // Without ALOW, SIDE begins at 6878; moving its 24 bytes to 6088 puts SIDE
                       // where UGRD belongs.
                       b.erase(b.begin() + AlowAt, b.begin() + SideAt); // no ALOW
                       swapBlocks(b, UgrdAt, AlowAt, 24);
                     },
                     "expected the UGRD section at offset 6088, found \"SIDE\"."},
        SectionFault{"UdtaTwice",
                     [](Bytes &b) {
                       // 5958 bytes are the whole UDTA section image, header included.
                       const Bytes udta = slice(b, 130, 5958);
                       b.insert(b.begin() + UgrdAt, udta.begin(), udta.end());
                     },
                     "expected the UGRD section at offset 6088, found \"UDTA\"."},
        SectionFault{"UdtaLengthZero", [](Bytes &b) { le::setU32(b, 134, 0); },
                     "the UDTA section at offset 130 has length 0 where 5696 or 5950 belongs."},
        SectionFault{"UdtaLength100", [](Bytes &b) { le::setU32(b, 134, 100); },
                     "the UDTA section at offset 130 has length 100 where 5696 or 5950 belongs."},
        SectionFault{"ZeroBytes", [](Bytes &b) { b.assign(10000, 0); },
                     "expected the TYPE section at offset 0, found \"\\x00\\x00\\x00\\x00\"."},
        SectionFault{"DimTooShort", [](Bytes &b) { le::setU32(b, 122, 3); },
                     "the DIM section at offset 118 has length 3 where 4 belongs."},
        SectionFault{"TwoErax", [](Bytes &b) { b[98 + 3] = 'X'; },
                     "expected the DIM section at offset 108, found \"ERAX\"."},
        SectionFault{"AiplMissing", [](Bytes &b) { b[b.size() - 24] = 'X'; },
                     "expected the AIPL section at offset 7414, found \"XIPL\"."}),
    [](const auto &p) { return std::string(p.param.name); });

// A FIFO would block the window for good, a device or a huge file exhaust memory or time.
TEST_F(PudFiles, WhatIsNoScenarioFileIsRefusedUnread) {
  // The huge file copies a sound map and is then extended to one byte over ScenarioSizeLimit, so
  // only its size can cause the refusal; /dev/zero is a character device.
  const TScenarioState before = loaded();
  const std::string fifo = path("fifo.pud");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const std::string huge = path("huge.pud");
  std::filesystem::copy_file(path("loaded.pud"), huge);
  std::filesystem::resize_file(huge, ScenarioSizeLimit + 1);
  for (const auto &[file, reason] :
       {std::pair<std::string, std::string>{fifo, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {huge, "it is larger than 8388608 bytes"}}) {
    TScenarioState s = before;
    try {
      loadScenario(s, file);
      ADD_FAILURE() << "loaded " << file;
    } catch (const EPudFormatError &e) {
      EXPECT_EQ("Cannot load the scenario: " + reason + ".", e.what());
    }
    expectSame(before, s);
  }
}

// Loaded and saved at once, every real layout is written back byte for byte, the UseDefaults
// words of an unchanged map included.
TEST_F(PudFiles, EveryLayoutRoundTripsByteForByte) {
  // The input's unit word 1 and upgrade word 0 must come back on save, even though the read left
  // both at 0 in the image.
  for (PudLayout layout : {PudLayout::EraOnly, PudLayout::EraxForEra, PudLayout::EraThenErax}) {
    PudRecipe recipe;
    recipe.layout = layout;
    recipe.udtaLength = layout == PudLayout::EraOnly ? 5696 : 5950;
    recipe.unitUseDefaults = 1;
    recipe.upgradeUseDefaults = 0;
    recipe.tailLength = 300;
    fixtures::writePudFile(path("in.pud"), recipe);
    TScenarioState s;
    loadScenario(s, path("in.pud"));
    saveScenario(s, path("out.pud"));
    EXPECT_EQ(bytes(path("in.pud")), bytes(path("out.pud"))) << static_cast<int>(layout);
  }
}

TEST_F(PudFiles, AFailedOpenChangesNothing) {
  // A missing path and a directory both give EPudOpenError with the same text, and the loaded
  // state, ERAX flag included, stays as it was.
  const TScenarioState before = loaded();
  ASSERT_TRUE(before.HasErax);
  for (const std::string &p : {path("missing.pud"), dir_.string()}) {
    TScenarioState s = before;
    try {
      loadScenario(s, p);
      ADD_FAILURE() << "opened " << p;
    } catch (const EPudOpenError &e) {
      EXPECT_STREQ("File not found or File denied.", e.what());
    }
    expectSame(before, s);
  }
}

TEST_F(PudFiles, LoadingAMapWithoutEraxKeepsTheEraxImage) {
  // The ten-byte ERAX image of the previous map survives loading a map without ERAX; only HasErax
  // keeps it out of the file.
  TScenarioState s = loaded();
  const Bytes eraxImage = slice(s.PudImage.bytes(), 108, 10);
  PudRecipe recipe;
  recipe.layout = PudLayout::EraOnly;
  fixtures::writePudFile(path("plain.pud"), recipe);
  loadScenario(s, path("plain.pud"));
  EXPECT_FALSE(s.HasErax);
  EXPECT_EQ(eraxImage, slice(s.PudImage.bytes(), 108, 10));
  EXPECT_EQ(path("plain.pud"), s.CurrentFileName);
}

TEST_F(PudFiles, SavingIsRefusedWithoutAScenario) {
  // A default-built state holds no scenario; the save throws before the target file is created.
  TScenarioState s;
  try {
    saveScenario(s, path("out.pud"));
    ADD_FAILURE() << "saved";
  } catch (const EPudWriteError &e) {
    EXPECT_STREQ(PudMessages::NoScenario, e.what());
  }
  EXPECT_FALSE(std::filesystem::exists(path("out.pud")));
}

TEST_F(PudFiles, AFailedWriteIsReportedAndKeepsTheName) {
  // The write fails for a missing folder, and the state keeps naming the file it was loaded from.
  TScenarioState s = loaded();
  const std::string target = path("no-such-folder/out.pud");
  try {
    saveScenario(s, target);
    ADD_FAILURE() << "saved";
  } catch (const EPudWriteError &e) {
    EXPECT_EQ("Cannot save the scenario to " + target + ": No such file or directory.", e.what());
  }
  EXPECT_EQ(path("loaded.pud"), s.CurrentFileName);
}

// A header put into the image from elsewhere (a part file) with a Length beyond the room is
// never written past the room; the user's file stays as it was.
TEST_F(PudFiles, AnOverLongUdtaInTheImageIsNotSaved) {
  // 5952 is two bytes past 5950, the longer of the two UDTA lengths the reader accepts. The save
  // throws EPudFormatError and leaves loaded.pud unchanged.
  TScenarioState s = loaded();
  const Bytes original = fileio::readAll(path("loaded.pud")).value();
  s.PudImage.setHeader(PudSection::UDTA, TPudSectionHeader::make("UDTA", 5952));
  try {
    saveScenario(s, path("loaded.pud"));
    ADD_FAILURE() << "saved";
  } catch (const EPudFormatError &e) {
    EXPECT_STREQ(PudMessages::UdtaTooLongSave, e.what());
  }
  EXPECT_EQ(original, fileio::readAll(path("loaded.pud")).value());
}

// ---- Where ALOW stands ---------------------------------------------------------------------

namespace {

// Walks a file as map tools that follow the published section order do: TYPE, VER, DESC, OWNR,
// ERA or ERAX, ERAX if present, DIM, UDTA, ALOW if present, UGRD, SIDE, SGLD, SLBR, SOIL, AIPL,
// each found at the end of the one before by its header's Length, tags in any letter case.
// Returns "" when every
// section is reached, else what stopped the walk.
std::string walkInPublishedOrder(const Bytes &file) {
  struct Step {
    std::vector<std::string> tags; // any of these
    bool required;
  };
  const Step order[] = {{{"TYPE"}, true}, {{"VER "}, true},         {{"DESC"}, true},
                        {{"OWNR"}, true}, {{"ERA ", "ERAX"}, true}, {{"ERAX"}, false},
                        {{"DIM "}, true}, {{"UDTA"}, true},         {{"ALOW"}, false},
                        {{"UGRD"}, true}, {{"SIDE"}, true},         {{"SGLD"}, true},
                        {{"SLBR"}, true}, {{"SOIL"}, true},         {{"AIPL"}, true}};
  std::size_t at = 0;
  for (const Step &step : order) {
    std::string found;
    // With fewer than eight bytes left, found stays empty and matches no tag. at never passes the
    // file's end because of the check below.
    if (file.size() - at >= 8)
      for (std::size_t i = at; i < at + 4; ++i)
        found += static_cast<char>(std::toupper(file[i]));
    // An optional step whose tag is not found is passed without moving at.
    if (std::ranges::find(step.tags, found) != step.tags.end()) {
      at += 8 + le::u32(file, at + 4);
      if (at > file.size())
        return "Section " + found + " runs past the end";
    } else if (step.required) {
      return "Failed to reach section " + step.tags.front();
    }
  }
  return "";
}

// The three edits applied before each save.
enum class SaveAfter { NoEdit, RestrictionChange, RestoreDefaultRestrictions };

struct AlowCase {
  AlowPlacement place;
  PudLayout layout;
  std::uint32_t udtaLength;
};
std::string describe(const AlowCase &c) {
  // The arrays are indexed by the enumerators' integer values, so their order matches
  // AlowPlacement and PudLayout.
  const char *places[] = {"NoAlow", "AlowBeforeUgrd", "AlowAfterUgrd"};
  const char *layouts[] = {"EraOnly", "EraxForEra", "EraThenErax"};
  return std::string(places[static_cast<int>(c.place)]) + layouts[static_cast<int>(c.layout)] +
         (c.udtaLength == 5696 ? "Short" : "Long");
}
void PrintTo(const AlowCase &c, std::ostream *os) {
  *os << describe(c);
}

constexpr std::uint32_t ChangedWord = 0x12345678; // UnitsAllowed of slot 2
// The offset of slot 2's word in the ALOW section image: 8 header bytes, then 4 bytes per slot, so
// 8 + 2 × 4 = 16.
constexpr std::size_t ChangedWordInAlow = 8 + 2 * 4;

} // namespace

class AlowPlaces : public PudFiles, public ::testing::WithParamInterface<AlowCase> {};

// Every layout with ALOW absent, before or after UGRD, saved unedited, after a restriction
// change and after the default restrictions are restored: the input's sections stay in their
// order with their bytes, an ALOW read stays where it stood, and a map without ALOW gains one
// before UGRD only when its restrictions differ from the defaults. The short rows carry
// lower-case "erax" and "alow" tags.
TEST_P(AlowPlaces, SavesKeepTheSectionOrder) {
  const AlowCase c = GetParam();
  PudRecipe recipe;
  recipe.layout = c.layout;
  recipe.udtaLength = c.udtaLength;
  recipe.withAlow = c.place != AlowPlacement::Absent;
  recipe.alowBeforeUgrd = c.place == AlowPlacement::BeforeUgrd;
  recipe.lowerCaseTags = c.udtaLength == 5696;
  recipe.tailLength = 333;
  recipe.seed = 9;
  const Bytes input = fixtures::buildPud(recipe);
  const std::string in = put("in.pud", input);
  // Where ALOW stands in the input, or would stand before UGRD.
  const std::size_t ugrd = fixtures::udtaHeaderOffset(c.layout) + 8 + c.udtaLength;
  // ugrd is where UGRD's header stands when ALOW does not precede it. ALOW after UGRD starts 790
  // bytes further on, while ALOW before UGRD, or an inserted one, starts at ugrd itself.
  const std::size_t alow = c.place == AlowPlacement::AfterUgrd ? ugrd + 790 : ugrd;

  for (SaveAfter after :
       {SaveAfter::NoEdit, SaveAfter::RestrictionChange, SaveAfter::RestoreDefaultRestrictions}) {
    SCOPED_TRACE(static_cast<int>(after));
    // Each pass loads the input afresh, so the edit of one pass does not carry into the next.
    TScenarioState s;
    loadScenario(s, in);
    EXPECT_EQ(c.place, s.AlowPlace);
    Bytes expected = input;
    AlowPlacement placeWritten = c.place;
    if (after == SaveAfter::RestrictionChange) {
      s.PudImage.AllowData().set(AllowSet::UnitsAllowed, 2, ChangedWord);
      // A map without ALOW gains a default section carrying the changed word, inserted before
      // UGRD, and then reads back as BeforeUgrd.
      if (c.place == AlowPlacement::Absent) {
        Bytes image = fixtures::defaultAlowSection();
        le::setU32(image, ChangedWordInAlow, ChangedWord);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(alow), image.begin(),
                        image.end());
        placeWritten = AlowPlacement::BeforeUgrd;
      } else {
        // A present ALOW is patched in place and keeps its position.
        le::setU32(expected, alow + ChangedWordInAlow, ChangedWord);
      }
    } else if (after == SaveAfter::RestoreDefaultRestrictions) {
      SetDefaultRest(s.PudImage);
      // Restoring the defaults over an absent ALOW leaves the file unchanged, as the image already
      // held the default restrictions. A present ALOW is overwritten in place with the default
      // section.
      if (c.place != AlowPlacement::Absent) {
        const Bytes image = fixtures::defaultAlowSection();
        std::ranges::copy(image, expected.begin() + static_cast<std::ptrdiff_t>(alow));
      }
    }
    saveScenario(s, path("out.pud"));
    const Bytes output = bytes(path("out.pud"));
    EXPECT_EQ(expected, output);

    // Reading the output back over the saved image must give the same image, the placement
    // actually written and the same tail.
    const PudContents back = readPud(output, s.PudImage);
    EXPECT_TRUE(back.PudImage == s.PudImage);
    EXPECT_EQ(placeWritten, back.AlowPlace);
    EXPECT_EQ(s.Tail, back.Tail);
    // ALOW after UGRD is left out here, since the walk cannot pass it, as the next test shows.
    if (c.place != AlowPlacement::AfterUgrd) {
      EXPECT_EQ("", walkInPublishedOrder(output));
    }
  }
}

std::vector<AlowCase> alowCases() {
  // Three placements by three layouts by two UDTA lengths make 18 cases.
  std::vector<AlowCase> cases;
  for (AlowPlacement place :
       {AlowPlacement::Absent, AlowPlacement::BeforeUgrd, AlowPlacement::AfterUgrd})
    for (PudLayout layout : {PudLayout::EraOnly, PudLayout::EraxForEra, PudLayout::EraThenErax})
      for (std::uint32_t udtaLength : {5696u, 5950u})
        cases.push_back({place, layout, udtaLength});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, AlowPlaces, ::testing::ValuesIn(alowCases()),
                         [](const auto &p) { return describe(p.param); });

// The walk itself stops where such tools stop on a map with ALOW after UGRD.
TEST(PublishedOrderWalk, StopsAtAnAlowAfterUgrd) {
  // The default fixture writes ALOW after UGRD, which the walk cannot pass; with ALOW before UGRD
  // it reaches AIPL.
  EXPECT_EQ("Failed to reach section SIDE", walkInPublishedOrder(fixtures::buildPud({})));
  PudRecipe before;
  before.alowBeforeUgrd = true;
  EXPECT_EQ("", walkInPublishedOrder(fixtures::buildPud(before)));
}

// A map of exactly the size limit opens and, unedited, saves and opens again. A save that
// would make it larger, and so never open again (new restrictions, the v1.33 command), is
// refused and the file kept; a map that holds ALOW keeps its size with new restrictions.
TEST_F(PudFiles, AMapAtTheSizeLimitIsNeverSavedLarger) {
  // Expects the save to throw the size message; callers then check the target themselves.
  auto expectRefused = [](TScenarioState &s, const std::string &target) {
    try {
      saveScenario(s, target);
      ADD_FAILURE() << "saved";
    } catch (const EPudWriteError &e) {
      EXPECT_EQ("Cannot save the scenario to " + target +
                    ": it would be larger than 8388608 bytes, and could not be opened again.",
                e.what());
    }
  };
  for (const bool withAlow : {false, true}) {
    SCOPED_TRACE(withAlow);
    PudRecipe recipe;
    recipe.layout = PudLayout::EraOnly;
    recipe.withAlow = withAlow;
    // The tail fills the file exactly to ScenarioSizeLimit, as the assertion checks.
    recipe.tailLength = ScenarioSizeLimit - fixtures::buildPud(recipe).size();
    const std::string file = put("limit.pud", fixtures::buildPud(recipe));
    const Bytes input = bytes(file);
    ASSERT_EQ(ScenarioSizeLimit, input.size());

    TScenarioState s;
    loadScenario(s, file);
    // Saved unedited, the file keeps its size and its bytes.
    saveScenario(s, file);
    EXPECT_EQ(input, bytes(file));
    loadScenario(s, file);

    s.PudImage.AllowData().set(AllowSet::UnitsAllowed, 0, 0);
    // A map that holds ALOW is patched in place and keeps its size. Without ALOW the change would
    // insert 392 bytes, so the save is refused and the file keeps its bytes.
    if (withAlow) {
      saveScenario(s, file);
      loadScenario(s, file);
      EXPECT_EQ(0u, s.PudImage.AllowData().get(AllowSet::UnitsAllowed, 0));
    } else {
      expectRefused(s, file);
      EXPECT_EQ(input, bytes(file));
    }
    // makeV133Map adds a ten-byte ERAX section to this ERA-only map, so that save is refused too
    // and no file is created.
    makeV133Map(s);
    expectRefused(s, path("v133.pud"));
    EXPECT_FALSE(std::filesystem::exists(path("v133.pud")));
  }
}
