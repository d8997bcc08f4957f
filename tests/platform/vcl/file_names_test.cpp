// File names cross the layer in the file system's encoding; game text in Latin-1.
#include <filesystem>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "platform/vcl/testing/scripted_user.h"
#include "tests/fixtures/test_folder.h"

using namespace vcl;

namespace {

// What the real file dialog showed before the user picked a name in it.
struct SeenDialog {
  QString title;
  QStringList filters;
  bool answered = false;
};

// Answers the next real file dialog as a user does: types the name into it
// and presses the accept button.
void PickInRealDialog(const QString &name, SeenDialog &seen, int tries = 200) {
  QTimer::singleShot(tries == 200 ? 0 : 10, [name, &seen, tries] {
    auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dlg) { // not shown yet
      if (tries > 0)
        PickInRealDialog(name, seen, tries - 1);
      return;
    }
    seen.title = dlg->windowTitle();
    seen.filters = dlg->nameFilters();
    seen.answered = true;
    dlg->selectFile(name);
    static_cast<QDialog *>(dlg)->accept(); // the accept button
  });
}

class FileNamesTest : public vcl::testing::FormTest, protected fixtures::TestFolder {
protected:
  FileNamesTest() {
    Application->CreateForm(form);
    form->Show();
  }
  // Runs a real dialog (not the script) answered with name.
  bool ExecuteReal(TOpenDialog &dialog, const char *name, SeenDialog &seen) {
    Application->SetDialogHost(nullptr);
    PickInRealDialog(QString::fromUtf8(name), seen);
    const bool ok = dialog.Execute();
    Application->SetDialogHost(&user);
    return ok;
  }
  TForm *form = nullptr;
};

TEST_F(FileNamesTest, ARealOpenDialogGivesTheChosenFileByteForByte) {
  const std::string existing = put("Kämpfer.pud", "scenario");
  TOpenDialog open(form, "OpenDialog1");
  open.Title = "Open Scenario";
  open.Filter = "PUD files (*.PUD)|*.PUD|All files|*";
  open.FilterIndex = 2;
  open.InitialDir = dir().string();
  open.Options = ofFileMustExist;
  SeenDialog seen;
  ASSERT_TRUE(ExecuteReal(open, "Kämpfer.pud", seen));
  ASSERT_TRUE(seen.answered);
  EXPECT_EQ(open.FileName, existing);
  EXPECT_EQ(content(open.FileName), "scenario");
  EXPECT_EQ(seen.title, "Open Scenario");
  EXPECT_EQ(seen.filters, (QStringList{"PUD files (*.PUD)", "All files (*)"}));
}

TEST_F(FileNamesTest, NamesOutsideLatin1SaveAsDifferentFiles) {
  TSaveDialog save(form, "SaveDialog1");
  save.DefaultExt = "pud";
  save.InitialDir = dir().string();
  for (const char *name : {"Кошка", "Собака"}) {
    SeenDialog seen;
    ASSERT_TRUE(ExecuteReal(save, name, seen)) << name;
    std::ofstream(save.FileName) << name;
    EXPECT_EQ(save.FileName, path(std::string(name) + ".pud"));
  }
  EXPECT_EQ(content(path("Кошка.pud")), "Кошка");
  EXPECT_EQ(content(path("Собака.pud")), "Собака");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir()), {}), 2);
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
