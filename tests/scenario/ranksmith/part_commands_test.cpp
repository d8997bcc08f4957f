// The part-file and default-data commands of the main window.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include "common/le_bytes.h"
#include "scenario/part_files.h"

using namespace vcl;
using vcl::testing::RecordKind;

namespace {
using Bytes = std::vector<std::uint8_t>;
// Copies a section's data out of the current image, so that it can be compared after later
// commands replace the image.
Bytes section(war2::PudSection s) {
  auto b = war2::RanksmithState.PudImage.sectionData(s);
  return Bytes(b.begin(), b.end());
}
} // namespace

class PartCommandsTest : public RanksmithTest {};

TEST_F(PartCommandsTest, LoadingAUnitOrUpgradePartShowsUnitTypeZero) {
  fixtures::PudRecipe other;
  // Both parts are saved from a scenario with another seed and 777 hit points for unit 0, so
  // loading them shows data that differs from the started scenario.
  other.seed = 9;
  other.units = {{war2::UnitField::HitPoints, 0, 777}};
  war2::TPudImage source = war2::readPud(fixtures::buildPud(other), {}).PudImage;
  const std::string unitPart = path("part.un");
  const std::string upgradePart = path("part.up");
  war2::savePartFile(source, war2::PartKind::UnitPart, unitPart);
  war2::savePartFile(source, war2::PartKind::UpgradePart, upgradePart);

  struct Case {
    char key;
    std::string file;
  } cases[] = {{'I', unitPart}, {'A', upgradePart}};
  Twar2form *f = startWith({});
  for (const auto &c : cases) {
    // Each round first picks unit type 60, where actionlist is disabled, so the load has to switch
    // the view back to unit type 0 and re-enable it.
    pick(60);
    ASSERT_FALSE(f->actionlist->Enabled());
    user.AnswerFile(c.file);
    user.PressKey(f, c.key, ssCtrl);
    EXPECT_EQ(war2::RanksmithState.UnitPos, 1) << c.file;
    EXPECT_EQ(f->ListBox1->ItemIndex(), 0);
    EXPECT_EQ(f->UnitName->Caption(), "footman");
    EXPECT_TRUE(f->actionlist->Enabled());
    EXPECT_EQ(f->e_hp->Text(), std::to_string(stored(war2::UnitField::HitPoints, 0)));
  }
  // After both loads, unit 0 holds the unit part's 777 and UGRD equals the source's section.
  EXPECT_EQ(stored(war2::UnitField::HitPoints, 0), 777u);
  EXPECT_EQ(section(war2::PudSection::UGRD),
            Bytes(source.sectionData(war2::PudSection::UGRD).begin(),
                  source.sectionData(war2::PudSection::UGRD).end()));
}

TEST_F(PartCommandsTest, SavingAUnitPartStoresTheShownUnitAndAsksBeforeOverwriting) {
  Twar2form *f = startWith({});
  user.Retype(f->e_hp, "321");
  // The save dialog offers unit00.un. The written part has an 8-byte header before the unit data,
  // so hit points sit at 8 + 1678.
  user.AnswerFile(path("unit00.un"));
  user.PressKey(f, 'N', ssCtrl);
  EXPECT_EQ(user.LastBox().kind, RecordKind::SaveDialog);
  EXPECT_EQ(user.LastBox().file.fileName, "unit00.un");
  const Bytes written = bytes(path("unit00.un"));
  ASSERT_EQ(written.size(), war2::UnitPartFileSize);
  EXPECT_EQ(le::u16(written, 8 + 1678), 321);

  // A second save to the same file, answered with Cancel on the overwrite question, leaves the
  // first save's bytes in place.
  user.Retype(f->e_hp, "123");
  user.AnswerFile(path("unit00.un")).AnswerCancel();
  user.PressKey(f, 'N', ssCtrl);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Question);
  EXPECT_EQ(bytes(path("unit00.un")), written);
}

// Each part dialog offering a file in a folder whose name is not valid UTF-8 (the name chosen
// last there), from a working folder that holds a file of the same name: Enter on what it offers
// writes the offered file, whole, and the working folder's file stays. Through the script, then
// through Qt's own dialog.
TEST_F(PartCommandsTest, SavingAPartInAFolderWhoseNameIsNotValidUtf8WritesThatFile) {
  std::filesystem::create_directories(path("dir\xE9"));
  std::filesystem::create_directories(path("work"));
  Twar2form *f = startWith({});
  fixtures::ScopedWorkingFolder inWork(path("work"));
  // Each case pairs a save dialog and its menu item with the name to offer and the size of the
  // whole part that must be written.
  const struct {
    TSaveDialog *dialog;
    TMenuItem *item;
    std::string name;
    std::size_t size;
  } cases[] = {{f->SaveUNT, f->Unitfile1, "unit00.unt", 6478},
               {f->SaveUnitPart, f->Unitpart1, "unit00.un", 5958},
               {f->SaveUpgradePart, f->Upgradepart1, "unit00.up", 790},
               {f->saveplayerpart, f->Playerpart2, "players.pl", 192},
               {f->SaveAllow, f->Allowpart2, "unit00.alo", 392}};
  // UseRealFileDialogs is called once and serves all five real cases, so the scripted round has to
  // come first.
  for (const bool real : {false, true}) {
    if (real)
      user.UseRealFileDialogs();
    for (const auto &c : cases) {
      const std::string name = (real ? "real-" : "") + c.name;
      SCOPED_TRACE(name);
      const std::string offered = path("dir\xE9/" + name);
      // A file with the same name in the working folder; afterwards it must still hold "other".
      const std::string other = put("work/" + name, "other");
      // Sets the name the dialog offers, inside the non-UTF-8 folder.
      c.dialog->FileName = offered;
      user.AnswerOfferedFile();
      user.ClickMenu(c.item);
      EXPECT_EQ(bytes(offered).size(), c.size);
      EXPECT_EQ(content(other), "other");
    }
  }
}

TEST_F(PartCommandsTest, ARefusedPartFileIsReportedAndChangesNothing) {
  Twar2form *f = startWith({});
  // A zero-filled file of unit-part size, headed UGRD with length 5950. It ends in an error box,
  // and the image stays byte for byte as it was.
  Bytes bad(war2::UnitPartFileSize, 0);
  le::setText(bad, 0, 4, "UGRD");
  le::setU32(bad, 4, 5950);
  const std::string file = put("bad.un", bad);
  const Bytes before(war2::RanksmithState.PudImage.bytes().begin(),
                     war2::RanksmithState.PudImage.bytes().end());
  user.AnswerFile(file).AnswerOk();
  user.PressKey(f, 'I', ssCtrl);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Error);
  EXPECT_EQ(Bytes(war2::RanksmithState.PudImage.bytes().begin(),
                  war2::RanksmithState.PudImage.bytes().end()),
            before);
}

TEST_F(PartCommandsTest, DefaultDataComesFromTheFileBesideTheProgram) {
  // The data file is looked up beside the path given as the program name, so both paths lie in the
  // test folder.
  const std::string exe = path("Ranksmith");
  const std::string data = path("Ranksmith.DAT");
  vcl::Application->SetCommandLine({exe, writePud("start.pud", {})});
  vcl::Application->SetTitle("Ranksmith-Win");
  vcl::Application->CreateForm(war2form);
  war2form->Show();

  // No file yet: a plain box naming it, and nothing changes.
  const Bytes units = section(war2::PudSection::UDTA);
  // Shift+F6 without the file: the message runs the text and the path together with no separator.
  user.AnswerOk();
  user.PressKey(war2form, VK_F6, ssShift);
  EXPECT_EQ(user.LastBox().text, std::string("Error opening default data file.") + data);
  EXPECT_EQ(user.LastBox().icon, BoxIcon::None);
  EXPECT_EQ(section(war2::PudSection::UDTA), units);

  // 6478 bytes of pattern data: units occupy bytes 0 to 5695, and upgrades run from 5696 to the
  // end.
  Bytes dat(6478);
  for (std::size_t i = 0; i < dat.size(); ++i)
    dat[i] = fixtures::patternByte(i, 42);
  put("Ranksmith.DAT", dat);
  const Bytes upgrades = section(war2::PudSection::UGRD);
  user.PressKey(war2form, VK_F6, ssShift); // Restore default unit
  EXPECT_EQ(section(war2::PudSection::UGRD), upgrades);
  const Bytes restored = section(war2::PudSection::UDTA);
  // The first two bytes of each section are left out of the comparison, so unit data is compared
  // from file byte 2 to 5695.
  EXPECT_TRUE(std::equal(dat.begin() + 2, dat.begin() + 5696, restored.begin() + 2));
  EXPECT_EQ(war2form->e_hp->Text(), std::to_string(le::u16(dat, 1678)));

  // Shift+F7 loads only the upgrades, from byte 5696 on, and leaves the units restored above.
  user.PressKey(war2form, VK_F7, ssShift); // Restore default upgrade
  EXPECT_EQ(section(war2::PudSection::UDTA), restored);
  EXPECT_TRUE(
      std::equal(dat.begin() + 5696 + 2, dat.end(), section(war2::PudSection::UGRD).begin() + 2));
}

TEST_F(PartCommandsTest, AnAllowFileOfAnotherSizeChangesNothingButShowsTheUnitAgain) {
  Twar2form *f = startWith({});
  // 393 bytes, one more than the 392 of an allow part, so nothing is loaded. The unit is still
  // shown again, replacing the typed 999 with the stored value.
  const std::string file = put("odd.alo", std::string(393, 'x'));
  const Bytes before(war2::RanksmithState.PudImage.bytes().begin(),
                     war2::RanksmithState.PudImage.bytes().end());
  user.Retype(f->e_hp, "999");
  user.AnswerFile(file);
  user.PressKey(f, 'T', ssCtrl);
  EXPECT_EQ(Bytes(war2::RanksmithState.PudImage.bytes().begin(),
                  war2::RanksmithState.PudImage.bytes().end()),
            before);
  EXPECT_EQ(f->e_hp->Text(), std::to_string(stored(war2::UnitField::HitPoints, 0)));
}
