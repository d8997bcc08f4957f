// The unit list and the field editor of the main window: their controls, showing and storing
// the unit type shown, the Edit commands and the use-default items of the Options menu.
#include "scenario/ranksmith.h"

#include "platform/vcl/control_builders.h"
#include "scenario/number_entry.h"
#include "scenario/unit_words.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace vcl;
using war2::Bitno;
using war2::RanksmithState;
using war2::SetBit;
using war2::SetBit32;
using war2::UnitField;
using war2::UnSetBit;
using war2::UnSetBit32;

namespace ranksmith {

namespace {

// Asked before an Options item clears a use-default word over tables that are not full.
constexpr const char *UnitUntickQuestion =
    "This map holds no full unit data of its own. If it stops using the game's unit data, every "
    "unit type that has not been edited will have zeros in the game: no hit points, damage, "
    "sight or cost.\r\rStop using the game's unit data?";
constexpr const char *UpgradeUntickQuestion =
    "This map holds no full upgrade data of its own. If it stops using the game's upgrade data, "
    "every upgrade that has not been edited will have zeros in the game: no research time or "
    "cost.\r\rStop using the game's upgrade data?";

// Told once per run when edits are saved into sections whose set word the game keeps using.
std::string editsIgnoredText(bool unit, bool upgrade) {
  // For example, unit true and upgrade false gives "unit data" in both places; TellEditsIgnored
  // never calls this with both false.
  const std::string data = unit && upgrade ? "unit and upgrade data"
                           : unit          ? "unit data"
                                           : "upgrade data";
  return "Your edits to the " + data +
         " have no effect in the game while this map uses the game's own " + data + ".";
}

// Only positions up to this one carry a right-button action: PutData clears the list's selection
// beyond it, and StoreControls leaves the stored action of later positions untouched.
constexpr std::uint16_t LastActionPos = war2::RightButtonUnitCount; // positions 1..58

// One entry per numeric edit box. The member pointer lets the same table drive both showing
// (PutData) and storing (StoreControls), with min..max as the range handed to ChooseNum.
struct NumberBox {
  TEdit *Twar2form::*edit;
  UnitField field;
  int min, max;
};

// Built once, on first call, as a function-local static; for example, sight is bounded 1..9 and
// hit points 0..32000.
const std::array<NumberBox, 18> &numberBoxes() {
  static const std::array<NumberBox, 18> boxes{{
      {&Twar2form::e_hp, UnitField::HitPoints, 0, 32000},
      {&Twar2form::e_bd, UnitField::BasicDamage, 0, 255},
      {&Twar2form::e_pd, UnitField::PiercingDamage, 0, 255},
      {&Twar2form::e_armor, UnitField::Armor, 0, 255},
      {&Twar2form::e_range, UnitField::AttackRange, 0, 255},
      {&Twar2form::e_sight, UnitField::SightRange, 1, 9},
      {&Twar2form::e_ctime, UnitField::BuildTime, 1, 255},
      {&Twar2form::e_pts, UnitField::ScoreValue, 0, 32000},
      {&Twar2form::e_decay, UnitField::DecayRate, 0, 255},
      {&Twar2form::e_react, UnitField::HumanReactRange, 1, 128},
      {&Twar2form::e_frame, UnitField::OverlapFrame, 0, 255},
      {&Twar2form::e_prio, UnitField::Priority, 0, 255},
      {&Twar2form::e_annoy, UnitField::AnnoyFactor, 0, 255},
      {&Twar2form::e_CPUreact, UnitField::ComputerReactRange, 0, 128},
      {&Twar2form::e_sizex, UnitField::TileSizeWidth, 0, 128},
      {&Twar2form::e_sizey, UnitField::TileSizeHeight, 0, 128},
      {&Twar2form::e_boxx, UnitField::BoxSizeWidth, 0, 255},
      {&Twar2form::e_boxy, UnitField::BoxSizeHeight, 0, 255},
  }};
  return boxes;
}

struct CostBox {
  TEdit *Twar2form::*edit;
  UnitField field;
};
// Costs are shown ten times their stored byte: a stored 60 shows as "600".
constexpr std::array<CostBox, 3> CostBoxes{{{&Twar2form::e_cgold, UnitField::GoldCost},
                                            {&Twar2form::e_cwood, UnitField::LumberCost},
                                            {&Twar2form::e_coil, UnitField::OilCost}}};

struct ByteBox {
  TCheckBox *Twar2form::*box;
  UnitField field;
};
// These fields hold 0 or 1; a box is ticked only for exactly 1, and storing writes 1 or 0.
constexpr std::array<ByteBox, 4> ByteBoxes{{{&Twar2form::f1_magic, UnitField::HasMagic},
                                            {&Twar2form::f1_weapon, UnitField::WeaponsUpgradable},
                                            {&Twar2form::f1_armor, UnitField::ArmorUpgradable},
                                            {&Twar2form::f1_multi, UnitField::Selectable}}};

struct TargetBox {
  TCheckBox *Twar2form::*box;
  unsigned bit;
};
// Each box maps to one bit of the CanTarget byte; the byte's other bits are kept as they are when
// storing.
constexpr std::array<TargetBox, 3> TargetBoxes{{{&Twar2form::f1_land, war2::TargetLand},
                                                {&Twar2form::f1_sea, war2::TargetSea},
                                                {&Twar2form::f1_air, war2::TargetAir}}};

// Must yield the same names CreateUnitEditor gives the flag boxes, since FlagBox finds them by
// name; bit 5 gives "f2_05", and the 8-byte buffer holds up to "f2_31" plus its terminator.
std::string flagBoxName(unsigned bit) {
  char name[8];
  std::snprintf(name, sizeof name, "f2_%02u", bit);
  return name;
}

// Keeps the low eight bits of a list index; lowByte(-1), a list with no selection, gives 255.
std::uint8_t lowByte(int v) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(v) & 0xFF);
}

} // namespace

// ---- Controls --------------------------------------------------------------------

void Twar2form::CreateUnitEditor() {
  // The labels are numbered Label2 on, in the order they are made.
  int labelNo = 1;
  // labelNo starts at 1 and is pre-incremented, so the first label made is Label2; the edit and
  // list lambdas share this counter.
  auto label = [&labelNo](TWinControl *parent, const char *caption, int x, int y) {
    return AddLabel(parent, "Label" + std::to_string(++labelNo), caption, x, y);
  };
  int groupNo = 0;
  auto group = [this, &groupNo](const char *caption, int x, int y, int w, int h) {
    return AddGroupBox(this, "GroupBox" + std::to_string(++groupNo), caption, {x, y, w, h});
  };
  // A label and its edit box on row `row` of a group.
  auto edit = [&labelNo](TWinControl *parent, const char *name, const char *caption, int row) {
    // Rows are 24 pixels apart: row 3 puts the edit box at y = 90.
    return AddLabelledEdit(parent, name, "Label" + std::to_string(++labelNo), caption, 8,
                           {104, 18 + row * 24, 50, 21});
  };

  UnitName = AddLabel(this, "UnitName", "footman", 8, 6);
  ListBox1 = AddListBox(this, "ListBox1", {8, 24, 150, 296}, war2::unitTypeNamesRanksmith());
  // The list stays disabled until ShowFirstUnit enables it after a scenario loads.
  ListBox1->SetEnabled(false);
  ListBox1->OnClick = [this](TObject *s) { ListBox1Click(s); };

  auto *general = group("General", 166, 4, 162, 168);
  e_hp = edit(general, "e_hp", "Hit point", 0);
  e_bd = edit(general, "e_bd", "Basic Damage", 1);
  e_pd = edit(general, "e_pd", "Piercing Damage", 2);
  e_armor = edit(general, "e_armor", "Armor", 3);
  e_range = edit(general, "e_range", "Range", 4);
  e_sight = edit(general, "e_sight", "Sight", 5);

  auto *costs = group("Costs", 334, 4, 162, 120);
  e_ctime = edit(costs, "e_ctime", "Time", 0);
  e_cgold = edit(costs, "e_cgold", "Gold", 1);
  e_cwood = edit(costs, "e_cwood", "Lumber", 2);
  e_coil = edit(costs, "e_coil", "Oil", 3);

  auto *others = group("Others", 502, 4, 162, 120);
  e_pts = edit(others, "e_pts", "Score value", 0);
  e_decay = edit(others, "e_decay", "Life time", 1);
  e_react = edit(others, "e_react", "React range", 2);
  e_frame = edit(others, "e_frame", "Overlap frame", 3);

  auto *computer = group("Computer", 334, 128, 162, 96);
  e_prio = edit(computer, "e_prio", "Priority", 0);
  e_annoy = edit(computer, "e_annoy", "Annoy factor", 1);
  e_CPUreact = edit(computer, "e_CPUreact", "React range", 2);

  auto *tile = group("Tile sizing", 502, 128, 162, 46);
  e_sizex = AddEdit(tile, "e_sizex", {8, 18, 56, 21});
  e_sizey = AddEdit(tile, "e_sizey", {96, 18, 56, 21});
  auto *box = group("Box sizing", 502, 178, 162, 46);
  e_boxx = AddEdit(box, "e_boxx", {8, 18, 56, 21});
  e_boxy = AddEdit(box, "e_boxy", {96, 18, 56, 21});

  auto *props = group("Properties", 166, 176, 162, 154);
  int propRow = 0;
  auto check = [props, &propRow](const char *name, const char *caption) {
    return AddCheckBox(props, name, caption, {8, 20 + propRow++ * 18, 146, 17});
  };
  f1_magic = check("f1_magic", "Magic bar");
  f1_weapon = check("f1_weapon", "Weapon upgrade");
  f1_armor = check("f1_armor", "Armor upgrade");
  f1_land = check("f1_land", "Target land");
  f1_air = check("f1_air", "Target air");
  f1_sea = check("f1_sea", "Target sea");
  f1_multi = check("f1_multi", "Multi-selectable");

  // A list under its label.
  auto list = [this, &label](const char *name, const char *caption, int y, TItemList words) {
    label(this, caption, 334, y);
    return AddComboBox(this, name, {334, y + 15, 330, 21}, words);
  };
  missilelist = list("missilelist", "Missile type", 228, war2::missileNamesRanksmith());
  missilelist->SetDropDownCount(16);
  typelist = list("typelist", "Unit type", 264, war2::domainNames());
  actionlist = list("actionlist", "Right button Action", 300, war2::rightButtonActionsRanksmith());

  Panel1 = AddPanel(this, "Panel1", {8, 336, 656, 184}, TBevelCut::bvLowered);
  const auto flagWords = war2::unitFlagBits();
  // 32 flag boxes in four columns of eight: bit 13 lands in column 1 (x = 170), row 5 (y = 116).
  for (unsigned bit = 0; bit < 32; ++bit)
    AddCheckBox(Panel1, flagBoxName(bit), flagWords[bit].ranksmith,
                {8 + static_cast<int>(bit / 8) * 162, 6 + static_cast<int>(bit % 8) * 22, 156, 17});

  // The handler is a member pointer, so each button calls its own ButtonNClick on this form.
  auto button = [this](const char *name, const char *caption, int row,
                       void (Twar2form::*handler)(TObject *)) {
    return AddButton(this, name, caption, {676, 8 + row * 34, 114, 28},
                     [this, handler](TObject *s) { (this->*handler)(s); });
  };
  Button1 = button("Button1", "Map info", 0, &Twar2form::Button1Click);
  Button2 = button("Button2", "Player properties", 1, &Twar2form::Button2Click);
  Button3 = button("Button3", "Upgrade properties", 2, &Twar2form::Button3Click);
  Button4 = button("Button4", "Spell properties", 3, &Twar2form::Button4Click);
  Button5 = button("Button5", "Units properties", 4, &Twar2form::Button5Click);
  Button6 = button("Button6", "Buildings properties", 5, &Twar2form::Button6Click);
}

TCheckBox *Twar2form::FlagBox(unsigned bit) const {
  return Find<TCheckBox>(flagBoxName(bit));
}

// ---- Show and store ------------------------------------------------------------

void Twar2form::PutData(std::uint16_t Pos) {
  // Pos is the 1-based list position; 0 and anything above UnitTypeCount are ignored.
  if (Pos == 0 || Pos > war2::UnitTypeCount)
    return;
  const unsigned unit = Pos - 1u;
  auto ud = RanksmithState.PudImage.UnitData();

  for (const auto &b : numberBoxes())
    (this->*b.edit)->SetText(std::to_string(ud.get(b.field, unit)));
  for (const auto &c : CostBoxes)
    (this->*c.edit)->SetText(std::to_string(ud.get(c.field, unit) * 10));
  for (const auto &b : ByteBoxes)
    (this->*b.box)->SetChecked(ud.get(b.field, unit) == 1);
  for (const auto &t : TargetBoxes)
    (this->*t.box)->SetChecked(ud.target(unit, t.bit));

  missilelist->SetItemIndex(static_cast<int>(ud.get(UnitField::Missile, unit)));
  typelist->SetItemIndex(static_cast<int>(ud.get(UnitField::UnitType, unit)));
  // The stored action is one higher than its list index: a stored 1 selects item 0.
  if (Pos <= LastActionPos)
    actionlist->SetItemIndex(static_cast<int>(ud.get(UnitField::RightButtonAction, unit)) - 1);
  else
    actionlist->SetItemIndex(-1);

  const std::uint32_t flags = ud.get(UnitField::Flags, unit);
  for (unsigned bit = 0; bit < 32; ++bit)
    FlagBox(bit)->SetChecked((flags & Bitno(bit)) != 0);

  // What storing the controls untouched writes: the values they cannot show, normalised.
  const auto tables = ud.Tables();
  // Snapshots the tables as shown, then runs StoreControls over a copy, so untouchedTables_ holds
  // what storing the controls unchanged would write.
  shownTables_.assign(tables.begin(), tables.end());
  untouchedTables_ = shownTables_;
  war2::TUnitTables untouched(untouchedTables_);
  StoreControls(untouched, unit);
  // Set last, so GetData recognises this unit as the one whose snapshots are valid.
  shownPos_ = Pos;
}

void Twar2form::GetData(std::uint16_t Pos) {
  if (Pos == 0 || Pos > war2::UnitTypeCount)
    return;
  auto &S = RanksmithState;
  auto ud = S.PudImage.UnitData();
  const auto tables = ud.Tables();
  // Kept so the tables before the store can be compared with the snapshot PutData took.
  const std::vector<std::uint8_t> before(tables.begin(), tables.end());
  StoreControls(ud, Pos - 1u);
  // A store of untouched controls only normalises: it is no change of the unit data.
  if (Pos == shownPos_ && before == shownTables_ &&
      std::equal(tables.begin(), tables.end(), untouchedTables_.begin(), untouchedTables_.end()))
    S.KeptUseDefaults.normalised(war2::UseDefaultsSection::Unit, before, tables);
  TablesStored();
}

void Twar2form::TablesStored() {
  ShowUseDefaults();
  if (RanksmithState.PlugInMode)
    TellEditsIgnored();
}

// Once per run, at the first save (in plug-in mode: store) of edits into sections whose set
// word the game keeps using.
void Twar2form::TellEditsIgnored() {
  // The note appears at most once per run.
  if (editsIgnoredTold_)
    return;
  const auto &S = RanksmithState;
  const bool unit = S.KeptUseDefaults.editsIgnored(S.PudImage, war2::UseDefaultsSection::Unit);
  const bool upgrade =
      S.KeptUseDefaults.editsIgnored(S.PudImage, war2::UseDefaultsSection::Upgrade);
  if (!unit && !upgrade)
    return;
  // Set only when the message is actually shown, so a save with nothing ignored leaves the note
  // available for later.
  editsIgnoredTold_ = true;
  Application->MessageBox(editsIgnoredText(unit, upgrade), Application->Title(),
                          MB_OK | MB_ICONINFORMATION);
}

void Twar2form::StoreControls(war2::UnitRecordView &ud, unsigned unit) {
  const auto Pos = static_cast<std::uint16_t>(unit + 1);

  for (const auto &b : numberBoxes()) {
    const int old = static_cast<int>(ud.get(b.field, unit));
    // Both Str2Int and ChooseNum are given the current table value together with the text and the
    // box's range.
    const int v = war2::Str2Int((this->*b.edit)->Text(), old);
    ud.set(b.field, unit, static_cast<std::uint32_t>(war2::ChooseNum(v, b.min, b.max, old)));
  }
  for (const auto &c : CostBoxes) {
    const int old = static_cast<int>(ud.get(c.field, unit));
    // old * 10 is passed in the displayed units, so it divides back to old; integer division drops
    // the last digit: typing "605" gives 60, while "2560" gives 256, outside the 0..255 range
    // handed to ChooseNum.
    const int v = war2::Str2Int((this->*c.edit)->Text(), old * 10) / 10;
    ud.set(c.field, unit, static_cast<std::uint32_t>(war2::ChooseNum(v, 0, 255, old)));
  }
  for (const auto &b : ByteBoxes)
    ud.set(b.field, unit, (this->*b.box)->Checked() ? 1u : 0u);

  // Starts from the stored byte so bits that have no box survive the store.
  auto target = static_cast<std::uint8_t>(ud.get(UnitField::CanTarget, unit));
  for (const auto &t : TargetBoxes) {
    if ((this->*t.box)->Checked())
      SetBit(target, t.bit);
    else
      UnSetBit(target, t.bit);
  }
  ud.set(UnitField::CanTarget, unit, target);

  // An unselected list (-1) stores 255 through lowByte.
  ud.set(UnitField::Missile, unit, lowByte(missilelist->ItemIndex()));
  ud.set(UnitField::UnitType, unit, lowByte(typelist->ItemIndex()));
  // Only positions with a right-button action are written; list index -1 stores 0.
  if (Pos <= LastActionPos)
    ud.set(UnitField::RightButtonAction, unit, lowByte(actionlist->ItemIndex() + 1));

  // All 32 bits are rewritten from the boxes, starting from the stored value.
  std::uint32_t flags = ud.get(UnitField::Flags, unit);
  for (unsigned bit = 0; bit < 32; ++bit) {
    if (FlagBox(bit)->Checked())
      SetBit32(flags, bit);
    else
      UnSetBit32(flags, bit);
  }
  ud.set(UnitField::Flags, unit, flags);
}

// Selects the first list item and shows it; the caption is copied by hand, since setting ItemIndex
// in code does not go through ListBox1Click.
void Twar2form::ShowUnitZero() {
  auto &S = RanksmithState;
  S.UnitPos = 1;
  ListBox1->SetItemIndex(0);
  PutData(S.UnitPos);
  UnitName->SetCaption(ListBox1->Items()[0]);
  actionlist->SetEnabled(true);
}

void Twar2form::ShowFirstUnit() {
  ListBox1->SetEnabled(true);
  ShowUnitZero();
  SetActiveControl(ListBox1);
}

// ---- Unit list and Edit commands ---------------------------------------------------

void Twar2form::ListBox1Click(TObject *) {
  // Nothing selected leaves the shown unit and the controls as they are.
  const int index = ListBox1->ItemIndex();
  if (index < 0)
    return;
  auto &S = RanksmithState;
  // The previous unit's controls must be stored before PutData overwrites them; reversing the
  // order would lose its edits.
  GetData(S.UnitPos);
  const auto pos = static_cast<std::uint16_t>(index + 1);
  PutData(pos);
  S.UnitPos = pos;
  // Units past LastActionPos have no right-button action, so the list is disabled for them.
  actionlist->SetEnabled(S.UnitPos <= LastActionPos);
  UnitName->SetCaption(ListBox1->Items()[index]);
}

void Twar2form::Store1Click(TObject *) {
  const auto pos = RanksmithState.UnitPos;
  if (pos == 0)
    return;
  // Copies the unit from the tables, not from the controls, so edits not yet stored are not in the
  // clip.
  UnitClip = war2::storeUnitClip(RanksmithState.PudImage.UnitData(), pos - 1u);
  ClipValid = true;
}

void Twar2form::Paste1Click(TObject *) {
  const auto pos = RanksmithState.UnitPos;
  // Does nothing until Store1 has filled the clipboard or while no unit is shown.
  if (!ClipValid || pos == 0)
    return;
  auto ud = RanksmithState.PudImage.UnitData();
  war2::pasteUnitClip(UnitClip, ud, pos - 1u);
  // Refreshes the controls from the pasted tables, discarding any unstored edits in them.
  PutData(pos);
  TablesStored();
}

// ---- Use-default items ---------------------------------------------------------------

void Twar2form::UsedefaultdataClick(TObject *) {
  ChooseUseDefaults(Usedefaultdata, war2::UseDefaultsSection::Unit, UnitUntickQuestion);
}

void Twar2form::DefaultupgradeClick(TObject *) {
  ChooseUseDefaults(Defaultupgrade, war2::UseDefaultsSection::Upgrade, UpgradeUntickQuestion);
}

// Reverses the item's check mark and sets the section's word to match. Clearing the word over
// tables that are not full asks first; No (the default) changes nothing.
void Twar2form::ChooseUseDefaults(TMenuItem *Item, war2::UseDefaultsSection Section,
                                  const char *Question) {
  auto &S = RanksmithState;
  // The new state is the reverse of the current check mark.
  const bool tick = !Item->Checked();
  // Only clearing over tables that are not full asks; MB_DEFBUTTON2 makes No the default, and any
  // answer but Yes leaves the mark and the word unchanged.
  if (!tick && !war2::tablesFull(Section, war2::useDefaultsTables(S.PudImage, Section)) &&
      Application->MessageBox(Question, Application->Title(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  Item->SetChecked(tick);
  // Ticked writes word 1, unticked writes 0.
  S.KeptUseDefaults.setByUser(S.PudImage, Section, tick ? 1 : 0);
}

// The check marks show the words a save or hand-back would write.
void Twar2form::ShowUseDefaults() {
  const auto &S = RanksmithState;
  // Any non-zero word shows as ticked.
  Usedefaultdata->SetChecked(S.KeptUseDefaults.word(S.PudImage, war2::UseDefaultsSection::Unit) !=
                             0);
  Defaultupgrade->SetChecked(
      S.KeptUseDefaults.word(S.PudImage, war2::UseDefaultsSection::Upgrade) != 0);
}

} // namespace ranksmith
