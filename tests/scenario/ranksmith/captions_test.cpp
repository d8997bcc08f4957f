// The main window's menu, controls and their captions, as the user sees them.
#include "tests/scenario/ranksmith/ranksmith_fixture.h"

#include <tuple>
#include <vector>

using namespace vcl;

namespace {

class CaptionsTest : public RanksmithTest {};

// One row per menu item in the order collect visits them; the shortcut is held as its display
// text.
struct MenuLine {
  std::string path; // captions of the parent items, joined by " > "
  std::string name;
  std::string caption;
  std::string shortCut;
  bool enabled;
};

// Walks depth first and pushes each item before its children. Paths keep the '&' marks of the
// captions, so PUD1 under Open under File gets "&File > &Open", and top-level items get an empty
// path.
void collect(TMenuItem *item, const std::string &path, std::vector<MenuLine> &out) {
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem *m = item->Items(i);
    out.push_back({path, m->Name(), m->Caption(), ShortCutToText(m->ShortCut()), m->Enabled()});
    collect(m, path.empty() ? m->Caption() : path + " > " + m->Caption(), out);
  }
}

TEST_F(CaptionsTest, MainMenuItemsInOrder) {
  fixtures::PudRecipe ownData; // the check marks show the words of the map loaded
  ownData.unitUseDefaults = 0;
  ownData.upgradeUseDefaults = 0;
  Twar2form *f = startWith(ownData);
  std::vector<MenuLine> lines;
  // Starts at the menu root with an empty path, so the top-level menus come out with path "".
  collect(&f->MainMenu1->Items(), "", lines);

  const std::string open = "&File > &Open", save = "&File > &Save";
  const std::vector<MenuLine> expected{
      {"", "File1", "&File", "", true},
      {"&File", "Open1", "&Open", "", true},
      {open, "PUD1", "&PUD", "Ctrl+O", true},
      {open, "Unit1", "&Unit file", "Ctrl+L", true},
      {open, "N2", "-", "", true},
      {open, "Unitpart2", "U&nit part", "Ctrl+I", true},
      {open, "Upgradepart2", "Up&grade part", "Ctrl+A", true},
      {open, "Playerpart1", "Pla&yer part", "Ctrl+Y", true},
      {open, "Allowpart1", "&Allow part", "Ctrl+T", true},
      {"&File", "Save1", "&Save", "", true},
      {save, "PUD2", "&PUD", "Ctrl+S", true},
      {save, "Unitfile1", "&Unit file", "Ctrl+U", true},
      {save, "N3", "-", "", true},
      {save, "Unitpart1", "U&nit part", "Ctrl+N", true},
      {save, "Upgradepart1", "Up&grade part", "Ctrl+G", true},
      {save, "Playerpart2", "Pla&yer part", "Ctrl+W", true},
      {save, "Allowpart2", "&Allow part", "Ctrl+R", true},
      {"&File", "N1", "-", "", true},
      {"&File", "Exit1", "E&xit", "", true},
      {"", "Edit1", "&Edit", "", true},
      {"&Edit", "Store1", "&Store", "Ctrl+Ins", true},
      {"&Edit", "Paste1", "&Paste", "Shift+Ins", true},
      {"&Edit", "Restoreunit1", "&Restore unit", "Del", false},
      {"", "Options1", "&Options", "", true},
      {"&Options", "Makemapav133map1", "Make map a v&1.33 map", "Shift+F1", true},
      {"&Options", "Makemapastandardmap1", "Make map a &standard map", "Shift+F2", true},
      {"&Options", "N4", "-", "", true},
      {"&Options", "Restoredefaulunit1", "Restore default &data", "Shift+F5", true},
      {"&Options", "R1", "Restore default &unit", "Shift+F6", true},
      {"&Options", "Restoredefaultupgrade1", "Restore default up&grade", "Shift+F7", true},
      {"&Options", "Restoredefaultrestrictions1", "Restore default restrictions", "Shift+F8", true},
      {"&Options", "N5", "-", "", true},
      {"&Options", "Usedefaultdata", "Map use maindat.war data", "Shift+F9", true},
      {"&Options", "Defaultupgrade", "Map use maindata.war upgrade", "Shift+F10", true},
      {"", "Windows1", "&Windows", "", true},
      {"&Windows", "Mapinfo1", "Map &info", "F5", true},
      {"&Windows", "EditPlayer1", "Edit &players", "F6", true},
      {"&Windows", "EditUpgrade1", "&Upgrade properties", "F7", true},
      {"&Windows", "Allowedproperties1", "&Spells properties", "F8", true},
      {"&Windows", "Allowedunits1", "&Allowed units", "F9", true},
      {"&Windows", "Buildingsallowed1", "Allo&wed buildings", "F10", true},
      {"", "Help1", "&Help", "", true},
      {"&Help", "Help2", "&Help", "F1", false},
      {"&Help", "About1", "&About", "F2", true},
      {"&Help", "Whatisnew1", "&What is new", "F3", true},
  };
  // Asserting the sizes first keeps the index loop inside both vectors.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Names the item in any failure below, since all rows share one loop.
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(lines[i].path, expected[i].path);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_EQ(lines[i].caption, expected[i].caption);
    EXPECT_EQ(lines[i].shortCut, expected[i].shortCut);
    EXPECT_EQ(lines[i].enabled, expected[i].enabled);
  }
  // These are the Shift+F9 and Shift+F10 items, both left unticked because the recipe clears the
  // two use-defaults words.
  EXPECT_FALSE(f->Usedefaultdata->Checked());
  EXPECT_FALSE(f->Defaultupgrade->Checked());
}

// The label beside an edit box: the label of the same parent on the edit's row.
std::string labelOf(TControl *edit) {
  // Returns the first label, in the parent's control order, whose Top lies strictly within 8
  // pixels of the edit's Top and whose Left is smaller than the edit's. For an edit at Top 40, a
  // label at Top 33 to 47 matches; with no match the result is empty.
  TWinControl *parent = edit->Parent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl *c = parent->Controls(i);
    if (dynamic_cast<TLabel *>(c) && c->Top() > edit->Top() - 8 && c->Top() < edit->Top() + 8 &&
        c->Left() < edit->Left())
      return c->Caption();
  }
  return {};
}

// The label right above a control of the same parent.
std::string labelAbove(TControl *control) {
  // A label matches only at the same Left and with a Top strictly above the control but less than
  // 24 pixels higher. For a control at Top 100, that is Top 77 to 99.
  TWinControl *parent = control->Parent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl *c = parent->Controls(i);
    if (dynamic_cast<TLabel *>(c) && c->Left() == control->Left() && c->Top() < control->Top() &&
        c->Top() > control->Top() - 24)
      return c->Caption();
  }
  return {};
}

TEST_F(CaptionsTest, UnitEditorLabelsAndGroupHeadings) {
  Twar2form *f = startWith({});
  struct Row {
    TEdit *edit;
    const char *label; // nullptr: under a heading only
    const char *group;
  };
  const std::vector<Row> rows{
      {f->e_hp, "Hit point", "General"},
      {f->e_bd, "Basic Damage", "General"},
      {f->e_pd, "Piercing Damage", "General"},
      {f->e_armor, "Armor", "General"},
      {f->e_range, "Range", "General"},
      {f->e_sight, "Sight", "General"},
      {f->e_ctime, "Time", "Costs"},
      {f->e_cgold, "Gold", "Costs"},
      {f->e_cwood, "Lumber", "Costs"},
      {f->e_coil, "Oil", "Costs"},
      {f->e_pts, "Score value", "Others"},
      {f->e_decay, "Life time", "Others"},
      {f->e_react, "React range", "Others"},
      {f->e_frame, "Overlap frame", "Others"},
      {f->e_prio, "Priority", "Computer"},
      {f->e_annoy, "Annoy factor", "Computer"},
      {f->e_CPUreact, "React range", "Computer"},
      {f->e_sizex, nullptr, "Tile sizing"},
      {f->e_sizey, nullptr, "Tile sizing"},
      {f->e_boxx, nullptr, "Box sizing"},
      {f->e_boxy, nullptr, "Box sizing"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.edit->Name());
    // Each edit's direct parent must be a group box, and that box's caption is the heading
    // checked.
    auto *group = dynamic_cast<TGroupBox *>(r.edit->Parent());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Caption(), r.group);
    // The sizing edits have no label of their own on their row, so only their heading is checked.
    if (r.label) {
      EXPECT_EQ(labelOf(r.edit), r.label);
    }
  }

  const std::vector<std::pair<TCheckBox *, const char *>> properties{
      {f->f1_magic, "Magic bar"},       {f->f1_weapon, "Weapon upgrade"},
      {f->f1_armor, "Armor upgrade"},   {f->f1_land, "Target land"},
      {f->f1_air, "Target air"},        {f->f1_sea, "Target sea"},
      {f->f1_multi, "Multi-selectable"}};
  for (std::size_t i = 0; i < properties.size(); ++i) {
    auto [box, caption] = properties[i];
    SCOPED_TRACE(box->Name());
    EXPECT_EQ(box->Caption(), caption);
    EXPECT_EQ(box->Parent()->Caption(), "Properties");
    // Each box must lie lower than the one before it, so the on-screen order follows the list
    // order.
    if (i > 0) {
      EXPECT_GT(box->Top(), properties[i - 1].first->Top());
    }
  }
}

TEST_F(CaptionsTest, DropDownListsButtonsAndWindow) {
  Twar2form *f = startWith({});
  for (auto [list, caption, count] :
       {std::tuple{f->missilelist, "Missile type", 30}, std::tuple{f->typelist, "Unit type", 3},
        std::tuple{f->actionlist, "Right button Action", 6}}) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(labelAbove(list), caption);
    // The counts pin each list's length, for example 30 missile types, so the index checks below
    // stay in range.
    EXPECT_EQ(list->Items().Count(), count);
  }
  EXPECT_EQ(f->typelist->Items()[2], "Sea");
  EXPECT_EQ(f->actionlist->Items()[3], "haul oil");
  EXPECT_EQ(f->missilelist->Items()[21], "*catapult bolt");

  const std::vector<std::pair<TButton *, const char *>> buttons{
      {f->Button1, "Map info"},           {f->Button2, "Player properties"},
      {f->Button3, "Upgrade properties"}, {f->Button4, "Spell properties"},
      {f->Button5, "Units properties"},   {f->Button6, "Buildings properties"}};
  for (auto [button, caption] : buttons) {
    EXPECT_EQ(button->Caption(), caption);
    // Left greater than the panel's Left + Width - 1 means each button starts at or right of the
    // panel's right edge.
    EXPECT_GT(button->Left(), f->Panel1->Left() + f->Panel1->Width() - 1) << caption;
  }
  // Window size and font are pinned as the user sees them.
  EXPECT_EQ(f->Width(), 806);
  EXPECT_EQ(f->Height(), 580);
  EXPECT_EQ(f->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(f->Font().Size(), 8);
  EXPECT_EQ(f->ListBox1->Items().Count(), 110);
  EXPECT_EQ(f->SavePUD->Title, "Save PUD");
  EXPECT_EQ(f->SavePUD->Filter, "PUD files (*.PUD)|*.PUD");
  // The save dialog has no default extension while the open dialog has "*.PUD"; both values are
  // checked as they stand.
  EXPECT_EQ(f->SavePUD->DefaultExt, "");
  EXPECT_EQ(f->OpenPUD->DefaultExt, "*.PUD");
}

} // namespace
