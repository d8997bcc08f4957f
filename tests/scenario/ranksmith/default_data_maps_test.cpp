// Maps that let the game use its own unit and upgrade data (use-default word 1 over all-zero
// tables, as a third of real maps carry them) stay playable on every path of the main window.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include "common/le_bytes.h"
#include "scenario/part_files.h"

#include <QListWidget>
#include <QTest>

using namespace vcl;
using fixtures::PudLayout;
using war2::UnitField;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t HitPoints = 1678; // in the unit data, unit type 0; 2 bytes per type
constexpr std::size_t Missile = 4428;   // in the unit data, unit type 0; 1 byte per type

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
    const std::string out = path("saved.pud");
    std::filesystem::remove(out);
    user.AnswerFile(out);
    user.PressKey(f, 'S', ssCtrl);
    return bytes(out);
  }
  // The words of a scenario written from a map of the recipe's layout.
  static Words wordsOf(const Bytes &file, const fixtures::PudRecipe &spec) {
    const std::size_t udta = unitData(spec);
    return {le::u16(file, udta), le::u16(file, udta + spec.udtaLength + 8)};
  }
  static std::size_t unitData(const fixtures::PudRecipe &spec) {
    return fixtures::udtaHeaderOffset(spec.layout) + 8;
  }
  // Hit points typed over the shown unit's: a backspace for each digit, then the number.
  void typeHitPoints(Twar2form *f, const std::string &text) {
    user.Type(f->e_hp, std::string(f->e_hp->Text().size(), '\b') + text);
  }
  // A map whose tables hold data under both words 1; unit type 0 holds missile 40, which its
  // list cannot show, and values the other controls show as they are.
  static fixtures::PudRecipe tablesWithAnUnshownMissile() {
    fixtures::PudRecipe spec;
    spec.units = {{UnitField::HasMagic, 0, 1},          {UnitField::Selectable, 0, 0},
                  {UnitField::WeaponsUpgradable, 0, 1}, {UnitField::ArmorUpgradable, 0, 0},
                  {UnitField::Missile, 0, 40},          {UnitField::UnitType, 0, 1},
                  {UnitField::RightButtonAction, 0, 2}};
    return spec;
  }
  static Words checkMarks(Twar2form *f) {
    return {static_cast<std::uint16_t>(f->Usedefaultdata->Checked()),
            static_cast<std::uint16_t>(f->Defaultupgrade->Checked())};
  }
};

// A field edit, and a paste from the unit clipboard, in default-data sections keep their words
// on the save, in both UDTA sizes. A map whose unit tables hold data has the unit word cleared
// by the same edit, and keeps the word of its zero upgrade tables.
TEST_F(DefaultDataMapsTest, AFieldEditOrAPasteKeepsTheWords) {
  fixtures::PudRecipe mixed;
  mixed.zeroUpgradeTables = true;
  const struct {
    const char *name;
    fixtures::PudRecipe spec;
    Words expected;
  } cases[] = {
      {"default data, 5696", fixtures::defaultDataRecipe(PudLayout::EraOnly, 5696), {1, 1}},
      {"default data, 5950", fixtures::defaultDataRecipe(PudLayout::EraThenErax, 5950), {1, 1}},
      {"unit tables with data", mixed, {0, 1}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    war2::RanksmithState = {};
    Twar2form *f = startWith(c.spec, "map.pud");
    typeHitPoints(f, "60");
    pick(5);
    Bytes saved = save(f);
    EXPECT_EQ(wordsOf(saved, c.spec), c.expected);
    EXPECT_EQ(le::u16(saved, unitData(c.spec) + HitPoints), 60u);
    EXPECT_EQ(checkMarks(f), c.expected);

    pick(0);
    user.PressKey(f, VK_INSERT, ssCtrl);
    pick(7);
    user.PressKey(f, VK_INSERT, ssShift);
    saved = save(f);
    EXPECT_EQ(wordsOf(saved, c.spec), c.expected);
    EXPECT_EQ(le::u16(saved, unitData(c.spec) + HitPoints + 2 * 7), 60u);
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
  for (const fixtures::PudRecipe &spec : {zero, tables}) {
    SCOPED_TRACE(&spec == &zero ? "default data" : "tables");
    for (bool pickAnother : {false, true}) {
      war2::RanksmithState = {};
      Twar2form *f = startWith(spec, "map.pud");
      if (pickAnother)
        pick(3);
      const Bytes saved = save(f);
      EXPECT_EQ(wordsOf(saved, spec), (Words{1, 1}));
      EXPECT_EQ(saved[unitData(spec) + Missile], 255u) << "the controls' value is stored";
      EXPECT_EQ(checkMarks(f), (Words{1, 1}));
      f->Close();
    }
  }
}

// Only the user says that the map's own tables apply: a restore from a default-data file whose
// tables hold data (its own words 1 do not count), or unticking the Options item. A restore
// from all-zero tables keeps the words. The check marks follow at once, the save writes the same.
TEST_F(DefaultDataMapsTest, ARestoreOfTablesWithDataOrTheMenuClearsTheWords) {
  const fixtures::PudRecipe spec = fixtures::defaultDataRecipe();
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
    Application->SetCommandLine({path("Ranksmith"), writePud("map.pud", spec)});
    Application->SetTitle("Ranksmith-Win");
    Application->CreateForm(war2form);
    Twar2form *f = war2form;
    f->Show();
    ASSERT_EQ(checkMarks(f), (Words{1, 1}));
    if (c.dat.empty()) {
      user.PressKey(f, VK_F9, ssShift);
    } else {
      put("Ranksmith.DAT", c.dat);
      user.PressKey(f, VK_F5, ssShift);
    }
    EXPECT_EQ(checkMarks(f), c.expected);
    const Bytes saved = save(f);
    EXPECT_EQ(wordsOf(saved, spec), c.expected);
    EXPECT_EQ(checkMarks(f), c.expected);
    f->Close();
  }
}

// The same through Qt's own events: a mouse click on another unit type in the list stores the
// shown one, and Ctrl+S in an edit box saves through Qt's own dialog, the name typed there.
TEST_F(DefaultDataMapsTest, QtEventsOfAPickAndASaveKeepTheWordsOverANormalisedValue) {
  const fixtures::PudRecipe spec = tablesWithAnUnshownMissile();
  Twar2form *f = startWith(spec, "map.pud");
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
  EXPECT_EQ(wordsOf(saved, spec), (Words{1, 1}));
  EXPECT_EQ(saved[unitData(spec) + Missile], 255u);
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

} // namespace
