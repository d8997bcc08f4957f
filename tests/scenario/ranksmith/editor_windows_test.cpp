// The main window with its editor windows: opening them, and commands run while one is open.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include "scenario/part_files.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

using namespace vcl;
using Bytes = std::vector<std::uint8_t>;

namespace {

class EditorWindowsTest : public RanksmithTest {};

TEST_F(EditorWindowsTest, WindowCommandsOpenTheirWindowAndItsCloseEnablesTheItemAgain) {
  Twar2form *f = startProgram();
  struct Case {
    Word key;
    TForm *form;
    TMenuItem *item;
  } cases[] = {{VK_F5, infoform, f->Mapinfo1},        {VK_F6, playerform, f->EditPlayer1},
               {VK_F7, upgradeform, f->EditUpgrade1}, {VK_F8, ranksmith::AllowForm, nullptr},
               {VK_F9, ranksmith::RestForm, nullptr}, {VK_F10, ranksmith::Buildform, nullptr}};
  for (const auto &c : cases) {
    user.PressKey(f, c.key);
    EXPECT_TRUE(c.form->Visible()) << c.form->Name();
    if (c.item) {
      EXPECT_FALSE(c.item->Enabled()) << c.form->Name();
    }
    user.PressKey(c.form, VK_ESCAPE);
    EXPECT_FALSE(c.form->Visible()) << c.form->Name();
    if (c.item) {
      EXPECT_TRUE(c.item->Enabled()) << c.form->Name();
    }
  }
}

// A function key as the keyboard delivers it: to the focused control of the active window.
void pressInActiveWindow(Qt::Key key) {
  TForm *form = Application->ActiveForm();
  ASSERT_NE(form, nullptr);
  TControl *focused = form->ActiveControl();
  QTest::keyClick(focused ? focused->Widget() : form->Widget(), key);
}

// Player Properties opens with the focus on player 1's race list, where a wheel would change the
// race: the list shows that it has the focus until Tab moves it on.
TEST_F(EditorWindowsTest, PlayerPropertiesShowsTheFocusOnPlayer1sRaceList) {
  Twar2form *f = startProgram();
  Application->Activation().FollowWindowSystem(true); // Qt's window activation drives the forms
  ASSERT_TRUE(QTest::qWaitForWindowActive(f->Widget()));
  pressInActiveWindow(Qt::Key_F6);
  ASSERT_TRUE(QTest::qWaitForWindowActive(playerform->Widget()));
  TComboBox *race = playerform->p_race[0];
  ASSERT_EQ(QApplication::focusWidget(), race->Widget());
  const QImage focused = race->Widget()->grab().toImage();
  pressInActiveWindow(Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), race->Widget());
  EXPECT_NE(race->Widget()->grab().toImage(), focused);
  Application->Activation().FollowWindowSystem(false);
}

// What a window manager does when the window with the focus is hidden: it activates the main
// window, before it gets to any window shown since.
class FocusToMainWindow : public QObject {
public:
  explicit FocusToMainWindow(QWidget *main) : main_(main) { qApp->installEventFilter(this); }
  bool eventFilter(QObject *obj, QEvent *ev) override {
    auto *w = qobject_cast<QWidget *>(obj);
    if (ev->type() == QEvent::Hide && w && w->isWindow() && w->windowHandle() &&
        w->windowHandle() == QGuiApplication::focusWindow())
      main_->windowHandle()->requestActivate();
    return false;
  }

private:
  QWidget *main_;
};

// Under a window manager, a command run from an editor window closes that window, and the window
// manager then activates the main window; the window the command opened stays open and active.
// Qt's window activation drives the forms here, as in the program.
TEST_F(EditorWindowsTest, TheWindowACommandOpensStaysWhenTheMainWindowIsActivatedAfter) {
  Twar2form *f = startProgram();
  QCoreApplication::processEvents(); // the main window's own activation
  Application->Activation().FollowWindowSystem(true);
  const FocusToMainWindow windowManager(f->Widget());
  const struct {
    Qt::Key first;
    TForm *firstForm;
    Qt::Key then;
    TForm *opened;
  } cases[] = {{Qt::Key_F8, AllowForm, Qt::Key_F9, RestForm},
               {Qt::Key_F8, AllowForm, Qt::Key_F5, infoform},
               {Qt::Key_F8, AllowForm, Qt::Key_F6, playerform},
               {Qt::Key_F8, AllowForm, Qt::Key_F7, upgradeform},
               {Qt::Key_F7, upgradeform, Qt::Key_F6, playerform},
               {Qt::Key_F5, infoform, Qt::Key_F10, Buildform},
               {Qt::Key_F9, RestForm, Qt::Key_F8, AllowForm}};
  for (const auto &c : cases) {
    pressInActiveWindow(c.first);
    QCoreApplication::processEvents();
    ASSERT_EQ(Application->ActiveForm(), c.firstForm) << c.firstForm->Name();
    pressInActiveWindow(c.then);
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.firstForm->Visible()) << c.firstForm->Name();
    EXPECT_TRUE(c.opened->Visible()) << c.firstForm->Name() << " to " << c.opened->Name();
    EXPECT_EQ(Application->ActiveForm(), c.opened) << c.opened->Name();
    if (c.opened->Visible())
      pressInActiveWindow(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Application->ActiveForm(), f);
  }
  Application->Activation().FollowWindowSystem(false);
}

TEST_F(EditorWindowsTest, ACommandRunFromAnOpenWindowStoresItsEditFirst) {
  Twar2form *f = startProgram();
  user.Click(f->Button2);
  ASSERT_TRUE(playerform->Visible());
  playerform->p_gold[2]->SetText({});
  user.Type(playerform->p_gold[2], "4321");

  const std::string target = path("saved.pud");
  user.AnswerFile(target);
  user.PressKey(playerform, 'S', ssCtrl);
  EXPECT_FALSE(playerform->Visible());
  auto saved = war2::readPud(bytes(target), {}).PudImage;
  EXPECT_EQ(saved.StartGold(2), 4321);
  EXPECT_TRUE(f->EditPlayer1->Enabled());
}

TEST_F(EditorWindowsTest, AWindowDoesNotWriteStaleValuesOverWhatACommandLoaded) {
  Twar2form *f = startProgram();
  war2::TPudImage part = war2::RanksmithState.PudImage;
  part.SetStartGold(2, 1111);
  const std::string file = path("players.pl");
  war2::savePartFile(part, war2::PartKind::PlayerPart, file);

  user.PressKey(f, VK_F6);
  playerform->p_gold[2]->SetText({});
  user.Type(playerform->p_gold[2], "4321");
  user.AnswerFile(file);
  user.PressKey(playerform, 'Y', ssCtrl); // open a player part
  EXPECT_FALSE(playerform->Visible());
  EXPECT_EQ(war2::RanksmithState.PudImage.StartGold(2), 1111);
  user.Activate(f);
  user.PressKey(f, VK_F6);
  EXPECT_EQ(playerform->p_gold[2]->Text(), "1111");
  user.PressKey(playerform, VK_ESCAPE);
  EXPECT_EQ(war2::RanksmithState.PudImage.StartGold(2), 1111);
}

// A map that lets the game use its own unit and upgrade data, with all-zero tables as many real
// maps of that kind carry. Saving it after any edit must not turn it into a map of zero-stat
// units: only the Options command says that its own tables apply.
TEST_F(EditorWindowsTest, ADefaultDataMapKeepsItsWordsWhateverIsEdited) {
  const fixtures::PudRecipe recipe = fixtures::defaultDataRecipe();
  const Bytes file = fixtures::buildPud(recipe);
  const std::size_t udta = fixtures::udtaHeaderOffset(recipe.layout) + 8;
  const std::size_t ugrd = udta + recipe.udtaLength + 8;

  struct Case {
    const char *name;
    std::function<void(Twar2form *)> edit;
    bool tablesEdited = false; // the save says that the edits have no effect
  } cases[] = {
      {"player 1 gold",
       [this](Twar2form *f) {
         user.PressKey(f, VK_F6);
         playerform->p_gold[0]->SetText({});
         user.Type(playerform->p_gold[0], "5000");
         user.PressKey(playerform, VK_ESCAPE);
       }},
      {"unit-part dialog cancelled",
       [this](Twar2form *f) {
         user.AnswerCancel();
         user.PressKey(f, 'I', ssCtrl);
       }},
      {"unit file saved",
       [this](Twar2form *f) {
         user.AnswerFile(path("units.unt"));
         user.PressKey(f, 'U', ssCtrl);
       }},
      {"hit points of unit 0", [this](Twar2form *f) { user.Retype(f->e_hp, "60"); }, true},
      {"unit part taken in",
       [this](Twar2form *f) {
         war2::savePartFile(war2::RanksmithState.PudImage, war2::PartKind::UnitPart,
                            path("same.un"));
         user.AnswerFile(path("same.un"));
         user.PressKey(f, 'I', ssCtrl);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    war2::RanksmithState = {};
    Twar2form *f = start({put("zero.pud", file)});
    EXPECT_TRUE(f->Usedefaultdata->Checked());
    EXPECT_TRUE(f->Defaultupgrade->Checked());
    Application->CreateForm(playerform);
    c.edit(f);
    user.ClearBoxes();
    user.AnswerFile(path("saved.pud"));
    if (c.tablesEdited)
      user.AnswerOk();
    user.PressKey(f, 'S', ssCtrl);
    EXPECT_EQ(user.BoxesOf(vcl::testing::RecordKind::MessageBox).size(), c.tablesEdited ? 1u : 0u);
    const Bytes saved = bytes(path("saved.pud"));
    ASSERT_EQ(saved.size(), file.size());
    EXPECT_EQ(le::u16(saved, udta), 1);
    EXPECT_EQ(le::u16(saved, ugrd), 1);
    EXPECT_TRUE(f->Usedefaultdata->Checked());
    for (const char *name : {"saved.pud", "units.unt", "same.un"})
      std::filesystem::remove(path(name));
    f->Close();
  }
}

} // namespace
