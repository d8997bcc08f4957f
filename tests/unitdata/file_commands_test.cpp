// Statwright's file commands: Open, Save, the Save As items and Close.
#include "statwright_fixture.h"

#include "tests/fixtures/file_modes.h"

#include "unitdata/udt_file.h"
#include "unitdata/unit_part_file.h"

#include <sys/stat.h>

using namespace vcl;
using fixtures::PudLayout;
using vcl::testing::RecordKind;

namespace {

constexpr const char *NoFile = "Warcraft II Scenario File Statwright";

// Copies the war2::UnitTablesSize bytes that start at offset. Callers pass an offset whose range
// lies inside the file: for a 5756-byte headed unit-data file, offset 62 takes bytes 62 to 5755.
std::vector<std::uint8_t> tablesAt(const std::vector<std::uint8_t> &file, std::size_t offset) {
  return {file.begin() + static_cast<std::ptrdiff_t>(offset),
          file.begin() + static_cast<std::ptrdiff_t>(offset + war2::UnitTablesSize)};
}

// Every byte outside [from, to) equal.
void ExpectSameOutside(const std::vector<std::uint8_t> &before,
                       const std::vector<std::uint8_t> &after, std::size_t from, std::size_t to) {
  // ASSERT_* in a void helper returns from the helper only, so the calling test keeps running
  // after a size mismatch.
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    if (i < from || i >= to) {
      // Stops at the first differing byte, so one changed region reports once and not once per
      // byte.
      ASSERT_EQ(before[i], after[i]) << "byte " << i;
    }
}

// Pairs a fixture scenario layout with the byte offset at which that layout's unit tables are
// expected to sit.
struct LayoutCase {
  PudLayout layout;
  std::size_t offset;
};

class ScenarioLayoutTest : public StatwrightTest,
                           public ::testing::WithParamInterface<LayoutCase> {};

// Open, Save and Save to PUD must each find the tables at the offset of the file in hand, not at
// the offset of another layout.
TEST_P(ScenarioLayoutTest, OpenSaveAndSaveToPudUseTheFilesOwnOffset) {
  const auto [layout, offset] = GetParam();
  StartInGame();
  const std::string file = writePud("MAP.PUD", layout);
  const auto before = bytes(file);
  Open(file);
  // StartInGame records no boxes and nothing is held yet, so Open asks no save question; the file
  // dialog is the only record.
  EXPECT_TRUE(user.Boxes().size() == 1) << "only the open dialog";
  // Kind 1 is a scenario; the later tests show kind 2 for unit-data and unit part files and 0
  // before any load.
  EXPECT_EQ(1, frmMain->FileKind);
  // The offset found when the file was read is kept for Save.
  EXPECT_EQ(static_cast<std::int32_t>(offset), frmMain->UdtaOffset);
  EXPECT_EQ(tablesAt(before, offset), asVector(frmMain->UnitTables));
  EXPECT_EQ(std::string(NoFile) + " - MAP.PUD - [PUD]", frmMain->Caption());

  // Save without a change: the file stays as it was, use-default word included.
  user.AnswerOk();
  // Saving unchanged tables must give back the very same bytes, which shows that Save writes the
  // two bytes in front of the tables as well as the tables.
  user.ClickMenu(frmMain->Save2);
  EXPECT_EQ("Updated PUD UDTA succesfully saved!", user.LastBox().text);
  EXPECT_EQ(before, bytes(file));

  // A change: the tables and the cleared use-default word, nothing else.
  frmMain->UnitTables = patternTables(77);
  user.AnswerOk();
  user.ClickMenu(frmMain->Save2);
  auto after = bytes(file);
  EXPECT_EQ(asVector(frmMain->UnitTables), tablesAt(after, offset));
  // The two bytes just in front of the tables (the use-default word) are zeroed by a save with
  // changed tables.
  EXPECT_EQ(0, after[offset - 2]);
  EXPECT_EQ(0, after[offset - 1]);
  // For offset 130 the range that may differ is bytes 128 to 5823 (130 + 5694 - 1); every other
  // byte must be untouched.
  ExpectSameOutside(before, after, offset - 2, offset + war2::UnitTablesSize);

  // Save to PUD into a scenario of the other layout: its own offset; UdtaOffset stays. The
  // extension counts in either case.
  const bool far = offset == 140;
  const std::string otherName = far ? "OTHER.PUD" : "other.pud";
  const std::string other =
      writePud(otherName, far ? PudLayout::EraOnly : PudLayout::EraThenErax, 3);
  const std::size_t otherOffset = far ? 130 : 140;
  const auto otherBefore = bytes(other);
  // Answers are queued and used in order: the save dialog takes the path, then the information box
  // takes OK.
  user.AnswerFile(other).AnswerOk();
  ClickMenuWithMouse(frmMain->SavetoPUD1);
  EXPECT_EQ(RecordKind::MessageDlg, user.LastBox().kind);
  EXPECT_EQ("Information", user.LastBox().caption);
  EXPECT_EQ("Succesfully updated " + otherName + "'s UDTA", user.LastBox().text);
  const auto otherAfter = bytes(other);
  // The target's tables sit at its own offset even though the held file uses the other one.
  EXPECT_EQ(asVector(frmMain->UnitTables), tablesAt(otherAfter, otherOffset));
  ExpectSameOutside(otherBefore, otherAfter, otherOffset - 2, otherOffset + war2::UnitTablesSize);
  // Writing another scenario leaves the held file's offset and caption as they were.
  EXPECT_EQ(static_cast<std::int32_t>(offset), frmMain->UdtaOffset);
  EXPECT_EQ(std::string(NoFile) + " - MAP.PUD - [PUD]", frmMain->Caption());
}

// Two of the layouts share offset 130, so the offset follows the layout and is not fixed per kind.
INSTANTIATE_TEST_SUITE_P(Layouts, ScenarioLayoutTest,
                         ::testing::Values(LayoutCase{PudLayout::EraOnly, 130},
                                           LayoutCase{PudLayout::EraxForEra, 130},
                                           LayoutCase{PudLayout::EraThenErax, 140}));

// A scenario whose bytes in front of the tables do not match must neither be loaded by Open nor be
// written by Save to PUD.
TEST_F(StatwrightTest, AScenarioWithoutUdtaInFrontOfItsTablesIsNeitherLoadedNorOverwritten) {
  StartInGame();
  const std::string good = writePud("good.pud", PudLayout::EraThenErax);
  Open(good);
  const auto tables = frmMain->UnitTables;
  fixtures::PudRecipe eraOnly;
  eraOnly.layout = PudLayout::EraOnly;
  auto badBytes = fixtures::buildPud(eraOnly);
  // Byte 120 lies ten bytes before this layout's tables at 130; changing it spoils what Open looks
  // for in front of the tables.
  badBytes[120] = 'X';
  const std::string bad = put("bad.pud", badBytes);

  // No answers the save question (a scenario is held), the dialog takes the bad file, and OK
  // closes the error box.
  user.AnswerNo().AnswerFile(bad).AnswerOk();
  user.ClickMenu(frmMain->Open1);
  EXPECT_EQ(RecordKind::ShowMessage, user.LastBox().kind);
  EXPECT_EQ("Error loading File!", user.LastBox().text);
  // On a refused load the tables, kind and loaded name of the previous file stay. The previous
  // file is still let go: its caption is cleared and its handle is no longer open.
  EXPECT_EQ(tables, frmMain->UnitTables);
  EXPECT_EQ(1, frmMain->FileKind);
  EXPECT_EQ(good, frmMain->LoadedFileName);
  EXPECT_EQ(NoFile, frmMain->Caption()) << "good.pud is let go";
  EXPECT_FALSE(frmMain->OpenFileIsOpen());

  user.AnswerFile(bad).AnswerOk();
  // No save question here; the dialog takes the bad file and OK closes the warning.
  user.ClickMenu(frmMain->SavetoPUD1);
  EXPECT_EQ("Warning", user.LastBox().caption);
  EXPECT_EQ("An error occured while updating this PUD's UDTA!", user.LastBox().text);
  // The refused target keeps every byte.
  EXPECT_EQ(badBytes, bytes(bad));

  // A short scenario likewise.
  auto cutBytes = fixtures::buildPud({});
  // 1000 bytes do not reach the tables at either offset, so the load must be refused before any
  // table byte is read.
  cutBytes.resize(1000);
  const std::string cut = put("cut.pud", cutBytes);
  user.AnswerNo().AnswerFile(cut).AnswerOk();
  user.ClickMenu(frmMain->Open1);
  EXPECT_EQ("Error loading File!", user.LastBox().text);
  EXPECT_EQ(tables, frmMain->UnitTables);
}

// The last dot's extension picks the reader, ignoring upper or lower case; unknown or missing
// extensions load nothing.
TEST_F(StatwrightTest, TheExtensionDecidesWithoutRegardToCase) {
  StartInGame();
  const struct {
    std::string name;
    std::string caption; // empty: nothing loads
  } cases[] = {{"MAP.PUD", "[PUD]"}, {"map.pud", "[PUD]"}, {"unit.UDT", "[UDT]"},
               {"part.Un", "[UN]"},  {"unit.txt", ""},     {"noext", ""}};
  for (const auto &c : cases) {
    // The .txt and extensionless cases get valid unit part bytes, so a refusal there can only come
    // from the name.
    const auto content = c.caption == "[PUD]" ? fixtures::buildPud(fixtures::PudRecipe{})
                                              : statwright::unitPartBytes(patternTables(9), false);
    const std::string file = put(c.name, content);
    // Each case starts from empty tables and the bare caption, so each check sees only this
    // iteration's Open.
    frmMain->UnitTables = {};
    frmMain->SetCaption(NoFile);
    user.ClearBoxes();
    // A positive handle means a file from an earlier case is still counted, and Open then asks
    // whether to save first; No keeps the disk unchanged.
    if (frmMain->OpenFile > 0)
      user.AnswerNo();
    Open(file);
    // No case may add an error box beyond at most one text.
    EXPECT_TRUE(BoxTexts().size() <= 1) << c.name;
    if (c.caption.empty()) {
      EXPECT_EQ(NoFile, frmMain->Caption()) << c.name;
      // Still empty from the reset above, so nothing was read.
      EXPECT_EQ(statwright::UnitTableBytes{}, frmMain->UnitTables) << c.name;
    } else {
      EXPECT_EQ(std::string(NoFile) + " - " + c.name + " - " + c.caption, frmMain->Caption());
      EXPECT_NE(statwright::UnitTableBytes{}, frmMain->UnitTables) << c.name;
    }
  }
}

// Tracks kind, handle, open state, caption and loaded name through cancel, failure, load, let-go,
// save and close.
TEST_F(StatwrightTest, TheFileStateFollowsEveryCommand) {
  StartInGame();
  // A handle of 1 means "any positive handle", since the real value is not fixed; 0 and -1 are
  // compared exactly.
  auto expectState = [&](int kind, int handle, bool open, const std::string &caption,
                         const std::string &loaded, const char *step) {
    EXPECT_EQ(kind, frmMain->FileKind) << step;
    if (handle == 1)
      EXPECT_GT(frmMain->OpenFile, 0) << step;
    else
      EXPECT_EQ(handle, frmMain->OpenFile) << step;
    EXPECT_EQ(open, frmMain->OpenFileIsOpen()) << step;
    EXPECT_EQ(caption, frmMain->Caption()) << step;
    EXPECT_EQ(loaded, frmMain->LoadedFileName) << step;
  };
  expectState(0, 0, false, NoFile, "", "start");

  // A cancelled dialog changes no state.
  user.AnswerCancel();
  user.ClickMenu(frmMain->Open1);
  expectState(0, 0, false, NoFile, "", "open cancelled");

  // A file that cannot be opened sets the handle to -1 while the kind stays 0; later tests show
  // that this still counts as a first Open.
  Open(path("missing.pud"));
  expectState(0, -1, false, NoFile, "", "file cannot be opened");

  const std::string pud = writePud("a.pud", PudLayout::EraOnly);
  Open(pud);
  const std::string pudCaption = std::string(NoFile) + " - a.pud - [PUD]";
  expectState(1, 1, true, pudCaption, pud, "scenario");
  // Kept to prove that a cancelled Open keeps the very same handle, not just some positive one.
  const std::int32_t scenarioHandle = frmMain->OpenFile;

  // No to the save question, then Cancel in the dialog.
  user.AnswerNo().AnswerCancel();
  user.ClickMenu(frmMain->Open1);
  expectState(1, 1, true, pudCaption, pud, "open cancelled with a scenario");
  EXPECT_EQ(scenarioHandle, frmMain->OpenFile);

  const std::string txt = put("notes.txt", "text");
  user.AnswerNo().AnswerFile(txt);
  user.ClickMenu(frmMain->Open1);
  // An unknown extension lets the scenario go (not open, bare caption), yet kind, positive handle
  // and loaded name stay from the scenario.
  expectState(1, 1, false, NoFile, pud, "other extension");

  // The scenario is no longer held: Save writes nothing and says so.
  const auto pudBefore = bytes(pud);
  // Changed tables, so a write would be visible in the file.
  frmMain->UnitTables = patternTables(50);
  user.ClearBoxes();
  user.AnswerOk();
  user.ClickMenu(frmMain->Save2);
  // Save reports the scenario write error as its only box, because the scenario is no longer held
  // open.
  EXPECT_EQ(std::vector<std::string>{"An error occurred while writing data to this PUD!"},
            BoxTexts());
  EXPECT_EQ(pudBefore, bytes(pud));

  const std::string udt = put("u.udt", statwright::plainUdtBytes(patternTables(6)));
  user.AnswerNo().AnswerFile(udt);
  user.ClickMenu(frmMain->Open1);
  const std::string udtCaption = std::string(NoFile) + " - u.udt - [UDT]";
  // A unit-data file is read and not kept open: the handle is positive but OpenFileIsOpen is
  // false.
  expectState(2, 1, false, udtCaption, udt, "unit-data file");

  // No to the format question picks the plain form; Save opens the file again, so it counts as
  // open afterwards.
  user.AnswerNo().AnswerOk();
  user.ClickMenu(frmMain->Save2);
  expectState(2, 1, true, udtCaption, udt, "save re-creates the file");

  // Close sets the handle to -1 and clears the caption but keeps kind and loaded name, which is
  // what lets the Save below still find its target.
  user.ClickMenu(frmMain->Close1);
  expectState(2, -1, false, NoFile, udt, "close");

  // After Close, Open asks nothing; Save re-creates the unit-data file.
  user.AnswerNo().AnswerOk();
  user.ClickMenu(frmMain->Save2);
  // The caption stays bare, since Save does not restore it.
  expectState(2, 1, true, NoFile, udt, "save after close");
  // 5694 bytes, the table size alone: the plain form carries no header.
  EXPECT_EQ(5694u, bytes(udt).size());
}

// Yes to the save question on Open writes only a scenario that is still held.
TEST_F(StatwrightTest, TheSaveQuestionOnOpenWritesOnlyAHeldScenario) {
  StartInGame();
  const std::string pud = writePud("a.pud", PudLayout::EraThenErax);
  Open(pud);
  frmMain->UnitTables = patternTables(31);
  // Yes to the save question, OK to the success box, Cancel in the dialog. Boxes()[0] is still the
  // dialog from the first Open, so the question is index 1.
  user.AnswerYes().AnswerOk().AnswerCancel();
  user.ClickMenu(frmMain->Open1);
  EXPECT_EQ("Do you wish to save changes?", user.Boxes()[1].text);
  EXPECT_EQ("Confirm", user.Boxes()[1].caption);
  EXPECT_EQ("Save Succesful!", user.Boxes()[2].text);
  // Written at 140, this layout's own offset.
  EXPECT_EQ(asVector(patternTables(31)), tablesAt(bytes(pud), 140));

  // Nor a scenario that an Open let go without loading another file.
  user.AnswerNo().AnswerFile(put("notes.txt", "notes"));
  // An unknown extension lets the scenario go without loading anything in its place.
  ClickMenuWithMouse(frmMain->Open1);
  frmMain->UnitTables = patternTables(32);
  const auto pudBefore = bytes(pud);
  user.ClearBoxes();
  user.AnswerYes().AnswerCancel();
  ClickMenuWithMouse(frmMain->Open1);
  // The question is still asked, but Yes then writes nothing, and no success or error box follows.
  EXPECT_EQ(2u, user.Boxes().size()) << "the question and the dialog only";
  EXPECT_EQ(pudBefore, bytes(pud));

  // With a unit-data file loaded the question's Yes writes nothing.
  const std::string udt = put("u.udt", statwright::plainUdtBytes(patternTables(2)));
  user.AnswerNo().AnswerFile(udt);
  user.ClickMenu(frmMain->Open1);
  const auto udtBefore = bytes(udt);
  user.ClearBoxes();
  user.AnswerYes().AnswerCancel();
  user.ClickMenu(frmMain->Open1);
  // Two boxes again: the question and the dialog, with no write and no format question.
  EXPECT_EQ(2u, user.Boxes().size());
  EXPECT_EQ(udtBefore, bytes(udt));
}

// Save of a kind-2 file loaded as .udt first asks headed or plain, and Yes or No picks the form
// written.
TEST_F(StatwrightTest, SaveOfAUnitDataFileAsksTheFormatFirst) {
  StartInGame();
  const std::string udt = put("u.udt", statwright::plainUdtBytes(patternTables(2)));
  Open(udt);
  frmMain->UnitTables = patternTables(12);

  user.AnswerYes().AnswerOk();
  user.ClickMenu(frmMain->Save2);
  // The Open dialog from before, the format question, then the success box.
  ASSERT_EQ(3u, user.Boxes().size());
  EXPECT_EQ(RecordKind::MessageDlg, user.Boxes()[1].kind);
  EXPECT_EQ("Do you wish to save the Unit Data in UDTA format, ready for importing into MAINDAT, "
            "or as UDT, a format used by Statwright?  Press 'No' for Warcraft 2 format.",
            user.Boxes()[1].text);
  EXPECT_EQ("Updated UDT UDTA succesfully saved!", user.Boxes()[2].text);
  // A plain file was loaded: the header gets the signature, empty texts.
  auto headed = bytes(udt);
  // 5756 = 12 signature bytes + 50 text bytes + 5694 table bytes, so the tables start at 62.
  ASSERT_EQ(5756u, headed.size());
  EXPECT_EQ("UDTADataFile", std::string(headed.begin(), headed.begin() + 12));
  // The plain file had no header to carry over, so both text fields are written as zeros.
  EXPECT_EQ(std::vector<std::uint8_t>(50, 0),
            std::vector<std::uint8_t>(headed.begin() + 12, headed.begin() + 62));
  EXPECT_EQ(asVector(patternTables(12)), tablesAt(headed, 62));

  user.AnswerNo().AnswerOk();
  user.ClickMenu(frmMain->Save2);
  // No writes the plain form: exactly the table bytes and nothing else.
  EXPECT_EQ(asVector(patternTables(12)), bytes(udt));

  // A headed file keeps its header.
  statwright::TUdtHeader h;
  h.SetSignature();
  h.SetAuthor("Writer");
  h.SetDescription("Desc");
  // A headed file with known author and description, to see that Open reads the header and Yes
  // keeps it.
  const std::string withHeader = put("h.udt", statwright::headedUdtBytes(h, patternTables(4)));
  user.AnswerNo().AnswerFile(withHeader);
  user.ClickMenu(frmMain->Open1);
  EXPECT_EQ("Writer", frmMain->UdtHeader.Author());
  EXPECT_EQ(asVector(patternTables(4)), asVector(frmMain->UnitTables));
  user.AnswerYes().AnswerOk();
  user.ClickMenu(frmMain->Save2);
  // The file comes back byte for byte, header included, because the tables loaded were not
  // changed.
  EXPECT_EQ(statwright::headedUdtBytes(h, patternTables(4)), bytes(withHeader));
}

// A loaded unit part, whatever the case of its extension, stays a unit part on Save: no
// format question, its tables replaced, every other byte kept.
TEST_F(StatwrightTest, SaveOfALoadedPartFileKeepsItAPartFile) {
  StartInGame();
  // Every byte gets a distinct pattern, so any stray write shows up.
  std::vector<std::uint8_t> part(5958);
  for (std::size_t i = 0; i < part.size(); ++i)
    part[i] = fixtures::patternByte(i, 21);
  // Both cases of the extension must keep the file a unit part.
  for (const std::string name : {"p.un", "PART.UN"}) {
    const std::string un = put(name, part);
    // From the second pass on a file is held, and Open asks the save question first.
    if (frmMain->OpenFile != 0)
      user.AnswerNo();
    Open(un);
    EXPECT_EQ(2, frmMain->FileKind);
    frmMain->UnitTables = patternTables(22);
    user.ClearBoxes();
    user.AnswerOk();
    ClickMenuWithMouse(frmMain->Save2);
    EXPECT_EQ(std::vector<std::string>{"Updated UDT UDTA succesfully saved!"}, BoxTexts())
        << name << ": no format question";
    const auto after = bytes(un);
    ASSERT_EQ(part.size(), after.size()) << name;
    // The tables sit at bytes 10 to 5703 (10 + 5694) of a unit part.
    EXPECT_EQ(asVector(patternTables(22)), tablesAt(after, 10));
    ExpectSameOutside(part, after, 10, 5704);
  }
}

// Unit files shorter than their form needs are refused with the short-file text, and the held
// scenario is let go as it is for other refused loads.
TEST_F(StatwrightTest, AShortUnitFileChangesNothing) {
  StartInGame();
  const std::string pud = writePud("a.pud", PudLayout::EraOnly);
  Open(pud);
  const auto tables = frmMain->UnitTables;
  statwright::TUdtHeader h;
  h.SetSignature();
  auto shortHeaded = statwright::headedUdtBytes(h, patternTables(3));
  // 5700 bytes is 56 short of the 5756 a headed file needs.
  shortHeaded.resize(5700);
  auto shortPart = statwright::unitPartBytes(patternTables(3), false);
  // 5000 bytes ends before the part's tables end at 5704.
  shortPart.resize(5000);
  for (const auto &[name, content] :
       {std::pair{std::string("s.udt"), shortHeaded}, std::pair{std::string("s.un"), shortPart}}) {
    user.AnswerNo().AnswerFile(put(name, content)).AnswerOk();
    user.ClickMenu(frmMain->Open1);
    EXPECT_EQ("Error loading File!  The file is too short for unit data.", user.LastBox().text);
    EXPECT_EQ(tables, frmMain->UnitTables) << name;
    EXPECT_EQ(1, frmMain->FileKind) << name;
    EXPECT_EQ(pud, frmMain->LoadedFileName) << name;
    EXPECT_EQ(NoFile, frmMain->Caption()) << name << ": a.pud is let go";
  }
}

// A file far larger than any file of its kind is refused unread with the load error: above
// 8 MiB for a scenario, above 1 MiB for a unit-data or unit part file. A map larger than the
// largest real one still loads.
TEST_F(StatwrightTest, AFileFarLargerThanItsKindIsRefusedUnread) {
  StartInGame();
  const std::string udt = put("u.udt", statwright::plainUdtBytes(patternTables(60)));
  Open(udt);
  // Writes the content and then extends the file with std::filesystem::resize_file, which pads
  // with zero bytes, so only the size differs.
  const auto grown = [this](const std::string &name, const std::vector<std::uint8_t> &content,
                            std::uintmax_t size) {
    const std::string file = put(name, content);
    std::filesystem::resize_file(file, size);
    return file;
  };
  // One byte over 8 MiB (8 << 20 = 8388608), the scenario limit.
  const std::string bigPud = grown("big.pud", fixtures::buildPud({}), (8u << 20) + 1);
  const struct {
    std::string file;
  } refused[] = {
      {bigPud},
      {grown("big.udt", statwright::plainUdtBytes(patternTables(61)), (1u << 20) + 1)},
      {grown("big.un", statwright::unitPartBytes(patternTables(61), false), (1u << 20) + 1)},
  };
  // The limit is judged before the file is read, so the held unit-data file is not let go: its
  // tables, loaded name and caption all stay.
  for (const auto &c : refused) {
    user.ClearBoxes();
    user.AnswerNo().AnswerFile(c.file).AnswerOk();
    ClickMenuWithMouse(frmMain->Open1);
    // The save question comes first because a unit-data file is held; No keeps it unwritten.
    const std::vector<std::string> expected = {"Do you wish to save changes?",
                                               "Error loading File!  The file is too large."};
    EXPECT_EQ(expected, BoxTexts()) << c.file;
    EXPECT_EQ(RecordKind::ShowMessage, user.LastBox().kind);
    EXPECT_EQ(asVector(patternTables(60)), asVector(frmMain->UnitTables)) << c.file;
    EXPECT_EQ(udt, frmMain->LoadedFileName) << c.file;
    EXPECT_EQ(std::string(NoFile) + " - u.udt - [UDT]", frmMain->Caption()) << c.file;
  }

  // Save to PUD does not take it either.
  user.AnswerFile(bigPud).AnswerOk();
  ClickMenuWithMouse(frmMain->SavetoPUD1);
  EXPECT_EQ("An error occured while updating this PUD's UDTA!", user.LastBox().text);
  // Save to PUD refuses the oversized target unread, keeping both its size and its leading bytes.
  EXPECT_EQ((8u << 20) + 1, std::filesystem::file_size(bigPud));
  const auto pudStart = fixtures::buildPud({});
  const auto bigStart = bytes(bigPud);
  EXPECT_TRUE(std::equal(pudStart.begin(), pudStart.end(), bigStart.begin()));

  // 614400 bytes, well under 8 MiB, so the size check alone does not refuse it.
  const std::string large = grown("large.pud", fixtures::buildPud({}), 600 * 1024);
  user.AnswerNo().AnswerFile(large);
  ClickMenuWithMouse(frmMain->Open1);
  EXPECT_EQ(std::string(NoFile) + " - large.pud - [PUD]", frmMain->Caption());
}

TEST_F(StatwrightTest, SaveAsUdtWritesTheHeaderAndTheAuthorSetting) {
  // Stored before start, so the name prompt is filled from it.
  storeSetting("Author", "Old Name");
  StartInGame();
  Open(writePud("a.pud", PudLayout::EraOnly));
  const std::string caption = frmMain->Caption();
  const std::int32_t handle = frmMain->OpenFile;
  const std::string out = path("saved.udt");
  // Queued answers: the target path, Yes for the headed form, a 25-letter name and a 40-letter
  // description.
  user.AnswerFile(out)
      .AnswerYes()
      .AnswerText(std::string(25, 'A'))
      .AnswerText(std::string(40, 'D'));
  user.AnswerOk();
  user.ClickMenu(frmMain->SaveasUDT1);
  const auto queries = user.BoxesOf(RecordKind::InputQuery);
  ASSERT_EQ(2u, queries.size());
  EXPECT_EQ("UDT Save...", queries[0].caption);
  EXPECT_EQ("Enter Your Name", queries[0].text);
  EXPECT_EQ("Old Name", queries[0].input.text);
  EXPECT_EQ("Enter a description.", queries[1].text);
  // The description prompt starts from a single space, not from any stored value.
  EXPECT_EQ(" ", queries[1].input.text);
  EXPECT_EQ("UDTA data succesfully saved to " + out, user.LastBox().text);
  // The save dialog starts in the game folder.
  EXPECT_EQ(path("game"), user.BoxesOf(RecordKind::SaveDialog)[0].file.initialDir);

  const auto file = bytes(out);
  ASSERT_EQ(5756u, file.size());
  EXPECT_EQ("UDTADataFile", std::string(file.begin(), file.begin() + 12));
  // The description fills bytes 12 to 41 and is cut from 40 letters to 30.
  EXPECT_EQ(std::string(30, 'D'), std::string(file.begin() + 12, file.begin() + 42));
  // The name fills bytes 42 to 61 and is cut from 25 letters to 20.
  EXPECT_EQ(std::string(20, 'A'), std::string(file.begin() + 42, file.begin() + 62));
  EXPECT_EQ(asVector(frmMain->UnitTables), tablesAt(file, 62));
  // The setting receives the cut name, while the form's Author field keeps the value read at
  // start.
  EXPECT_EQ(std::string(20, 'A'), setting("Author"));
  EXPECT_EQ("Old Name", frmMain->Author);
  // Save as UDT writes a separate file and leaves the held scenario's caption, handle and kind as
  // they were.
  EXPECT_EQ(caption, frmMain->Caption());
  EXPECT_EQ(handle, frmMain->OpenFile);
  EXPECT_EQ(1, frmMain->FileKind);

  // Reopened: same tables, its header.
  const auto tables = frmMain->UnitTables;
  frmMain->UnitTables = {};
  // No to the save question for the held scenario before loading the written file.
  user.AnswerNo().AnswerFile(out);
  user.ClickMenu(frmMain->Open1);
  EXPECT_EQ(tables, frmMain->UnitTables);
  EXPECT_EQ(std::string(20, 'A'), frmMain->UdtHeader.Author());
  EXPECT_EQ(std::string(NoFile) + " - saved.udt - [UDT]", frmMain->Caption());

  // No: the plain form.
  user.AnswerFile(path("plain.udt")).AnswerNo().AnswerOk();
  user.ClickMenu(frmMain->SaveasUDT1);
  EXPECT_EQ(asVector(tables), bytes(path("plain.udt")));
}

TEST_F(StatwrightTest, ACancelledPromptInSaveAsUdtLeavesNoFileAndAnOldOneUnchanged) {
  StartInGame();
  Open(writePud("a.pud", PudLayout::EraOnly));
  const std::string existing = put("old.udt", "old content");
  // The first Save as UDT cancels at the name prompt; the second cancels at the description
  // prompt, with an old file as target.
  user.AnswerFile(path("new.udt")).AnswerYes().AnswerCancel();
  user.ClickMenu(frmMain->SaveasUDT1);
  user.AnswerFile(existing).AnswerYes().AnswerText("Name").AnswerCancel();
  user.ClickMenu(frmMain->SaveasUDT1);
  EXPECT_FALSE(std::filesystem::exists(path("new.udt")));
  EXPECT_EQ("old content", content(existing));
  // The format questions are the only boxes with text: neither cancel writes, creates or reports
  // anything.
  EXPECT_TRUE(BoxTexts().size() == 2) << "the two format questions only";
}

// With no Open yet, each save command shows a single box and opens no dialog.
TEST_F(StatwrightTest, CommandsThatNeedALoadedFileWarnBeforeTheFirstOpen) {
  StartInGame();
  const struct {
    TMenuItem *item;
    const char *caption;
    const char *text;
  } cases[] = {
      {frmMain->Save2, "Warning",
       "Error!  No file loaded!  You must load a file before you can save."},
      {frmMain->SavetoPUD1, "Warning",
       "Error!  No file loaded!  You must load a file before you can save to a PUD."},
      {frmMain->SaveasUDT1, "Error",
       "You do not currently have a file open!  you must open a file before you can save Unit "
       "Data!"},
  };
  for (const auto &c : cases) {
    user.ClearBoxes();
    user.AnswerOk();
    user.ClickMenu(c.item);
    ASSERT_EQ(1u, user.Boxes().size()) << c.text;
    EXPECT_EQ(c.caption, user.LastBox().caption);
    EXPECT_EQ(c.text, user.LastBox().text);
  }
  // A failed Open counts as opened.
  Open(path("missing.pud"));
  user.ClearBoxes();
  user.AnswerFile(path("x.txt")).AnswerOk();
  user.ClickMenu(frmMain->SavetoPUD1);
  EXPECT_EQ("Not a pud!", user.LastBox().text);
  EXPECT_EQ(RecordKind::ShowMessage, user.LastBox().kind);
}

// Save as UN writes a new file from the tables in memory, loaded or not; Save to UN writes into
// an existing file and needs a loaded file first, as Save does.
TEST_F(StatwrightTest, SaveAsUnNeedsNoLoadedFileSaveToUnDoes) {
  StartInGame();
  // The tables are set directly, with nothing loaded.
  frmMain->UnitTables = patternTables(40);
  const std::string out = path("new.un");
  user.AnswerFile(out).AnswerOk();
  user.ClickMenu(frmMain->SaveasUN1);
  EXPECT_EQ("Save Succesful!", user.LastBox().text);
  EXPECT_EQ(statwright::unitPartBytes(patternTables(40), false), bytes(out));

  std::vector<std::uint8_t> part(5958);
  for (std::size_t i = 0; i < part.size(); ++i)
    part[i] = fixtures::patternByte(i, 41);
  // 5950 is the file's 5958 bytes less the eight set here.
  le::setText(part, 0, 4, "UDTA"); // Ranksmith's whole section image
  le::setU32(part, 4, 5950);
  const std::string existing = put("ranksmith.un", part);
  user.ClearBoxes();
  user.AnswerOk();
  ClickMenuWithMouse(frmMain->SavetoUN1);
  // Save to UN warns and shows no dialog, so the existing file keeps every byte.
  ASSERT_EQ(1u, user.Boxes().size()) << "the warning, no dialog";
  EXPECT_EQ("Warning", user.LastBox().caption);
  EXPECT_EQ("Error!  No file loaded!  You must load a file before you can save.",
            user.LastBox().text);
  EXPECT_EQ(part, bytes(existing));

  // A failed Open counts as opened, as for Save.
  Open(path("missing.un"));
  user.AnswerFile(existing).AnswerOk();
  ClickMenuWithMouse(frmMain->SavetoUN1);
  EXPECT_EQ("Information", user.LastBox().caption);
  EXPECT_EQ("Save Succesful!", user.LastBox().text);
  const auto after = bytes(existing);
  // Only bytes 10 to 5703 may change; the tag, length and trailing bytes stay.
  ExpectSameOutside(part, after, 10, 5704);
  EXPECT_EQ(asVector(patternTables(40)), tablesAt(after, 10));
  // The caption stays bare, since Save to UN loads nothing.
  EXPECT_EQ(NoFile, frmMain->Caption());
}

// Save to UN puts the tables at bytes 10 to 5703 of a unit part only: a file that begins with
// anything but the tag "UDTA" (or with the signature of a headed .udt) is left as it was.
TEST_F(StatwrightTest, SaveToUnWritesOnlyIntoAUnitPart) {
  // A file is loaded first, so every case reaches the dialog and the write.
  StartInGame();
  Open(put("u.udt", statwright::plainUdtBytes(patternTables(44))));
  statwright::TUdtHeader header;
  header.SetSignature();
  // A 100-byte part that starts with the tag, and one over 1 MiB; only the short one is written.
  auto shortPart = statwright::unitPartBytes(patternTables(45), false);
  shortPart.resize(100);
  auto hugePart = statwright::unitPartBytes(patternTables(45), false);
  hugePart.resize((1u << 20) + 1);
  // The expected outcome per file follows from its first bytes and size, not from its extension: a
  // scenario named .un is refused.
  const struct {
    std::string name;
    std::vector<std::uint8_t> content;
    bool written;
  } cases[] = {
      {"map.pud", fixtures::buildPud(fixtures::PudRecipe{}), false},
      {"MAP.UN", fixtures::buildPud(fixtures::PudRecipe{}), false},
      {"plain.udt", statwright::plainUdtBytes(patternTables(46)), false},
      {"headed.un", statwright::headedUdtBytes(header, patternTables(46)), false},
      {"text.un", {'n', 'o', 't', 'e', 's', '\n'}, false},
      {"huge.un", hugePart, false},
      {"part.un", statwright::unitPartBytes(patternTables(47), false), true},
      {"short.un", shortPart, true},
      {"tiny.un", {'U', 'D'}, true},
  };
  for (const auto &c : cases) {
    const std::string file = put(c.name, c.content);
    user.ClearBoxes();
    user.AnswerFile(file).AnswerOk();
    ClickMenuWithMouse(frmMain->SavetoUN1);
    // Two boxes: the save dialog and the result.
    ASSERT_EQ(2u, user.Boxes().size()) << c.name;
    // Save to UN sets the dialog to the unit part filter and extension.
    EXPECT_EQ(3, user.Boxes()[0].file.filterIndex) << "Ranksmith Unit Parts (*.un)";
    EXPECT_EQ(".un", user.Boxes()[0].file.defaultExt);
    const auto after = bytes(file);
    if (c.written) {
      EXPECT_EQ("Save Succesful!", user.LastBox().text) << c.name;
      // A short target grows to 5704 bytes (100 becomes 5704), while a longer one keeps its own
      // size.
      ASSERT_EQ(std::max<std::size_t>(5704, c.content.size()), after.size()) << c.name;
      EXPECT_EQ(asVector(patternTables(44)), tablesAt(after, 10)) << c.name;
      // The first ten bytes, or fewer for a shorter file (2 for the two-byte one), stay as they
      // were.
      EXPECT_TRUE(std::equal(c.content.begin(),
                             c.content.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min<std::size_t>(10, c.content.size())),
                             after.begin()))
          << c.name;
    } else {
      EXPECT_EQ("Error", user.LastBox().caption) << c.name;
      EXPECT_EQ("There was an error saving to this UN file.  Save Unsuccsesful!",
                user.LastBox().text)
          << c.name;
      EXPECT_TRUE(c.content == after) << c.name << " changed";
    }
  }
  // The dialog goes back to its own filter for Open.
  user.ClearBoxes();
  // No to the save question, Cancel in the dialog, so only the dialog's settings are looked at.
  user.AnswerNo().AnswerCancel();
  ClickMenuWithMouse(frmMain->Open1);
  // Open restores filter 1 and its default extension after Save to UN changed them.
  EXPECT_EQ(1, user.LastBox().file.filterIndex);
  EXPECT_EQ("PUD", user.LastBox().file.defaultExt);
}

// A name typed without an extension becomes a unit part file of that name in Save as UN, and
// a unit-data file in Save as UDT.
TEST_F(StatwrightTest, SaveAsUnGivesATypedNameTheUnitPartExtension) {
  StartInGame();
  Open(put("u.udt", statwright::plainUdtBytes(patternTables(48))));
  // A name without extension is given ".un", neither ".udt" nor left bare.
  user.AnswerFile(path("units")).AnswerOk();
  ClickMenuWithMouse(frmMain->SaveasUN1);
  EXPECT_EQ("Save Succesful!", user.LastBox().text);
  EXPECT_FALSE(std::filesystem::exists(path("units.udt")));
  EXPECT_FALSE(std::filesystem::exists(path("units")));
  const auto part = bytes(path("units.un"));
  // 5704 = 10 leading bytes + 5694 table bytes.
  ASSERT_EQ(5704u, part.size());
  EXPECT_EQ("UDTA", std::string(part.begin(), part.begin() + 4));

  // Reopened, it gives the same tables.
  frmMain->UnitTables = {};
  user.AnswerNo().AnswerFile(path("units.un"));
  ClickMenuWithMouse(frmMain->Open1);
  EXPECT_EQ(asVector(patternTables(48)), asVector(frmMain->UnitTables));
  EXPECT_EQ(std::string(NoFile) + " - units.un - [UN]", frmMain->Caption());

  // Save as UDT gives the bare name ".udt"; No picks the plain form.
  user.AnswerFile(path("table")).AnswerNo().AnswerOk();
  ClickMenuWithMouse(frmMain->SaveasUDT1);
  EXPECT_EQ(asVector(patternTables(48)), bytes(path("table.udt")));

  // Typed into the name box of Qt's own dialog, then Enter.
  user.UseRealFileDialogs();
  user.AnswerFile(path("typed")).AnswerOk();
  ClickMenuWithMouse(frmMain->SaveasUN1);
  EXPECT_EQ("Save Succesful!", user.LastBox().text);
  EXPECT_EQ(part, bytes(path("typed.un")));
  EXPECT_FALSE(std::filesystem::exists(path("typed.udt")));
  EXPECT_FALSE(std::filesystem::exists(path("typed")));
}

// Each failing write shows its own error box and creates or changes nothing on disk.
TEST_F(StatwrightTest, FailedWritesShowTheirBoxAndLeaveTheDiskAsItWas) {
  StartInGame();
  std::filesystem::create_directories(path("sub"));
  const std::string udt = put("sub/u.udt", statwright::plainUdtBytes(patternTables(1)));
  Open(udt);
  // The folder "gone" does not exist, so no file can be created there.
  const std::string gone = path("gone") + "/x.un";
  user.AnswerFile(gone).AnswerOk();
  user.ClickMenu(frmMain->SaveasUN1);
  EXPECT_EQ("Error", user.LastBox().caption);
  EXPECT_EQ("There was an error creating the file " + gone + "!  Save Unsuccesful!",
            user.LastBox().text);
  user.AnswerFile(gone).AnswerOk();
  user.ClickMenu(frmMain->SavetoUN1);
  EXPECT_EQ("There was an error saving to this UN file.  Save Unsuccsesful!", user.LastBox().text);
  EXPECT_FALSE(std::filesystem::exists(gone));

  user.AnswerFile(path("gone") + "/y.udt").AnswerOk();
  user.ClickMenu(frmMain->SaveasUDT1);
  EXPECT_EQ("Error Creating File!  Save Unsuccesful.", user.LastBox().text);
  // The held file's folder is removed, so Save cannot reopen the file.
  std::filesystem::remove_all(path("sub"));
  // No to the format question, then OK to the error box.
  user.AnswerNo().AnswerOk();
  user.ClickMenu(frmMain->Save2);
  EXPECT_EQ("An error occurred while updating this UDT File's UDTA!", user.LastBox().text);
  // The failed Save leaves the handle at -1.
  EXPECT_EQ(-1, frmMain->OpenFile);
}

// A scenario that can still be read but no longer be written (read-only, in a read-only folder;
// root held to file modes too): each command that writes the tables into it reads it, fails to
// write and shows its error box, and the file stays as it was.
TEST_F(StatwrightTest, AScenarioSaveWhoseWriteFailsAfterTheReadShowsItsErrorBox) {
  StartInGame();
  std::filesystem::create_directories(path("locked"));
  const std::string map = writePud("locked/map.pud", PudLayout::EraOnly);
  Open(map);
  ASSERT_EQ(1, frmMain->FileKind);
  frmMain->UnitTables = patternTables(90);
  // The file is made read-only only after the Open has read it.
  fixtures::makeReadOnly(map);
  const auto before = bytes(map);
  // Scoped to the rest of the test, so the checks below hold even when run as root.
  fixtures::FileModesBindRoot asAnyUser;

  user.AnswerOk();
  ClickMenuWithMouse(frmMain->Save2);
  EXPECT_EQ("An error occurred while writing data to this PUD!", user.LastBox().text);

  // Yes to the save question, OK to the error, Cancel in the dialog; the error box is the second
  // last, before the dialog.
  user.AnswerYes().AnswerOk().AnswerCancel();
  ClickMenuWithMouse(frmMain->Open1);
  ASSERT_GE(user.Boxes().size(), 3u);
  EXPECT_EQ("Error saving file!", user.Boxes()[user.Boxes().size() - 2].text);

  if (::geteuid() == 0) { // as another user the open for writing is refused first, silently
    user.AnswerFile(map).AnswerOk();
    ClickMenuWithMouse(frmMain->SavetoPUD1);
    EXPECT_EQ("An error occured while updating this PUD's UDTA!", user.LastBox().text);
    EXPECT_EQ(BoxIcon::Warning, user.LastBox().icon);
  }
  EXPECT_EQ(before, bytes(map));
}

// A game folder whose name is not valid UTF-8, from a working folder that holds a map.pud of its
// own: the dialogs cannot show the game folder and say so. Open, offered the folder alone, takes
// the typed name in the folder shown; Save to PUD, offered the game folder with the name opened
// last, writes the game folder's map on Enter and leaves the working folder's as it was. Through
// Qt's own dialogs and the mouse.
TEST_F(StatwrightTest, AGameFolderThatCannotBeShownKeepsTheOfferedFile) {
  // The game folder setting names a folder whose name is not valid UTF-8.
  storeSetting("War2Dir", gameFolder("game\xE9"));
  const std::string gameMap = writePud("game\xE9/map.pud", PudLayout::EraOnly, 1);
  std::filesystem::create_directories(path("work"));
  const std::string workMap = writePud("work/map.pud", PudLayout::EraOnly, 2);
  const auto workBytes = bytes(workMap);
  // The working folder changes for the rest of the test, so a bare typed name resolves there.
  fixtures::ScopedWorkingFolder inWork(path("work"));
  Start();
  user.UseRealFileDialogs();

  // The bare name is taken in the folder the dialog shows, so the working folder's map is loaded.
  user.AnswerFile("map.pud");
  ClickMenuWithMouse(frmMain->Open1);
  EXPECT_NE(std::string::npos, user.LastBox().text.find("cannot be shown")) << user.LastBox().text;
  EXPECT_EQ(workMap, frmMain->LoadedFileName);
  EXPECT_EQ(tablesAt(workBytes, 130), asVector(frmMain->UnitTables));

  // Accepts the name the dialog offers, which points into the game folder.
  user.AnswerOfferedFile().AnswerOk();
  ClickMenuWithMouse(frmMain->SavetoPUD1);
  EXPECT_EQ("Succesfully updated map.pud's UDTA", user.LastBox().text);
  EXPECT_NE(std::string::npos, user.Boxes()[user.Boxes().size() - 2].text.find("cannot be shown"));
  // The game map now holds the tables loaded from the working folder's map.
  EXPECT_EQ(tablesAt(workBytes, 130), tablesAt(bytes(gameMap), 130));
  EXPECT_EQ(workBytes, bytes(workMap));
}

// A target that is there but no regular file the user may write cannot be created: the
// command's creation box comes at once, before any question.
TEST_F(StatwrightTest, ATargetThatCannotBeCreatedIsRefusedBeforeAnyQuestion) {
  StartInGame();
  Open(writePud("a.pud", PudLayout::EraOnly));
  const std::string fifo = path("pipe.udt");
  // A FIFO exists under the target name but is not a regular file.
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const struct {
    TMenuItem *item;
    std::string text;
  } cases[] = {
      {frmMain->SaveasUDT1, "Error Creating File!  Save Unsuccesful."},
      {frmMain->SaveasUN1, "There was an error creating the file " + fifo + "!  Save Unsuccesful!"},
  };
  for (const auto &c : cases) {
    user.ClearBoxes();
    user.AnswerFile(fifo).AnswerOk();
    user.ClickMenu(c.item);
    // Only the dialog and the creation error: no format question comes before the refusal.
    ASSERT_EQ(2u, user.Boxes().size()) << c.text;
    EXPECT_EQ("Error", user.LastBox().caption);
    EXPECT_EQ(c.text, user.LastBox().text);
  }
}

} // namespace
