/*
 * Exercises the part-file commands on a TPudImage. Saving each PartKind must write the bytes
 * partContent names, and loading must take back what copyPart names and nothing more. Malformed
 * files throw EPartFileError with a fixed message and leave the image untouched, and allowance
 * files are recognised by size alone. The UseDefaults words travel through a TKeptUseDefaults
 * beside the image: openPart and savePart take it, an opened image holds word 0, and saved files
 * carry the words a scenario save would write. savePartFile, loadPartFile, readPartFile and
 * partFileBytes work on files or bytes without that holder.
 */
#include "scenario/part_files.h"

#include "tests/scenario/part_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace war2;
using parts_test::Bytes;
using parts_test::copyOf;
using S = PudSection;

// The round-trip test indexes its size table by static_cast<int>(kind), so that table lists the
// sizes in this same order of kinds.
constexpr PartKind AllKinds[] = {PartKind::UnitFile, PartKind::UnitPart, PartKind::UpgradePart,
                                 PartKind::PlayerPart, PartKind::AllowPart};

// Builds an eight-byte section header: four tag bytes, then a little-endian Length at offset 4.
// The refusal cases write it over the front of a good file, and the tag must have at least four
// characters.
Bytes header(const char *tag, std::uint32_t length) {
  Bytes h(8);
  std::memcpy(h.data(), tag, 4);
  le::setU32(h, 4, length);
  return h;
}

class PartFiles : public parts_test::TempDir {
protected:
  TKeptUseDefaults kept; // nothing held: the image's own words rule
};

// ---- Unit part ----------------------------------------------------------------------------

TEST_F(PartFiles, UnitPartRoundTripChangesOnlyWhereTheWordIsHeld) {
  // Both UDTA lengths are tried. The saved unit part has the same size either way, while its
  // header keeps the Length the image held.
  for (std::uint32_t length : {5696u, 5950u}) {
    SCOPED_TRACE(length);
    TPudImage source = parts_test::scenarioImage(length, 3);
    std::string file = path("unit00.un");
    ASSERT_TRUE(
        savePart(source, kept, PartKind::UnitPart, file, [](const std::string &) { return true; }));

    Bytes saved = bytes(file);
    // UnitPartFileSize bytes are written for both lengths; only the header Length at offset 4
    // tells a 5696-byte section from a 5950-byte one.
    ASSERT_EQ(saved.size(), UnitPartFileSize);
    EXPECT_EQ(le::u32(saved, 4), length);
    EXPECT_EQ(le::u16(saved, 8), 1u) << "the file holds UseDefaults as it was";

    // Load into an image that differs everywhere; only the UDTA image may change.
    TPudImage target = parts_test::scenarioImage(length == 5696 ? 5950 : 5696, 9);
    // The expected image is the target with the source's whole UDTA section image, header
    // included, copied in and the unit word cleared. An opened part leaves word 0 in the image and
    // moves the file's word into the holder.
    TPudImage expected = target;
    le::copy(source.sectionImage(S::UDTA), 0, expected.sectionImage(S::UDTA), 0, UnitPartFileSize);
    expected.UnitData().SetUseDefaults(0);
    TKeptUseDefaults taken;
    ASSERT_TRUE(openPart(target, taken, PartKind::UnitPart, file));
    EXPECT_TRUE(target == expected) << "the image holds word 0, as loading leaves it";
    EXPECT_EQ(taken.word(target, UseDefaultsSection::Unit), 1u) << "the file's word is kept";
    EXPECT_EQ(taken.word(target, UseDefaultsSection::Upgrade), 1u) << "the image's own";
  }
}

// A short unit part holds a 5696 header, the two-byte word and only the short tables. Reading it
// must rewrite the header and tables, yet leave the rest of the image's longer UDTA room as it
// was.
TEST_F(PartFiles, ShortUnitPartKeepsTheLastBytesOfTheRoom) {
  TPudImage image = parts_test::scenarioImage(5950, 2);
  TPudImage tablesFrom = parts_test::scenarioImage(5696, 7);
  Bytes file = header("UDTA", 5696);
  // Word 0 in the file, which the image is then expected to hold.
  file.push_back(0);
  file.push_back(0);
  Bytes tables = copyOf(tablesFrom.UnitData().Tables());
  file.insert(file.end(), tables.begin(), tables.end());
  ASSERT_EQ(file.size(), ShortUnitPartSize);

  // Snapshot of the bytes past the short tables, compared after the read to show that the end of
  // the room is not cleared.
  Bytes tailBefore = copyOf(image.sectionData(S::UDTA).subspan(UnitDataShortSize));
  ASSERT_TRUE(readPartFile(image, PartKind::UnitPart, file));

  EXPECT_EQ(image.header(S::UDTA), TPudSectionHeader::make("UDTA", 5696));
  EXPECT_EQ(image.UnitData().UseDefaults(), 0u);
  EXPECT_EQ(copyOf(image.UnitData().Tables()), tables);
  EXPECT_EQ(copyOf(image.sectionData(S::UDTA).subspan(UnitDataShortSize)), tailBefore);

  // The next scenario save writes the whole tables in a 5696-byte section.
  Bytes pud = writePud(image, true, AlowPlacement::AfterUgrd, {});
  // writePud with HasErax true puts the UDTA header at offset 130, so its Length sits at 134 and
  // the tables start at 140, past the eight-byte header and the two-byte word.
  EXPECT_EQ(le::u32(pud, 134), 5696u);
  EXPECT_TRUE(std::equal(tables.begin(), tables.end(), pud.begin() + 140));
}

// ---- Every part ---------------------------------------------------------------------------

// The bytes of the image that a part carries.
Bytes partContent(const TPudImage &image, PartKind kind) {
  // Gives, for each kind, the exact file bytes a save must produce. A unit file is the short UDTA
  // data followed by the UGRD data, with no headers and none of the rest of the long room. Every
  // other part is whole section images, headers included, with the player part's six in the order
  // listed.
  Bytes out;
  auto add = [&out](le::ConstBytes b) { out.insert(out.end(), b.begin(), b.end()); };
  switch (kind) {
  case PartKind::UnitFile:
    add(image.sectionData(S::UDTA).first(UnitDataShortSize));
    add(image.sectionData(S::UGRD));
    break;
  case PartKind::UnitPart:
    add(image.sectionImage(S::UDTA));
    break;
  case PartKind::UpgradePart:
    add(image.sectionImage(S::UGRD));
    break;
  case PartKind::PlayerPart:
    for (S s : {S::OWNR, S::SIDE, S::SGLD, S::SLBR, S::SOIL, S::AIPL})
      add(image.sectionImage(s));
    break;
  case PartKind::AllowPart:
    add(image.sectionImage(S::ALOW));
    break;
  }
  return out;
}

// Copies the bytes that a part carries from one image to another.
void copyPart(const TPudImage &from, TPudImage &to, PartKind kind) {
  // Builds the expected image after a load. take copies from the start of a section image, header
  // first; takeData copies only the data, since a unit file carries no headers.
  auto take = [&](S s, std::size_t n) {
    le::copy(from.sectionImage(s), 0, to.sectionImage(s), 0, n);
  };
  auto takeData = [&](S s, std::size_t n) {
    le::copy(from.sectionData(s), 0, to.sectionData(s), 0, n);
  };
  switch (kind) {
  case PartKind::UnitFile:
    takeData(S::UDTA, UnitDataShortSize);
    takeData(S::UGRD, TUpgradeData::Size);
    break;
  case PartKind::UnitPart:
    // A unit part brings its header too, so the source section's Length replaces the target's.
    take(S::UDTA, UnitPartFileSize);
    break;
  case PartKind::UpgradePart:
    take(S::UGRD, UpgradePartFileSize);
    break;
  case PartKind::PlayerPart:
    for (S s : {S::OWNR, S::SIDE, S::SGLD, S::SLBR, S::SOIL, S::AIPL})
      take(s, from.sectionImage(s).size());
    break;
  case PartKind::AllowPart:
    take(S::ALOW, AllowPartFileSize);
    break;
  }
}

TEST_F(PartFiles, EveryPartRoundTripsAndTouchesNothingElse) {
  // Each kind is saved from one seeded image and loaded into another of the same UDTA length.
  // Whole-image equality with the expected copy shows that the load touched nothing outside the
  // part.
  const std::size_t sizes[] = {UnitFileSize, UnitPartFileSize, UpgradePartFileSize,
                               PlayerPartFileSize, AllowPartFileSize};
  for (PartKind kind : AllKinds) {
    SCOPED_TRACE(PartMessages::partName(kind));
    TPudImage source = parts_test::scenarioImage(5950, 4);
    std::string file = path("part");
    // These calls take no UseDefaults holder, so here the word bytes travel like any other data in
    // both directions.
    savePartFile(source, kind, file);
    Bytes saved = bytes(file);
    EXPECT_EQ(saved.size(), sizes[static_cast<int>(kind)]);
    EXPECT_EQ(saved, partContent(source, kind));

    TPudImage target = parts_test::scenarioImage(5950, 8);
    TPudImage expected = target;
    copyPart(source, expected, kind);
    ASSERT_TRUE(loadPartFile(target, kind, file));
    EXPECT_TRUE(target == expected);
  }
}

TEST_F(PartFiles, PartsSavedWithZeroHeadersCarryTheSectionsOwnHeaders) {
  // In plug-in mode every header in the image is zero; a saved part must still carry each
  // section's proper tag and Length.
  TPudImage plugIn = parts_test::headerlessImage(5);
  struct Case {
    PartKind kind;
    std::size_t offset; // of a header in the file
    const char *tag;
    std::uint32_t length;
  };
  // The offsets follow from each header plus its data: OWNR at 0 with 16 bytes ends at 24, SIDE
  // with 16 ends at 48, SGLD with 32 ends at 88, SLBR with 32 ends at 128, and SOIL with 32 ends
  // at 168.
  const Case cases[] = {
      {PartKind::UnitPart, 0, "UDTA", 5950},   {PartKind::UpgradePart, 0, "UGRD", 782},
      {PartKind::PlayerPart, 0, "OWNR", 16},   {PartKind::PlayerPart, 24, "SIDE", 16},
      {PartKind::PlayerPart, 48, "SGLD", 32},  {PartKind::PlayerPart, 88, "SLBR", 32},
      {PartKind::PlayerPart, 128, "SOIL", 32}, {PartKind::PlayerPart, 168, "AIPL", 16},
      {PartKind::AllowPart, 0, "ALOW", 384},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.tag));
    Bytes file = partFileBytes(plugIn, c.kind);
    EXPECT_EQ(std::string(file.begin() + static_cast<long>(c.offset),
                          file.begin() + static_cast<long>(c.offset) + 4),
              c.tag);
    EXPECT_EQ(le::u32(file, c.offset + 4), c.length);

    TPudImage other = parts_test::headerlessImage(6);
    // Reading back into another headerless image writes the file's headers into it, so its part
    // content equals the file byte for byte.
    ASSERT_TRUE(readPartFile(other, c.kind, file)) << "read back as that part";
    EXPECT_EQ(partContent(other, c.kind), file);
    // Apart from the headers, the data travel unchanged.
    for (const auto &info : pudSections())
      other.setHeader(info.section, TPudSectionHeader{});
    // With the headers zeroed again, the two images hold the same part data.
    EXPECT_EQ(partContent(other, c.kind), partContent(plugIn, c.kind));
  }
}

// ---- Refusals -----------------------------------------------------------------------------

TEST_F(PartFiles, RefusedFilesLeaveTheImageUnchanged) {
  // Good part files of every kind, the base that each refusal case spoils.
  TPudImage good = parts_test::scenarioImage(5950, 6);
  Bytes unitPart = partFileBytes(good, PartKind::UnitPart);
  Bytes upgradePart = partFileBytes(good, PartKind::UpgradePart);
  Bytes playerPart = partFileBytes(good, PartKind::PlayerPart);
  Bytes allowPart = partFileBytes(good, PartKind::AllowPart);
  Bytes unitFile = partFileBytes(good, PartKind::UnitFile);

  // with overwrites bytes at an offset in a copy of the file, and cut truncates a copy to n bytes.
  // Both take the file by value, so the good files stay intact.
  auto with = [](Bytes b, std::size_t at, const Bytes &bytes) {
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<long>(at));
    return b;
  };
  auto cut = [](Bytes b, std::size_t n) {
    b.resize(n);
    return b;
  };
  const std::string unitPartHeader = "Cannot load the unit part: the file does not hold a UDTA "
                                     "section of 5696 or 5950 bytes.";
  const std::string unitPartCut =
      "Cannot load the unit part: the file ends before its data are complete.";
  const std::string upgradePartHeader =
      "Cannot load the upgrade part: the file does not hold a UGRD section of 782 bytes.";
  const std::string upgradePartCut =
      "Cannot load the upgrade part: the file ends before its data are complete.";
  const std::string playerPartHeader = "Cannot load the player part: the file does not hold the "
                                       "OWNR, SIDE, SGLD, SLBR, SOIL and AIPL sections.";
  const std::string playerPartCut =
      "Cannot load the player part: the file ends before its data are complete.";
  const std::string allowPartHeader =
      "Cannot load the allow part: the file does not hold an ALOW section of 384 bytes.";
  const std::string unitFileCut =
      "Cannot load the unit file: the file ends before its data are complete.";
  struct Case {
    const char *name;
    PartKind kind;
    Bytes file;
    std::string message;
  };
  // A header with the wrong tag or length, or a file too short to hold a header, gives the header
  // message; a right header over too few bytes gives the cut message. The long unit part cut to
  // ShortUnitPartSize is refused as cut because its header still says 5950.
  const Case cases[] = {
      {"unit part with the UGRD tag", PartKind::UnitPart, with(unitPart, 0, header("UGRD", 5950)),
       unitPartHeader},
      {"unit part with lower-case tag", PartKind::UnitPart, with(unitPart, 0, header("udta", 5950)),
       unitPartHeader},
      {"unit part of length 5000", PartKind::UnitPart, with(unitPart, 0, header("UDTA", 5000)),
       unitPartHeader},
      {"unit part of length 6000", PartKind::UnitPart, with(unitPart, 0, header("UDTA", 6000)),
       unitPartHeader},
      {"long unit part cut to the short size", PartKind::UnitPart, cut(unitPart, ShortUnitPartSize),
       unitPartCut},
      {"short unit part cut in its tables", PartKind::UnitPart,
       cut(with(unitPart, 0, header("UDTA", 5696)), ShortUnitPartSize - 1), unitPartCut},
      {"header alone", PartKind::UnitPart, cut(unitPart, 4), unitPartHeader},
      {"empty unit part", PartKind::UnitPart, {}, unitPartHeader},
      {"upgrade part of length 790", PartKind::UpgradePart,
       with(upgradePart, 0, header("UGRD", 790)), upgradePartHeader},
      {"unit part offered as upgrade part", PartKind::UpgradePart, unitPart, upgradePartHeader},
      {"upgrade part one byte short", PartKind::UpgradePart, cut(upgradePart, 789), upgradePartCut},
      {"player part with SIDE and OWNR swapped", PartKind::PlayerPart,
       with(with(playerPart, 0, header("SIDE", 16)), 24, header("OWNR", 16)), playerPartHeader},
      {"player part with an AIPL of 32", PartKind::PlayerPart,
       with(playerPart, 168, header("AIPL", 32)), playerPartHeader},
      {"player part one byte short", PartKind::PlayerPart, cut(playerPart, 191), playerPartCut},
      {"allow part with another tag", PartKind::AllowPart, with(allowPart, 0, header("UGRD", 384)),
       allowPartHeader},
      {"allow part of length 392", PartKind::AllowPart, with(allowPart, 0, header("ALOW", 392)),
       allowPartHeader},
      {"unit file one byte short", PartKind::UnitFile, cut(unitFile, UnitFileSize - 1),
       unitFileCut},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses a fresh short-UDTA image. The copy taken before the attempt is compared with
    // the image afterwards, UseDefaults words included, so a refusal must leave every byte as it
    // was.
    TPudImage image = parts_test::scenarioImage(5696, 2);
    const TPudImage before = image;
    std::string file = put("refused", c.file);
    try {
      // openPart must throw here; returning at all, true or false, counts as a failure.
      openPart(image, kept, c.kind, file);
      ADD_FAILURE() << "not refused";
    } catch (const EPartFileError &e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_TRUE(image == before) << "UseDefaults words included";
  }
}

TEST_F(PartFiles, AFileThatCannotBeReadIsReportedByName) {
  // The message names the path and ends with the system's error text. A directory is refused too,
  // and a FIFO is refused by its file type.
  TPudImage image = parts_test::scenarioImage(5950);
  const TPudImage before = image;
  std::string missing = path("missing.un");
  EXPECT_THROW(
      {
        try {
          openPart(image, kept, PartKind::UnitPart, missing);
        } catch (const EPartFileError &e) {
          EXPECT_EQ(e.what(), "Cannot open the file " + missing + ": No such file or directory.");
          // Rethrown so that EXPECT_THROW also sees the exception type.
          throw;
        }
      },
      EPartFileError);
  EXPECT_THROW(openPart(image, kept, PartKind::PlayerPart, dir_.string()), EPartFileError);
  // A FIFO would block the read for good; it is refused unopened.
  const std::string fifo = path("fifo.un");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  try {
    openPart(image, kept, PartKind::UnitPart, fifo);
    ADD_FAILURE() << "read a FIFO";
  } catch (const EPartFileError &e) {
    EXPECT_EQ(e.what(), "Cannot open the file " + fifo + ": it is not a regular file.");
  }
  EXPECT_TRUE(image == before);
}

// ---- Allowance files ----------------------------------------------------------------------

TEST_F(PartFiles, AllowanceFilesAreChosenBySize) {
  // A headerless ALOW file of AllowDataFileSize bytes is taken as data: the image gains an ALOW
  // header of Length 384, and the bytes land in its data. The i*7+1 pattern gives neighbouring
  // bytes different values, so a shifted copy would show.
  TPudImage image = parts_test::headerlessImage(3);
  Bytes data(AllowDataFileSize);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<std::uint8_t>(i * 7 + 1);

  ASSERT_TRUE(openPart(image, kept, PartKind::AllowPart, put("tollgate.alw", data)));
  EXPECT_EQ(image.header(S::ALOW), TPudSectionHeader::make("ALOW", 384));
  EXPECT_EQ(copyOf(image.sectionData(S::ALOW)), data);

  // A 392-byte part replaces header and data.
  TPudImage other = parts_test::scenarioImage(5950, 9);
  Bytes part = partFileBytes(other, PartKind::AllowPart);
  ASSERT_TRUE(openPart(image, kept, PartKind::AllowPart, put("part.alo", part)));
  EXPECT_EQ(copyOf(image.sectionImage(S::ALOW)), part);

  // Any other size is not an allowance part: nothing changes and nothing is reported.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{383}, std::size_t{385}, std::size_t{391}, std::size_t{393}}) {
    SCOPED_TRACE(size);
    Bytes odd = part;
    // Padding the good part with 0xEE or cutting it gives sizes one off from 384 and 392, and
    // zero. For each of these openPart returns false without throwing.
    odd.resize(size, 0xEE);
    const TPudImage before = image;
    EXPECT_FALSE(openPart(image, kept, PartKind::AllowPart, put("odd.alo", odd)));
    EXPECT_TRUE(image == before);
  }
}

// ---- The commands' UseDefaults rule, overwrite question and write failures ----------------

TEST_F(PartFiles, CancelledDialogsAndSavesChangeNoWord) {
  // An absent path (std::nullopt) stands for a cancelled dialog. Both commands must return false
  // without putting the overwrite question, since the callback throws if called.
  for (PartKind kind : AllKinds)
    for (bool save : {false, true}) {
      SCOPED_TRACE(PartMessages::partName(kind) + (save ? " save" : " open"));
      TPudImage image = parts_test::scenarioImage(5950);
      TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
      const TPudImage before = image;
      const bool done = save ? savePart(image, words, kind, std::nullopt,
                                        [](const std::string &) -> bool { throw "not asked"; })
                             : openPart(image, words, kind, std::nullopt);
      EXPECT_FALSE(done);
      EXPECT_TRUE(image == before);
      EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 1u);
      EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), 1u);
      // A confirmed save writes the file but, unlike an open, changes neither the image nor the
      // held words.
      if (save) {
        ASSERT_TRUE(
            savePart(image, words, kind, path("part"), [](const std::string &) { return true; }));
        EXPECT_TRUE(image == before) << "a confirmed save neither";
        EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), 1u);
        EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), 1u);
      }
    }
}

// The image holds word 0 for a loaded map; the files carry the words a scenario save writes.
TEST_F(PartFiles, SavedPartsCarryTheWordsAScenarioSaveWrites) {
  // Unit word 1 and upgrade word 0 are set before fromLoaded. fromLoaded takes them into the
  // holder and, as the assertion after it shows, leaves the image's unit word at 0.
  TPudImage image = parts_test::scenarioImage(5950);
  image.UpgradeData().SetUseDefaults(0);
  TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
  ASSERT_EQ(image.UnitData().UseDefaults(), 0u);
  const auto yes = [](const std::string &) { return true; };
  ASSERT_TRUE(savePart(image, words, PartKind::UnitFile, path("unit00.unt"), yes));
  ASSERT_TRUE(savePart(image, words, PartKind::UnitPart, path("unit00.un"), yes));
  ASSERT_TRUE(savePart(image, words, PartKind::UpgradePart, path("unit00.up"), yes));
  // A unit file has no headers. Its first two bytes are the unit word, and the word at 5696, just
  // past the short UDTA data, is the upgrade word; the parts hold their word at offset 8, after
  // the header.
  EXPECT_EQ(le::u16(bytes(path("unit00.unt")), 0), 1u);
  EXPECT_EQ(le::u16(bytes(path("unit00.unt")), 5696), 0u);
  EXPECT_EQ(le::u16(bytes(path("unit00.un")), 8), 1u);
  EXPECT_EQ(le::u16(bytes(path("unit00.up")), 8), 0u);

  // A real change of the unit tables clears the unit word in the next part, as in the scenario.
  image.UnitData().set(UnitField::HitPoints, 4, 77);
  ASSERT_TRUE(savePart(image, words, PartKind::UnitPart, path("unit00.un"), yes));
  EXPECT_EQ(le::u16(bytes(path("unit00.un")), 8), 0u);
}

// Per section taken in: the file's word when it is set; over all-zero tables never 0; else 0.
// A section the part does not hold keeps its word.
TEST_F(PartFiles, APartTakenInGivesEachOfItsSectionsItsWord) {
  // Trace of the zero-tables unit part: the file's word 0 sits over all-zero tables, so the unit
  // word becomes 1. The upgrade word, which the part does not hold, stays at the map's 0.
  struct Case {
    const char *name;
    PartKind kind;
    std::uint16_t fileWord;
    bool zeroTables;
    std::uint16_t unitWord, upgradeWord; // a save writes afterwards
  };
  const Case cases[] = {
      {"unit part, word 1 over tables", PartKind::UnitPart, 1, false, 1, 0},
      {"unit part, word 0 over tables", PartKind::UnitPart, 0, false, 0, 0},
      {"unit part, word 0 over zero tables", PartKind::UnitPart, 0, true, 1, 0},
      {"upgrade part, word 0 over zero tables", PartKind::UpgradePart, 0, true, 1, 1},
      {"upgrade part, word 1 over tables", PartKind::UpgradePart, 1, false, 1, 1},
      {"unit file, word 0 over tables", PartKind::UnitFile, 0, false, 0, 0},
      {"unit file, word 0 over zero tables", PartKind::UnitFile, 0, true, 1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The part's source: both sections with the case's word over the case's tables.
    TPudImage source = parts_test::scenarioImage(5950, 4);
    // The writes go into the source image's own section data, which savePartFile then writes; the
    // tables start after the two-byte word.
    for (UseDefaultsSection s : {UseDefaultsSection::Unit, UseDefaultsSection::Upgrade}) {
      le::Bytes data = source.sectionData(s == UseDefaultsSection::Unit ? S::UDTA : S::UGRD);
      le::setU16(data, 0, c.fileWord);
      if (c.zeroTables)
        std::fill_n(data.begin() + 2, useDefaultsTables(source, s).size(), 0);
    }
    const std::string file = path("part");
    savePartFile(source, c.kind, file);

    // Taken into a map with unit word 1 over tables and upgrade word 0 over tables.
    TPudImage image = parts_test::scenarioImage(5696, 8);
    image.UpgradeData().SetUseDefaults(0);
    TKeptUseDefaults words = TKeptUseDefaults::fromLoaded(image);
    ASSERT_TRUE(openPart(image, words, c.kind, file));
    EXPECT_EQ(words.word(image, UseDefaultsSection::Unit), c.unitWord);
    EXPECT_EQ(words.word(image, UseDefaultsSection::Upgrade), c.upgradeWord);
    EXPECT_EQ(image.UnitData().UseDefaults(), 0u);
    EXPECT_EQ(image.UpgradeData().UseDefaults(), 0u);
  }
}

TEST_F(PartFiles, OverwriteQuestion) {
  TPudImage image = parts_test::scenarioImage(5950);
  const Bytes old = {1, 2, 3};
  std::string existing = put("existing.up", old);
  std::vector<std::string> asked;
  // Builds a callback that records every name it is asked about and returns the given reply.
  auto answer = [&asked](bool ok) {
    return [&asked, ok](const std::string &name) {
      asked.push_back(name);
      return ok;
    };
  };

  // Declining keeps the old three bytes and asks exactly once, with the full path.
  EXPECT_FALSE(savePart(image, kept, PartKind::UpgradePart, existing, answer(false)));
  EXPECT_EQ(bytes(existing), old);
  EXPECT_EQ(asked, std::vector<std::string>{existing});

  // Accepting replaces the old bytes with the part's bytes.
  EXPECT_TRUE(savePart(image, kept, PartKind::UpgradePart, existing, answer(true)));
  EXPECT_EQ(bytes(existing), partFileBytes(image, PartKind::UpgradePart));

  asked.clear();
  std::string fresh = path("fresh.pl");
  // A path that does not exist yet is written without calling the callback, even one that would
  // decline.
  EXPECT_TRUE(savePart(image, kept, PartKind::PlayerPart, fresh, answer(false)));
  EXPECT_TRUE(asked.empty()) << "no question for a new file";
  EXPECT_EQ(bytes(fresh).size(), PlayerPartFileSize);
}

TEST_F(PartFiles, AFileThatCannotBeWrittenIsReportedByName) {
  TPudImage image = parts_test::scenarioImage(5950);
  put("plain", Bytes{0});
  std::string impossible = path("plain") + "/unit00.unt"; // below a regular file
  // The error message quotes the path and the system's text for a path component that is not a
  // directory.
  try {
    savePart(image, kept, PartKind::UnitFile, impossible, [](const std::string &) { return true; });
    ADD_FAILURE() << "not reported";
  } catch (const EPartFileError &e) {
    EXPECT_EQ(e.what(), "Cannot save the unit file to " + impossible + ": Not a directory.");
  }
  EXPECT_EQ(image.UnitData().UseDefaults(), 1u) << "a failed save changes nothing";
}

} // namespace
