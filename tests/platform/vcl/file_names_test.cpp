// File names cross the layer in the file system's encoding; game text in Latin-1.
#include <filesystem>
#include <fstream>

#include <QString>
#include <QWidget>

#include "platform/vcl/testing/scripted_user.h"
#include "tests/fixtures/test_folder.h"

using namespace vcl;

namespace {

class FileNamesTest : public vcl::testing::FormTest, protected fixtures::TestFolder {
protected:
  FileNamesTest() {
    Application->CreateForm(form);
    form->Show();
  }
  TForm *form = nullptr;

  // A save dialog, or an open dialog for existing files, offering what the case offers and
  // answered with its typed name (nothing typed: Enter on what is offered). Returns the file
  // chosen, empty on Cancel; `chosen` is what the test expects.
  struct Offer {
    bool save;
    std::string initialDir, fileName, typed, chosen;
  };
  std::string Answer(const Offer &c) {
    TSaveDialog save(form, "SaveDialog1");
    TOpenDialog open(form, "OpenDialog1");
    TOpenDialog &dialog = c.save ? save : open;
    dialog.InitialDir = c.initialDir;
    dialog.FileName = c.fileName;
    dialog.Options = c.save ? ofHideReadOnly : ofFileMustExist;
    user.AnswerFile(c.typed);
    return dialog.Execute() ? dialog.FileName : std::string();
  }
};

TEST_F(FileNamesTest, ARealOpenDialogGivesTheChosenFileByteForByte) {
  const std::string existing = put("Kämpfer.pud", "scenario");
  TOpenDialog open(form, "OpenDialog1");
  open.Title = "Open Scenario";
  open.Filter = "PUD files (*.PUD)|*.PUD|All files|*";
  open.FilterIndex = 2;
  open.InitialDir = dir().string();
  open.Options = ofFileMustExist;
  user.UseRealFileDialogs();
  user.AnswerFile("Kämpfer.pud");
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, existing);
  EXPECT_EQ(content(open.FileName), "scenario");
  EXPECT_EQ(user.LastBox().shownTitle, "Open Scenario");
  EXPECT_EQ(user.LastBox().shownFilters,
            (std::vector<std::string>{"PUD files (*.PUD)", "All files (*)"}));
}

TEST_F(FileNamesTest, NamesOutsideLatin1SaveAsDifferentFiles) {
  TSaveDialog save(form, "SaveDialog1");
  save.DefaultExt = "pud";
  save.InitialDir = dir().string();
  user.UseRealFileDialogs();
  for (const char *name : {"Кошка", "Собака"}) {
    user.AnswerFile(name);
    ASSERT_TRUE(save.Execute()) << name;
    std::ofstream(save.FileName) << name;
    EXPECT_EQ(save.FileName, path(std::string(name) + ".pud"));
  }
  EXPECT_EQ(content(path("Кошка.pud")), "Кошка");
  EXPECT_EQ(content(path("Собака.pud")), "Собака");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir()), {}), 2);
}

// Names unpacked from old archives may hold bytes that are not valid in the file system's
// encoding (here Latin-1 0xE9): they cannot show whole in a dialog, but a name that the user
// accepts as offered comes back as the same bytes, from a real dialog driven through its name
// box and from the script alike. A name typed over it is the typed one.
TEST_F(FileNamesTest, OfferedNamesThatAreNotValidUtf8ComeBackAsTheSameBytes) {
  const std::string cafe = put("caf\xE9.pud", "cafe");
  const Offer cases[] = {{true, "", cafe, "", cafe},
                         {false, "", cafe, "", cafe},
                         {true, dir().string(), "caf\xE9.pud", "", cafe},
                         {true, "", cafe, "plain.pud", path("plain.pud")}};
  for (const bool real : {false, true}) {
    if (real)
      user.UseRealFileDialogs();
    for (const auto &c : cases)
      EXPECT_EQ(Answer(c), c.chosen) << (real ? "real dialog " : "script ") << c.fileName;
  }
}

// A folder whose name is not valid UTF-8 cannot be shown: the dialog shows the working folder in
// its place and says so. The offered name, accepted as it stands there, still names the file in
// the offered folder, whatever the working folder holds under that name; a name typed over it,
// or into a dialog that offers the folder alone, is taken where the dialog shows. An open dialog
// for existing files takes the file shown where the offered one does not exist.
TEST_F(FileNamesTest, AnOfferedFolderThatCannotBeShownKeepsTheOfferedFile) {
  namespace fs = std::filesystem;
  const fs::path offered = dir() / "dir\xE9", work = dir() / "work";
  fs::create_directories(offered);
  fs::create_directories(work);
  const std::string map = put("dir\xE9/map.pud", "offered");
  const std::string only = put("dir\xE9/only.pud", "only there");
  put("work/map.pud", "other");
  const std::string shown = put("work/shown.pud", "shown");
  fixtures::ScopedWorkingFolder inWork(work);
  const std::pair<const char *, Offer> cases[] = {
      {"saved as offered", {true, "", map, "", map}},
      {"opened as offered", {false, "", map, "", map}},
      {"opened as offered, missing from the folder shown", {false, "", only, "", only}},
      {"a name typed over it", {true, "", map, "typed.pud", (work / "typed.pud").string()}},
      {"the folder alone", {true, offered.string(), "", "new.pud", (work / "new.pud").string()}},
      {"a missing file to open", {false, offered.string(), "shown.pud", "", shown}}};
  for (const bool real : {false, true}) {
    if (real)
      user.UseRealFileDialogs();
    for (const auto &[what, c] : cases) {
      SCOPED_TRACE(std::string(real ? "real dialog: " : "script: ") + what);
      EXPECT_EQ(Answer(c), c.chosen);
      EXPECT_NE(user.LastBox().text.find("cannot be shown"), std::string::npos)
          << user.LastBox().text;
    }
  }
  EXPECT_EQ(content(map), "offered");
  EXPECT_EQ(content((work / "map.pud").string()), "other");
}

TEST_F(FileNamesTest, TheScriptAnswersThroughTheSameConversion) {
  const std::string existing = put("hü.pud", "x");
  TOpenDialog open(form, "OpenDialog1");
  open.Options = ofFileMustExist;
  user.AnswerFile(existing);
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, existing);
}

TEST_F(FileNamesTest, TitlesShowFileNamesAsTheSystemDoesAndGameTextAsLatin1) {
  const std::string utf8Name = "Ranksmith - /home/hü/Kämpfer.pud";
  const std::string gameText = "K\xE4mpfer";
  const std::pair<std::string, QString> cases[] = {{utf8Name, QString::fromUtf8(utf8Name)},
                                                   {gameText, QString::fromLatin1(gameText)},
                                                   {"plain", "plain"}};
  for (const auto &[caption, shown] : cases) {
    form->SetCaption(caption);
    EXPECT_EQ(form->Widget()->windowTitle(), shown);
    EXPECT_EQ(form->Caption(), caption);
  }
}

TEST_F(FileNamesTest, BitmapsLoadAndSaveUnderTheirOwnNames) {
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  const std::string file = path("Größe.bmp");
  bitmap.SaveToFile(file);
  EXPECT_TRUE(std::filesystem::exists(file));
  TBitmap loaded;
  loaded.LoadFromFile(file);
  EXPECT_EQ(loaded.Width(), 3);
}

} // namespace
