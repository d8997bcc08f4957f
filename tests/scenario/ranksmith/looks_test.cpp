// Every window of the program as it shows: grabbed to a picture, with whole
// captions and edits that do not look disabled.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include <cstdlib>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>

using namespace vcl;

namespace {

class LooksTest : public RanksmithTest {};

TEST_F(LooksTest, EveryWindowShowsWholeCaptions) {
  startProgram();
  // WAR2_GRAB_DIR keeps the pictures for a look.
  const char *keep = std::getenv("WAR2_GRAB_DIR");
  for (TForm *form :
       {static_cast<TForm *>(war2form), static_cast<TForm *>(infoform),
        static_cast<TForm *>(playerform), static_cast<TForm *>(upgradeform),
        static_cast<TForm *>(ranksmith::AllowForm), static_cast<TForm *>(ranksmith::RestForm),
        static_cast<TForm *>(ranksmith::Buildform)}) {
    form->Show();
    const std::string png =
        (keep ? std::string(keep) : dir().string()) + "/ranksmith-" + form->Name() + ".png";
    EXPECT_TRUE(user.Grab(form, png)) << form->Name();
    EXPECT_EQ(user.ClippedCaptions(form), std::vector<std::string>{}) << form->Name();
  }
  // The allowance windows name the other race's units for the second player.
  for (ranksmith::TAllowanceForm *form :
       {static_cast<ranksmith::TAllowanceForm *>(ranksmith::RestForm),
        static_cast<ranksmith::TAllowanceForm *>(ranksmith::Buildform)}) {
    form->Show();
    user.Choose(form->PlayerList, 1);
    const std::string png = (keep ? std::string(keep) : dir().string()) + "/ranksmith-" +
                            form->Name() + "-second-race.png";
    EXPECT_TRUE(user.Grab(form, png)) << form->Name();
    EXPECT_EQ(user.ClippedCaptions(form), std::vector<std::string>{}) << form->Name();
  }
}

TEST_F(LooksTest, MenusShowLinesWithoutText) {
  Twar2form *f = startWith({});
  const char *keep = std::getenv("WAR2_GRAB_DIR");
  for (TMenuItem *line : {f->N1, f->N2, f->N3, f->N4})
    EXPECT_EQ(line->Action()->text(), QString()) << line->Name();
  for (TMenuItem *top : {f->File1, f->Edit1, f->Options1, f->Windows1, f->Help1}) {
    QMenu *menu = top->Action()->menu();
    ASSERT_NE(menu, nullptr) << top->Name();
    menu->resize(menu->sizeHint());
    const std::string png =
        (keep ? std::string(keep) : dir().string()) + "/ranksmith-menu-" + top->Name() + ".png";
    EXPECT_TRUE(menu->grab().save(QString::fromStdString(png))) << top->Name();
  }
}

TEST_F(LooksTest, ResourceBoxesOfThePlayerWindowKeepTheEditColour) {
  startWith({});
  Application->CreateForm(playerform);
  playerform->Show();
  const QColor field = QLineEdit().palette().color(QPalette::Base);
  for (TEdit *edit : {playerform->p_gold[0], playerform->p_wood[0], playerform->p_oil[0]}) {
    EXPECT_TRUE(edit->Enabled());
    EXPECT_EQ(edit->Widget()->palette().color(QPalette::Base), field) << edit->Name();
  }
}

// The lists the program disables are drawn paler than the same list enabled: the action list
// past unit type 57, and the second terrain list of a map whose only terrain section is ERAX
// (it shows its terrain) and of a standard map (it keeps the position the window last had).
TEST_F(LooksTest, DisabledListsLookDisabled) {
  fixtures::PudRecipe eraxOnly;
  eraxOnly.layout = fixtures::PudLayout::EraxForEra;
  fixtures::PudRecipe standard;
  standard.layout = fixtures::PudLayout::EraOnly;
  standard.udtaLength = 5696;
  const std::string standardFile = writePud("standard.pud", standard);
  Twar2form *f = startWith(eraxOnly);
  createRanksmithWindows();
  pick(60);
  const auto expectPale = [this](TComboBox *list) {
    ASSERT_FALSE(list->Enabled()) << list->Name();
    const int disabled = user.Ink(list);
    list->SetEnabled(true);
    EXPECT_GT(disabled, user.Ink(list) + 60) << list->Name();
    list->SetEnabled(false);
  };
  expectPale(f->actionlist);
  user.PressKey(f, VK_F5);
  EXPECT_EQ(infoform->TerrainXlist->Text(), "orc swamp");
  expectPale(infoform->TerrainXlist);
  user.PressKey(infoform, VK_ESCAPE);

  user.AnswerFile(standardFile);
  user.PressKey(f, 'O', ssCtrl);
  user.PressKey(f, VK_F5);
  EXPECT_EQ(infoform->maptype->Caption(), "Normal Map");
  expectPale(infoform->TerrainXlist);
}

} // namespace
