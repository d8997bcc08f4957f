// Maps that let the game use its own unit and upgrade data (use-default word 1 over all-zero
// tables, as a third of real maps carry them) stay playable on every path of the main window.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include "common/le_bytes.h"
#include "scenario/part_files.h"
#include "tests/fixtures/game_tables.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace vcl;
using fixtures::PudLayout;
using vcl::testing::RecordKind;
using war2::UnitField;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t HitPoints = 1678; // in the unit data, unit type 0; 2 bytes per type
constexpr std::size_t Missile = 4428;   // in the unit data, unit type 0; 1 byte per type

constexpr const char *EditsIgnoredUnits = "Your edits to the unit data have no effect in the game "
                                          "while this map uses the game's own unit data.";
constexpr const char *EditsIgnoredUpgrades =
    "Your edits to the upgrade data have no effect in the game while this map uses the game's "
    "own upgrade data.";
constexpr const char *EditsIgnoredBoth =
    "Your edits to the unit and upgrade data have no effect in the game while this map uses the "
    "game's own unit and upgrade data.";
constexpr const char *UnitQuestion =
    "This map holds no full unit data of its own. If it stops using the game's unit data, every "
    "unit type that has not been edited will have zeros in the game: no hit points, damage, "
    "sight or cost.\r\rStop using the game's unit data?";
constexpr const char *UpgradeQuestion =
    "This map holds no full upgrade data of its own. If it stops using the game's upgrade data, "
    "every upgrade that has not been edited will have zeros in the game: no research time or "
    "cost.\r\rStop using the game's upgrade data?";

// A map of the recipe's layout with full tables shaped like a real map's, at the most zero
// bytes real full tables hold (50.2% of the unit bytes, 57.1% of the upgrade bytes).
Bytes fullTablesMap(const fixtures::PudRecipe &recipe) {
  return fixtures::buildPudWithTables(recipe, fixtures::gameLikeUnitTables(91, 2861),
                                      fixtures::gameLikeUpgradeTables(445));
}

struct Words {
  std::uint16_t unit, upgrade;
  bool operator==(const Words &) const = default;
};
void PrintTo(const Words &w, std::ostream *os) {
  *os << "unit " << w.unit << ", upgrade " << w.upgrade;
}

class DefaultDataMapsTest : public RanksmithTest {
protected:
  // Saves the scenario with Ctrl+S as a new file and reads it back.
  Bytes save(Twar2form *f) {
    user.AnswerFile(path("saved.pud"));
    return saveAnswered(f);
  }
  // The same with the answers already queued.
  Bytes saveAnswered(Twar2form *f) {
    const std::string out = path("saved.pud");
    std::filesystem::remove(out);
    user.PressKey(f, 'S', ssCtrl);
    return bytes(out);
  }
  // The words of a scenario written from a map of the recipe's layout.
  static Words wordsOf(const Bytes &file, const fixtures::PudRecipe &recipe) {
    const std::size_t udta = unitData(recipe);
    return {le::u16(file, udta), le::u16(file, udta + recipe.udtaLength + 8)};
  }
  static std::size_t unitData(const fixtures::PudRecipe &recipe) {
    return fixtures::udtaHeaderOffset(recipe.layout) + 8;
  }
  // Hit points typed over the shown unit's: a backspace for each digit, then the number.
  void typeHitPoints(Twar2form *f, const std::string &text) {
    user.Type(f->e_hp, std::string(f->e_hp->Text().size(), '\b') + text);
  }
  // A map whose tables hold data under both words 1; unit type 0 holds missile 40, which its
  // list cannot show, and values the other controls show as they are.
  static fixtures::PudRecipe tablesWithAnUnshownMissile() {
    fixtures::PudRecipe recipe;
    recipe.units = {{UnitField::HasMagic, 0, 1},          {UnitField::Selectable, 0, 0},
                    {UnitField::WeaponsUpgradable, 0, 1}, {UnitField::ArmorUpgradable, 0, 0},
                    {UnitField::Missile, 0, 40},          {UnitField::UnitType, 0, 1},
                    {UnitField::RightButtonAction, 0, 2}};
    return recipe;
  }
  // Upgrade 0's gold typed in the upgrade window (F7), which Esc closes and so stores.
  void typeUpgradeGold(Twar2form *f, const std::string &text) {
    user.PressKey(f, VK_F7);
    user.Retype(upgradeform->u_cgold, text);
    user.PressKey(upgradeform, VK_ESCAPE);
  }
  // The main window with the program's other windows, on a scenario from the command line.
  Twar2form *startOn(const Bytes &file) {
    Twar2form *f = start({put("map.pud", file)});
    createRanksmithWindows();
    return f;
  }
  static Words checkMarks(Twar2form *f) {
    return {static_cast<std::uint16_t>(f->Usedefaultdata->Checked()),
            static_cast<std::uint16_t>(f->Defaultupgrade->Checked())};
  }
};

// A field edit, and a paste from the unit clipboard, in default-data sections keep their words
// on the save, in both UDTA sizes; the first save says once that the edits have no effect. A
// map whose unit tables are full has the unit word cleared by the same edit, and keeps the word
// of its zero upgrade tables; nothing is said.
TEST_F(DefaultDataMapsTest, AFieldEditOrAPasteKeepsTheWords) {
  fixtures::PudRecipe mixed;
  mixed.zeroUpgradeTables = true;
  const auto defaultData = [](PudLayout layout, std::uint32_t length) {
    return fixtures::defaultDataRecipe(layout, length);
  };
  const struct {
    const char *name;
    fixtures::PudRecipe recipe;
    Bytes file;
    Words expected;
  } cases[] = {{"default data, 5696",
                defaultData(PudLayout::EraOnly, 5696),
                fixtures::buildPud(defaultData(PudLayout::EraOnly, 5696)),
                {1, 1}},
               {"default data, 5950",
                defaultData(PudLayout::EraThenErax, 5950),
                fixtures::buildPud(defaultData(PudLayout::EraThenErax, 5950)),
                {1, 1}},
               {"full unit tables",
                mixed,
                fixtures::buildPudWithTables(mixed, fixtures::gameLikeUnitTables(91, 2861), {}),
                {0, 1}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    war2::RanksmithState = {};
    user.ClearBoxes();
    Twar2form *f = start({put("map.pud", c.file)});
    typeHitPoints(f, "60");
    pick(5);
    if (c.expected.unit == 1)
      user.AnswerFile(path("saved.pud")).AnswerOk();
    Bytes saved = c.expected.unit == 1 ? saveAnswered(f) : save(f);
    EXPECT_EQ(wordsOf(saved, c.recipe), c.expected);
    EXPECT_EQ(le::u16(saved, unitData(c.recipe) + HitPoints), 60u);
    EXPECT_EQ(checkMarks(f), c.expected);

    pick(0);
    user.PressKey(f, VK_INSERT, ssCtrl);
    pick(7);
    user.PressKey(f, VK_INSERT, ssShift);
    saved = save(f);
    EXPECT_EQ(wordsOf(saved, c.recipe), c.expected);
    EXPECT_EQ(le::u16(saved, unitData(c.recipe) + HitPoints + 2 * 7), 60u);
    const auto boxes = user.BoxesOf(RecordKind::MessageBox);
    ASSERT_EQ(boxes.size(), c.expected.unit == 1 ? 1u : 0u) << "once per run";
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].text, EditsIgnoredUnits);
      EXPECT_EQ(boxes[0].icon, BoxIcon::Information);
    }
    f->Close();
  }
}

// The shown unit holds a value its controls cannot show. Storing it untouched, at a save or
// when another unit type is picked, normalises the value as before but is no change: the words
// stay, on a default-data map and on one with tables.
TEST_F(DefaultDataMapsTest, AStoreThatOnlyNormalisesKeepsTheWords) {
  fixtures::PudRecipe zero = fixtures::defaultDataRecipe();
  zero.units = {{UnitField::Missile, 0, 40}};
  const fixtures::PudRecipe tables = tablesWithAnUnshownMissile();
  for (const fixtures::PudRecipe &recipe : {zero, tables}) {
    SCOPED_TRACE(&recipe == &zero ? "default data" : "tables");
    for (bool pickAnother : {false, true}) {
      war2::RanksmithState = {};
      Twar2form *f = startWith(recipe, "map.pud");
      if (pickAnother)
        pick(3);
      const Bytes saved = save(f);
      EXPECT_EQ(wordsOf(saved, recipe), (Words{1, 1}));
      EXPECT_EQ(saved[unitData(recipe) + Missile], 255u) << "the controls' value is stored";
      EXPECT_EQ(checkMarks(f), (Words{1, 1}));
      f->Close();
    }
  }
}

// Only the user says that the map's own tables apply: a restore from a default-data file whose
// tables hold data (its own words 1 do not count), or unticking the Options item. A restore
// from all-zero tables keeps the words. The check marks follow at once, the save writes the same.
TEST_F(DefaultDataMapsTest, ARestoreOfTablesWithDataOrTheMenuClearsTheWords) {
  const fixtures::PudRecipe recipe = fixtures::defaultDataRecipe();
  const struct {
    const char *name;
    Bytes dat; // Ranksmith.DAT beside the program; empty: none, Shift+F9 instead
    Words expected;
  } cases[] = {{"restore from zero tables", Bytes(6478, 0), {1, 1}},
               {"restore from tables with data", fixtures::buildDefaultData(4), {0, 0}},
               {"unit item unticked", {}, {0, 1}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    war2::RanksmithState = {};
    Application->SetCommandLine({path("Ranksmith"), writePud("map.pud", recipe)});
    Application->SetTitle("Ranksmith-Win");
    Application->CreateForm(war2form);
    Twar2form *f = war2form;
    f->Show();
    ASSERT_EQ(checkMarks(f), (Words{1, 1}));
    if (c.dat.empty()) {
      user.AnswerYes();
      user.PressKey(f, VK_F9, ssShift);
    } else {
      put("Ranksmith.DAT", c.dat);
      user.PressKey(f, VK_F5, ssShift);
    }
    EXPECT_EQ(checkMarks(f), c.expected);
    const Bytes saved = save(f);
    EXPECT_EQ(wordsOf(saved, recipe), c.expected);
    EXPECT_EQ(checkMarks(f), c.expected);
    f->Close();
  }
}

// The same through Qt's own events: a mouse click on another unit type in the list stores the
// shown one, and Ctrl+S in an edit box saves through Qt's own dialog, the name typed there.
TEST_F(DefaultDataMapsTest, QtEventsOfAPickAndASaveKeepTheWordsOverANormalisedValue) {
  const fixtures::PudRecipe recipe = tablesWithAnUnshownMissile();
  Twar2form *f = startWith(recipe, "map.pud");
  auto *list = qobject_cast<QListWidget *>(f->ListBox1->Widget());
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(3)).center());
  ASSERT_EQ(war2::RanksmithState.UnitPos, 4);
  const std::string out = path("saved.pud");
  user.UseRealFileDialogs();
  user.AnswerFile(out);
  QTest::keyClick(f->e_hp->Widget(), Qt::Key_S, Qt::ControlModifier);
  const Bytes saved = bytes(out);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(wordsOf(saved, recipe), (Words{1, 1}));
  EXPECT_EQ(saved[unitData(recipe) + Missile], 255u);
}

// The unit part, the upgrade part and the unit file of an unedited default-data map carry the
// words a scenario save writes.
TEST_F(DefaultDataMapsTest, PartsOfAnUneditedMapCarryItsWords) {
  Twar2form *f = startWith(fixtures::defaultDataRecipe(PudLayout::EraOnly, 5696), "map.pud");
  user.AnswerFile(path("map.un"));
  user.PressKey(f, 'N', ssCtrl);
  user.AnswerFile(path("map.up"));
  user.PressKey(f, 'G', ssCtrl);
  user.AnswerFile(path("map.unt"));
  user.PressKey(f, 'U', ssCtrl);
  EXPECT_EQ(le::u16(bytes(path("map.un")), 8), 1u);
  EXPECT_EQ(le::u16(bytes(path("map.up")), 8), 1u);
  const Bytes unitFile = bytes(path("map.unt"));
  EXPECT_EQ(le::u16(unitFile, 0), 1u);
  EXPECT_EQ(le::u16(unitFile, 5696), 1u);
  EXPECT_EQ(checkMarks(f), (Words{1, 1}));
}

// A part saved from a default-data map, unedited or after one edit, taken into a map of its own
// tables with both words 0: the sections it replaces take its word 1, the others keep 0.
TEST_F(DefaultDataMapsTest, APartOfADefaultDataMapGivesTheMapWordOne) {
  fixtures::PudRecipe own;
  own.unitUseDefaults = 0;
  own.upgradeUseDefaults = 0;
  const std::string target = writePud("own.pud", own);
  const struct {
    const char *name;
    char openKey;
    const char *file;
    Words expected;
  } parts[] = {{"unit part", 'I', "map.un", {1, 0}},
               {"upgrade part", 'A', "map.up", {0, 1}},
               {"unit file", 'L', "map.unt", {1, 1}}};
  for (bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "edited" : "unedited");
    war2::RanksmithState = {};
    Twar2form *f = startWith(fixtures::defaultDataRecipe(), "map.pud");
    if (edited)
      typeHitPoints(f, "60");
    for (const auto &[key, file] :
         {std::pair{'N', "map.un"}, std::pair{'G', "map.up"}, std::pair{'U', "map.unt"}}) {
      std::filesystem::remove(path(file));
      user.AnswerFile(path(file));
      user.PressKey(f, key, ssCtrl);
    }
    for (const auto &p : parts) {
      SCOPED_TRACE(p.name);
      user.AnswerFile(target);
      user.PressKey(f, 'O', ssCtrl);
      ASSERT_EQ(checkMarks(f), (Words{0, 0}));
      user.AnswerFile(path(p.file));
      user.PressKey(f, p.openKey, ssCtrl);
      EXPECT_EQ(checkMarks(f), p.expected);
      const Bytes saved = save(f);
      EXPECT_EQ(wordsOf(saved, own), p.expected);
      if (edited && p.expected.unit == 1) {
        EXPECT_EQ(le::u16(saved, unitData(own) + HitPoints), 60u);
      }
    }
    f->Close();
  }
}

// ---- What Ranksmith tells and asks ---------------------------------------------------------

// The first save after an edit of a default-data section says that the edit has no effect, and
// names the sections edited; later saves of the run say nothing, whatever they add.
TEST_F(DefaultDataMapsTest, TheFirstSaveOfIgnoredEditsSaysSoOnceNamingTheSections) {
  const struct {
    const char *name;
    bool unit, upgrade;
    const char *told;
  } cases[] = {{"unit", true, false, EditsIgnoredUnits},
               {"upgrade", false, true, EditsIgnoredUpgrades},
               {"both", true, true, EditsIgnoredBoth}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    war2::RanksmithState = {};
    user.ClearBoxes();
    Twar2form *f = startOn(fixtures::buildPud(fixtures::defaultDataRecipe()));
    if (c.unit)
      typeHitPoints(f, "60");
    if (c.upgrade)
      typeUpgradeGold(f, "250");
    user.AnswerFile(path("saved.pud")).AnswerOk();
    EXPECT_EQ(wordsOf(saveAnswered(f), fixtures::defaultDataRecipe()), (Words{1, 1}));
    ASSERT_EQ(user.BoxesOf(RecordKind::MessageBox).size(), 1u);
    EXPECT_EQ(user.LastBox().text, c.told);

    typeHitPoints(f, "70");
    typeUpgradeGold(f, "300");
    const Bytes saved = save(f);
    EXPECT_EQ(wordsOf(saved, fixtures::defaultDataRecipe()), (Words{1, 1}));
    EXPECT_EQ(user.BoxesOf(RecordKind::MessageBox).size(), 1u);
    f->Close();
  }
}

// Unticking an Options item over tables that are not full asks first, No by default; No leaves
// the map as it was, byte for byte. Over full tables the item clears its word without a question.
TEST_F(DefaultDataMapsTest, AnUntickOverTablesThatAreNotFullAsksFirst) {
  const fixtures::PudRecipe recipe = fixtures::defaultDataRecipe();
  fixtures::PudRecipe onceEdited = recipe;
  onceEdited.units = {{UnitField::HitPoints, 3, 300}};
  const struct {
    const char *name;
    Bytes file;
    bool asks;
  } maps[] = {{"all-zero tables", fixtures::buildPud(recipe), true},
              {"tables edited once", fixtures::buildPud(onceEdited), true},
              {"full tables", fullTablesMap(recipe), false}};
  const struct {
    Word key;
    const char *question;
    Words cleared;
  } items[] = {{VK_F9, UnitQuestion, {0, 1}}, {VK_F10, UpgradeQuestion, {1, 0}}};
  for (const auto &m : maps)
    for (const auto &item : items) {
      SCOPED_TRACE(::testing::Message() << m.name << ", " << item.question[30]);
      war2::RanksmithState = {};
      user.ClearBoxes();
      Twar2form *f = start({put("map.pud", m.file)});
      if (m.asks) {
        user.AnswerNo();
        user.PressKey(f, item.key, ssShift);
        ASSERT_EQ(user.Boxes().size(), 1u);
        EXPECT_EQ(user.LastBox().text, item.question);
        EXPECT_EQ(user.LastBox().icon, BoxIcon::Question);
        EXPECT_EQ(user.LastBox().buttons, (std::vector<BoxButton>{BoxButton::Yes, BoxButton::No}));
        EXPECT_EQ(user.LastBox().defaultButton, 1) << "No";
        EXPECT_EQ(checkMarks(f), (Words{1, 1}));
        EXPECT_EQ(save(f), m.file);
      } else {
        user.PressKey(f, item.key, ssShift);
        EXPECT_TRUE(user.Boxes().empty());
        EXPECT_EQ(checkMarks(f), item.cleared);
        EXPECT_EQ(wordsOf(save(f), recipe), item.cleared);
      }
      f->Close();
    }
}

// As a user meets it, through Qt's own events and box: Shift+F9 typed in an edit box, Enter on
// the question takes its default, No, and the save writes the map as it was. A second Shift+F9
// answered by a click on Yes clears the word; an edit stored afterwards by a click on another
// unit type does not set it back.
TEST_F(DefaultDataMapsTest, QtEventsOfTheUntickQuestion) {
  const fixtures::PudRecipe recipe = fixtures::defaultDataRecipe();
  const Bytes file = fixtures::buildPud(recipe);
  Twar2form *f = start({put("map.pud", file)});
  QWidget *hp = f->e_hp->Widget();
  Application->SetDialogHost(nullptr);
  QString shown;
  bool noIsDefault = false;
  vcl::testing::WhenModalShows([&](QWidget *modal) {
    auto *box = qobject_cast<QMessageBox *>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    noIsDefault = box->defaultButton() == qobject_cast<QPushButton *>(box->button(QMessageBox::No));
    QTest::keyClick(box, Qt::Key_Return);
  });
  QTest::keyClick(hp, Qt::Key_F9, Qt::ShiftModifier);
  Application->SetDialogHost(&user);
  EXPECT_TRUE(shown.startsWith("This map holds no full unit data of its own."))
      << shown.toStdString();
  EXPECT_TRUE(noIsDefault);
  EXPECT_TRUE(f->Usedefaultdata->Checked());
  EXPECT_EQ(save(f), file);

  Application->SetDialogHost(nullptr);
  vcl::testing::WhenModalShows([](QWidget *modal) {
    auto *box = qobject_cast<QMessageBox *>(modal);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(qobject_cast<QPushButton *>(box->button(QMessageBox::Yes)), Qt::LeftButton);
  });
  QTest::keyClick(hp, Qt::Key_F9, Qt::ShiftModifier);
  Application->SetDialogHost(&user);
  EXPECT_FALSE(f->Usedefaultdata->Checked());
  user.Retype(f->e_hp, "60");
  user.Select(f->ListBox1, 4);
  EXPECT_FALSE(f->Usedefaultdata->Checked());
  const Bytes saved = save(f);
  EXPECT_EQ(wordsOf(saved, recipe), (Words{0, 1}));
  EXPECT_EQ(le::u16(saved, unitData(recipe) + HitPoints), 60u);
  EXPECT_TRUE(user.BoxesOf(RecordKind::MessageBox).empty()) << "the map's own tables apply";
}

// On a map with word 1 over full tables, the check mark of a section goes off as soon as an
// edited field of it is stored: the unit's by a click on another unit type, the upgrade's by
// Esc in the upgrade window, all through Qt's events.
TEST_F(DefaultDataMapsTest, TheTicksGoOffWhenAnEditOfFullTablesIsStored) {
  Twar2form *f = startOn(fullTablesMap(fixtures::PudRecipe{}));
  ASSERT_EQ(checkMarks(f), (Words{1, 1}));
  user.Retype(f->e_hp, "60");
  user.Select(f->ListBox1, 2);
  EXPECT_EQ(checkMarks(f), (Words{0, 1}));
  QTest::keyClick(f->e_hp->Widget(), Qt::Key_F7);
  ASSERT_TRUE(upgradeform->Visible());
  user.Retype(upgradeform->u_cgold, "250");
  QTest::keyClick(upgradeform->u_cgold->Widget(), Qt::Key_Escape);
  ASSERT_FALSE(upgradeform->Visible());
  EXPECT_EQ(checkMarks(f), (Words{0, 0}));
}

// A paste changes the tables at once: the tick goes off with it, before any other store.
TEST_F(DefaultDataMapsTest, APasteOverFullTablesTakesTheTickOffAtOnce) {
  Twar2form *f = startOn(fullTablesMap(fixtures::PudRecipe{}));
  QTest::keyClick(f->e_hp->Widget(), Qt::Key_Insert, Qt::ControlModifier);
  user.Select(f->ListBox1, 4);
  ASSERT_EQ(checkMarks(f), (Words{1, 1}));
  QTest::keyClick(f->e_hp->Widget(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(checkMarks(f), (Words{0, 1}));
}

// A unit part saved from a default-data map after one edit, taken into a map whose own full
// tables apply (word 0), then one field edited: the map keeps the part's word 1.
TEST_F(DefaultDataMapsTest, AnEditedPartOfADefaultDataMapKeepsWordOneThroughAnEdit) {
  fixtures::PudRecipe own;
  own.unitUseDefaults = 0;
  const std::string target = put("own.pud", fullTablesMap(own));
  Twar2form *f = startWith(fixtures::defaultDataRecipe(), "map.pud");
  typeHitPoints(f, "60");
  user.AnswerFile(path("map.un"));
  user.PressKey(f, 'N', ssCtrl);
  user.AnswerFile(target);
  user.PressKey(f, 'O', ssCtrl);
  user.AnswerFile(path("map.un"));
  user.PressKey(f, 'I', ssCtrl);
  ASSERT_EQ(checkMarks(f), (Words{1, 1}));
  typeHitPoints(f, "70");
  pick(3);
  EXPECT_EQ(checkMarks(f), (Words{1, 1}));
  user.AnswerFile(path("saved.pud")).AnswerOk();
  const Bytes saved = saveAnswered(f);
  EXPECT_EQ(le::u16(saved, unitData(own)), 1u);
  EXPECT_EQ(le::u16(saved, unitData(own) + HitPoints), 70u);
  EXPECT_EQ(user.LastBox().text, EditsIgnoredUnits);
}

} // namespace
