#include "scenario/ranksmith.h"

#include "common/file_io.h"
#include "platform/vcl/control_builders.h"
#include "scenario/default_data.h"
#include "scenario/host_record_exchange.h"
#include "scenario/number_entry.h"
#include "scenario/part_files.h"
#include "scenario/unit_words.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"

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

Twar2form *war2form = nullptr;

namespace {

constexpr const char *TitleBase = "Ranksmith-Win v3.0b4001 ";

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
  const std::string data = unit && upgrade ? "unit and upgrade data"
                           : unit          ? "unit data"
                                           : "upgrade data";
  return "Your edits to the " + data +
         " have no effect in the game while this map uses the game's own " + data + ".";
}

constexpr std::uint16_t LastActionPos = war2::RightButtonUnitCount; // positions 1..58

struct NumberBox {
  TEdit *Twar2form::*edit;
  UnitField field;
  int min, max;
};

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
constexpr std::array<CostBox, 3> CostBoxes{{{&Twar2form::e_cgold, UnitField::GoldCost},
                                            {&Twar2form::e_cwood, UnitField::LumberCost},
                                            {&Twar2form::e_coil, UnitField::OilCost}}};

struct ByteBox {
  TCheckBox *Twar2form::*box;
  UnitField field;
};
constexpr std::array<ByteBox, 4> ByteBoxes{{{&Twar2form::f1_magic, UnitField::HasMagic},
                                            {&Twar2form::f1_weapon, UnitField::WeaponsUpgradable},
                                            {&Twar2form::f1_armor, UnitField::ArmorUpgradable},
                                            {&Twar2form::f1_multi, UnitField::Selectable}}};

struct TargetBox {
  TCheckBox *Twar2form::*box;
  unsigned bit;
};
constexpr std::array<TargetBox, 3> TargetBoxes{{{&Twar2form::f1_land, war2::TargetLand},
                                                {&Twar2form::f1_sea, war2::TargetSea},
                                                {&Twar2form::f1_air, war2::TargetAir}}};

std::string flagBoxName(unsigned bit) {
  char name[8];
  std::snprintf(name, sizeof name, "f2_%02u", bit);
  return name;
}

// True when the form is one of the application's forms: a window that was never created, or
// that is gone, is not followed.
bool isLiveForm(const TForm *form) {
  for (int i = 0; i < Application->FormCount(); ++i)
    if (Application->Forms(i) == form)
      return true;
  return false;
}

std::uint8_t lowByte(int v) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(v) & 0xFF);
}

} // namespace

bool askerase(const std::string &FileName) {
  return MessageDlg("Warning: Do you wish to overwrite the file: \r" + FileName,
                    TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
}

// ---- Construction ------------------------------------------------------------

Twar2form::Twar2form(TComponent *AOwner) : TForm(AOwner, "war2form") {
  SetBorderIcons(biSystemMenu | biMinimize | biMaximize | biHelp);
  Font().SetName("MS Sans Serif");
  Font().SetSize(8);

  CreateMenu();
  CreateDialogs();
  CreateUnitEditor();
  // The whole window, menu bar included.
  SetWidth(806);
  SetHeight(580);

  OnCreate = [this](TObject *s) { FormCreate(s); };
  OnActivate = [this](TObject *s) { FormActivate(s); };
  OnClick = [this](TObject *s) { FormClick(s); };
  OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };
  OnDestroy = [this](TObject *s) { FormDestroy(s); };
  BeforeCommand = [this](TObject *s) { FormBeforeCommand(s); };
}

void Twar2form::CreateMenu() {
  MainMenu1 = new TMainMenu(this, "MainMenu1");
  auto item = [this](TMenuItem *parent, const char *name, const char *caption, const char *shortCut,
                     void (Twar2form::*handler)(TObject *)) {
    auto *m = new TMenuItem(parent, name, caption, shortCut ? TextToShortCut(shortCut) : 0);
    if (handler)
      m->OnClick = [this, handler](TObject *s) { (this->*handler)(s); };
    return m;
  };
  TMenuItem &root = MainMenu1->Items();

  File1 = item(&root, "File1", "&File", nullptr, nullptr);
  Open1 = item(File1, "Open1", "&Open", nullptr, nullptr);
  PUD1 = item(Open1, "PUD1", "&PUD", "Ctrl+O", &Twar2form::PUD1Click);
  Unit1 = item(Open1, "Unit1", "&Unit file", "Ctrl+L", &Twar2form::Unit1Click);
  N2 = item(Open1, "N2", "-", nullptr, nullptr);
  Unitpart2 = item(Open1, "Unitpart2", "U&nit part", "Ctrl+I", &Twar2form::Unitpart2Click);
  Upgradepart2 =
      item(Open1, "Upgradepart2", "Up&grade part", "Ctrl+A", &Twar2form::Upgradepart2Click);
  Playerpart1 = item(Open1, "Playerpart1", "Pla&yer part", "Ctrl+Y", &Twar2form::Playerpart1Click);
  Allowpart1 = item(Open1, "Allowpart1", "&Allow part", "Ctrl+T", &Twar2form::Allowpart1Click);
  Save1 = item(File1, "Save1", "&Save", nullptr, nullptr);
  PUD2 = item(Save1, "PUD2", "&PUD", "Ctrl+S", &Twar2form::PUD2Click);
  Unitfile1 = item(Save1, "Unitfile1", "&Unit file", "Ctrl+U", &Twar2form::Unitfile1Click);
  N3 = item(Save1, "N3", "-", nullptr, nullptr);
  Unitpart1 = item(Save1, "Unitpart1", "U&nit part", "Ctrl+N", &Twar2form::Unitpart1Click);
  Upgradepart1 =
      item(Save1, "Upgradepart1", "Up&grade part", "Ctrl+G", &Twar2form::Upgradepart1Click);
  Playerpart2 = item(Save1, "Playerpart2", "Pla&yer part", "Ctrl+W", &Twar2form::Playerpart2Click);
  Allowpart2 = item(Save1, "Allowpart2", "&Allow part", "Ctrl+R", &Twar2form::Allowpart2Click);
  N1 = item(File1, "N1", "-", nullptr, nullptr);
  Exit1 = item(File1, "Exit1", "E&xit", nullptr, &Twar2form::Exit1Click);

  Edit1 = item(&root, "Edit1", "&Edit", nullptr, nullptr);
  Store1 = item(Edit1, "Store1", "&Store", "Ctrl+Ins", &Twar2form::Store1Click);
  Paste1 = item(Edit1, "Paste1", "&Paste", "Shift+Ins", &Twar2form::Paste1Click);
  Restoreunit1 = item(Edit1, "Restoreunit1", "&Restore unit", "Del", nullptr);
  Restoreunit1->SetEnabled(false);

  Options1 = item(&root, "Options1", "&Options", nullptr, nullptr);
  Makemapav133map1 = item(Options1, "Makemapav133map1", "Make map a v&1.33 map", "Shift+F1",
                          &Twar2form::Makemapav133map1Click);
  Makemapastandardmap1 = item(Options1, "Makemapastandardmap1", "Make map a &standard map",
                              "Shift+F2", &Twar2form::Makemapastandardmap1Click);
  N4 = item(Options1, "N4", "-", nullptr, nullptr);
  Restoredefaulunit1 = item(Options1, "Restoredefaulunit1", "Restore default &data", "Shift+F5",
                            &Twar2form::Restoredefaulunit1Click);
  R1 = item(Options1, "R1", "Restore default &unit", "Shift+F6", &Twar2form::R1Click);
  Restoredefaultupgrade1 = item(Options1, "Restoredefaultupgrade1", "Restore default up&grade",
                                "Shift+F7", &Twar2form::Restoredefaultupgrade1Click);
  Restoredefaultrestrictions1 =
      item(Options1, "Restoredefaultrestrictions1", "Restore default restrictions", "Shift+F8",
           &Twar2form::Restoredefaultrestrictions1Click);
  N5 = item(Options1, "N5", "-", nullptr, nullptr);
  Usedefaultdata = item(Options1, "Usedefaultdata", "Map use maindat.war data", "Shift+F9",
                        &Twar2form::UsedefaultdataClick);
  Defaultupgrade = item(Options1, "Defaultupgrade", "Map use maindata.war upgrade", "Shift+F10",
                        &Twar2form::DefaultupgradeClick);

  Windows1 = item(&root, "Windows1", "&Windows", nullptr, nullptr);
  Mapinfo1 = item(Windows1, "Mapinfo1", "Map &info", "F5", &Twar2form::Mapinfo1Click);
  EditPlayer1 = item(Windows1, "EditPlayer1", "Edit &players", "F6", &Twar2form::EditPlayer1Click);
  EditUpgrade1 =
      item(Windows1, "EditUpgrade1", "&Upgrade properties", "F7", &Twar2form::EditUpgrade1Click);
  Allowedproperties1 = item(Windows1, "Allowedproperties1", "&Spells properties", "F8",
                            &Twar2form::Allowedproperties1Click);
  Allowedunits1 =
      item(Windows1, "Allowedunits1", "&Allowed units", "F9", &Twar2form::Allowedunits1Click);
  Buildingsallowed1 = item(Windows1, "Buildingsallowed1", "Allo&wed buildings", "F10",
                           &Twar2form::Buildingsallowed1Click);

  Help1 = item(&root, "Help1", "&Help", nullptr, nullptr);
  Help2 = item(Help1, "Help2", "&Help", "F1", nullptr);
  Help2->SetEnabled(false);
  About1 = item(Help1, "About1", "&About", "F2", &Twar2form::About1Click);
  Whatisnew1 = item(Help1, "Whatisnew1", "&What is new", "F3", &Twar2form::Whatisnew1Click);

  SetMenu(MainMenu1);
}

void Twar2form::CreateDialogs() {
  auto open = [this](const char *name, const char *title, const char *filter, const char *ext) {
    auto *d = new TOpenDialog(this, name);
    d->Title = title;
    d->Filter = filter;
    d->DefaultExt = ext;
    d->Options = 0;
    return d;
  };
  auto save = [this](const char *name, const char *title, const char *filter, const char *ext) {
    auto *d = new TSaveDialog(this, name);
    d->Title = title;
    d->Filter = filter;
    d->DefaultExt = ext;
    d->Options = 0;
    return d;
  };
  OpenPUD = open("OpenPUD", "Open PUD", "PUD files (*.PUD)|*.PUD", "*.PUD");
  auto openPart = [&open](const war2::PartDialog &d) {
    return open(d.Component, d.Title, d.Filter, d.DefaultExt);
  };
  auto savePart = [&save](const war2::PartDialog &d) {
    return save(d.Component, d.Title, d.Filter, d.DefaultExt);
  };
  OpenUNT = openPart(war2::PartDialogs::OpenUNT);
  OpenUnitPart = openPart(war2::PartDialogs::OpenUnitPart);
  OpenUpgradepart = openPart(war2::PartDialogs::OpenUpgradepart);
  openplayerpart = openPart(war2::PartDialogs::openplayerpart);
  OpenAllow = openPart(war2::PartDialogs::OpenAllow);
  SavePUD = save("SavePUD", "Save PUD", "PUD files (*.PUD)|*.PUD", "");
  SaveUNT = savePart(war2::PartDialogs::SaveUNT);
  SaveUnitPart = savePart(war2::PartDialogs::SaveUnitPart);
  SaveUpgradePart = savePart(war2::PartDialogs::SaveUpgradePart);
  saveplayerpart = savePart(war2::PartDialogs::saveplayerpart);
  SaveAllow = savePart(war2::PartDialogs::SaveAllow);
}

void Twar2form::CreateUnitEditor() {
  // The labels are numbered Label2 on, in the order they are made.
  int labelNo = 1;
  auto label = [&labelNo](TWinControl *parent, const char *caption, int x, int y) {
    return AddLabel(parent, "Label" + std::to_string(++labelNo), caption, x, y);
  };
  int groupNo = 0;
  auto group = [this, &groupNo](const char *caption, int x, int y, int w, int h) {
    return AddGroupBox(this, "GroupBox" + std::to_string(++groupNo), caption, {x, y, w, h});
  };
  // A label and its edit box on row `row` of a group.
  auto edit = [&labelNo](TWinControl *parent, const char *name, const char *caption, int row) {
    return AddLabelledEdit(parent, name, "Label" + std::to_string(++labelNo), caption, 8,
                           {104, 18 + row * 24, 50, 21});
  };

  UnitName = AddLabel(this, "UnitName", "footman", 8, 6);
  ListBox1 = AddListBox(this, "ListBox1", {8, 24, 150, 296}, war2::unitTypeNamesRanksmith());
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
  for (unsigned bit = 0; bit < 32; ++bit)
    AddCheckBox(Panel1, flagBoxName(bit), flagWords[bit].ranksmith,
                {8 + static_cast<int>(bit / 8) * 162, 6 + static_cast<int>(bit % 8) * 22, 156, 17});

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
  if (Pos <= LastActionPos)
    actionlist->SetItemIndex(static_cast<int>(ud.get(UnitField::RightButtonAction, unit)) - 1);
  else
    actionlist->SetItemIndex(-1);

  const std::uint32_t flags = ud.get(UnitField::Flags, unit);
  for (unsigned bit = 0; bit < 32; ++bit)
    FlagBox(bit)->SetChecked((flags & Bitno(bit)) != 0);

  // What storing the controls untouched writes: the values they cannot show, normalised.
  const auto tables = ud.Tables();
  shownTables_.assign(tables.begin(), tables.end());
  untouchedTables_ = shownTables_;
  war2::TUnitTables untouched(untouchedTables_);
  StoreControls(untouched, unit);
  shownPos_ = Pos;
}

void Twar2form::GetData(std::uint16_t Pos) {
  if (Pos == 0 || Pos > war2::UnitTypeCount)
    return;
  auto &S = RanksmithState;
  auto ud = S.PudImage.UnitData();
  const auto tables = ud.Tables();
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
  const auto &S = RanksmithState;
  const bool unit = S.KeptUseDefaults.editsIgnored(S.PudImage, war2::UseDefaultsSection::Unit);
  const bool upgrade =
      S.KeptUseDefaults.editsIgnored(S.PudImage, war2::UseDefaultsSection::Upgrade);
  if (editsIgnoredTold_ || (!unit && !upgrade))
    return;
  editsIgnoredTold_ = true;
  Application->MessageBox(editsIgnoredText(unit, upgrade), Application->Title(),
                          MB_OK | MB_ICONINFORMATION);
}

void Twar2form::StoreControls(war2::UnitRecordView &ud, unsigned unit) {
  const auto Pos = static_cast<std::uint16_t>(unit + 1);

  for (const auto &b : numberBoxes()) {
    const int old = static_cast<int>(ud.get(b.field, unit));
    const int v = war2::Str2Int((this->*b.edit)->Text(), old);
    ud.set(b.field, unit, static_cast<std::uint32_t>(war2::ChooseNum(v, b.min, b.max, old)));
  }
  for (const auto &c : CostBoxes) {
    const int old = static_cast<int>(ud.get(c.field, unit));
    const int v = war2::Str2Int((this->*c.edit)->Text(), old * 10) / 10;
    ud.set(c.field, unit, static_cast<std::uint32_t>(war2::ChooseNum(v, 0, 255, old)));
  }
  for (const auto &b : ByteBoxes)
    ud.set(b.field, unit, (this->*b.box)->Checked() ? 1u : 0u);

  auto target = static_cast<std::uint8_t>(ud.get(UnitField::CanTarget, unit));
  for (const auto &t : TargetBoxes) {
    if ((this->*t.box)->Checked())
      SetBit(target, t.bit);
    else
      UnSetBit(target, t.bit);
  }
  ud.set(UnitField::CanTarget, unit, target);

  ud.set(UnitField::Missile, unit, lowByte(missilelist->ItemIndex()));
  ud.set(UnitField::UnitType, unit, lowByte(typelist->ItemIndex()));
  if (Pos <= LastActionPos)
    ud.set(UnitField::RightButtonAction, unit, lowByte(actionlist->ItemIndex() + 1));

  std::uint32_t flags = ud.get(UnitField::Flags, unit);
  for (unsigned bit = 0; bit < 32; ++bit) {
    if (FlagBox(bit)->Checked())
      SetBit32(flags, bit);
    else
      UnSetBit32(flags, bit);
  }
  ud.set(UnitField::Flags, unit, flags);
}

// ---- Unit editor commands ------------------------------------------------------------

void Twar2form::ListBox1Click(TObject *) {
  const int index = ListBox1->ItemIndex();
  if (index < 0)
    return;
  auto &S = RanksmithState;
  GetData(S.UnitPos);
  const auto pos = static_cast<std::uint16_t>(index + 1);
  PutData(pos);
  S.UnitPos = pos;
  actionlist->SetEnabled(S.UnitPos <= LastActionPos);
  UnitName->SetCaption(ListBox1->Items()[index]);
}

void Twar2form::Store1Click(TObject *) {
  const auto pos = RanksmithState.UnitPos;
  if (pos == 0)
    return;
  UnitClip = war2::storeUnitClip(RanksmithState.PudImage.UnitData(), pos - 1u);
  ClipValid = true;
}

void Twar2form::Paste1Click(TObject *) {
  const auto pos = RanksmithState.UnitPos;
  if (!ClipValid || pos == 0)
    return;
  auto ud = RanksmithState.PudImage.UnitData();
  war2::pasteUnitClip(UnitClip, ud, pos - 1u);
  PutData(pos);
  TablesStored();
}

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
  const bool tick = !Item->Checked();
  if (!tick && !war2::tablesFull(Section, war2::useDefaultsTables(S.PudImage, Section)) &&
      Application->MessageBox(Question, Application->Title(),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  Item->SetChecked(tick);
  S.KeptUseDefaults.setByUser(S.PudImage, Section, tick ? 1 : 0);
}

// The check marks show the words a save or hand-back would write.
void Twar2form::ShowUseDefaults() {
  const auto &S = RanksmithState;
  Usedefaultdata->SetChecked(S.KeptUseDefaults.word(S.PudImage, war2::UseDefaultsSection::Unit) !=
                             0);
  Defaultupgrade->SetChecked(
      S.KeptUseDefaults.word(S.PudImage, war2::UseDefaultsSection::Upgrade) != 0);
}

// ---- Main window ----------------------------------------------------------------

void Twar2form::setinfoapp() {
  const auto &S = RanksmithState;
  std::string caption = TitleBase;
  if (S.PlugInMode)
    caption += "[plug-in] ";
  else if (war2::hasEraxSection(S))
    caption += "[" + S.CurrentFileName + "] v1.33";
  else if (S.NoFile)
    caption += "[no file]";
  else
    caption += "[" + S.CurrentFileName + "] normal";
  SetCaption(caption);
}

int ranksmithExitStatus(int LoopResult) {
  if (LoopResult != 0)
    return LoopResult;
  return RanksmithState.EndedOnFailure ? 1 : 0;
}

void Twar2form::CheckPlugIn() {
  auto &S = RanksmithState;
  Link = new TTesseraInterface;
  if (ParamCount() >= 1 && isTesseraPlugInSwitch(ParamStr(1))) {
    try {
      Link->OpenPlugIn();
    } catch (const std::exception &e) {
      EndOnLinkFailure(e);
    }
    S.PlugInMode = true;
  } else {
    S.PlugInMode = false;
  }
}

void Twar2form::FormCreate(TObject *) {
  CheckPlugIn();
  auto &S = RanksmithState;
  S.HostDataCopied = false;
  S.HasErax = false;
  ClipValid = false;
  S.NoFile = true;
  setinfoapp();
  SaveUnitPart->FileName = war2::PartDialogs::SaveUnitPart.FileName;
  SaveUpgradePart->FileName = war2::PartDialogs::SaveUpgradePart.FileName;
  SaveUNT->FileName = war2::PartDialogs::SaveUNT.FileName;
  SaveAllow->FileName = war2::PartDialogs::SaveAllow.FileName;
  UpdateSaveMenu();
}

// A scenario file was read or the host's record taken over; a failed open at start-up leaves
// neither, and nothing may then be saved.
bool Twar2form::ScenarioLoaded() const {
  const auto &S = RanksmithState;
  return !S.NoFile && (S.HostDataCopied || !S.CurrentFileName.empty());
}

void Twar2form::UpdateSaveMenu() {
  Save1->SetEnabled(ScenarioLoaded());
}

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

void Twar2form::FormActivate(TObject *) {
  auto &S = RanksmithState;
  if (!S.PlugInMode) {
    if (S.NoFile)
      PUD1Click(this);
    UpdateSaveMenu();
    return;
  }
  if (S.HostDataCopied)
    return;
  PUD1->SetEnabled(false);
  PUD2->SetEnabled(false);
  ListBox1->SetEnabled(true);
  S.NoFile = false;
  war2::takeOverHostRecord(Link->MapData, S.PudImage, S.KeptUseDefaults);
  S.HostDataCopied = true;
  ShowFirstUnit();
  ShowUseDefaults();
  UpdateSaveMenu();
}

void Twar2form::FormClick(TObject *) {
  UpdateSaveMenu();
}

void Twar2form::FormClose(TObject *, TCloseAction &) {
  auto &S = RanksmithState;
  if (!S.PlugInMode || !Link || !Link->isOpen())
    return;
  GetData(S.UnitPos);
  if (S.HostDataCopied)
    war2::handBackHostRecord(S.PudImage, S.KeptUseDefaults, Link->MapData);
  try {
    Link->ClosePlugIn(true);
  } catch (const ETesseraInterfaceError &e) {
    EndOnLinkFailure(e);
  }
}

// The host cannot be reached: one box, and the program ends with a failure status.
void Twar2form::EndOnLinkFailure(const std::exception &Error) {
  Application->MessageBox(std::string("Error: ") + Error.what(), Application->Title(), MB_OK);
  RanksmithState.EndedOnFailure = true;
  Application->Terminate();
}

void Twar2form::FormDestroy(TObject *) {
  delete Link;
  Link = nullptr;
}

void Twar2form::FormBeforeCommand(TObject *) {
  for (int i = 0; i < Application->FormCount(); ++i) {
    TForm *form = Application->Forms(i);
    if (form != this && form->Visible())
      form->Close();
  }
}

void Twar2form::Exit1Click(TObject *) {
  Close();
}

void Twar2form::About1Click(TObject *) {
  Application->MessageBox("Ranksmith, by the War2 modding tools team\r"
                          "\r"
                          "Version: 3.0\r"
                          "Build: 4001\r"
                          "\r"
                          "Scenario format: thanks to the map makers who shared their notes\r"
                          "Further information: thanks to the modding community's testers",
                          Application->Title(), MB_OK | MB_ICONINFORMATION);
}

void Twar2form::Whatisnew1Click(TObject *) {
  static constexpr std::array<const char *, 6> items{"-Plug-in option for Tessera",
                                                     "-File association support",
                                                     "-Bug fixed",
                                                     "-Default data can be restored correctly",
                                                     "-Keyboard shortcuts",
                                                     "-PUD specs. sheet rewritten"};
  std::string text = "What is new since v2.x\r\n\r\n";
  for (const char *item : items) {
    std::string line = item;
    line.resize(std::max<std::size_t>(line.size(), 49), ' ');
    text += line + "\r\n";
  }
  text += "\r\n";
  Application->MessageBox(text, Application->Title(), MB_OK);
}

void Twar2form::Restoredefaultrestrictions1Click(TObject *) {
  war2::SetDefaultRest(RanksmithState.PudImage);
}

void Twar2form::Makemapav133map1Click(TObject *) {
  war2::makeV133Map(RanksmithState);
  setinfoapp();
}

void Twar2form::Makemapastandardmap1Click(TObject *) {
  war2::makeStandardMap(RanksmithState);
  setinfoapp();
}

// ---- Scenario open and save ------------------------------------------------------

void Twar2form::PUD1Click(TObject *) {
  auto &S = RanksmithState;
  const bool fromCommandLine = ParamCount() >= 1 && !S.PlugInMode && S.NoFile;
  std::string path;
  if (fromCommandLine) {
    path = ParamStr(1);
  } else {
    OpenPUD->FileName.clear();
    if (!OpenPUD->Execute()) {
      if (S.NoFile)
        Close();
      return;
    }
    path = OpenPUD->FileName;
  }

  try {
    war2::loadScenario(S, path);
  } catch (const war2::EPudError &e) {
    if (dynamic_cast<const war2::EPudOpenError *>(&e))
      Application->MessageBox(war2::PudMessages::CannotOpen, "Loading error", MB_OK);
    else
      Application->MessageBox(e.what(), "Loading error", MB_OK | MB_ICONERROR);
    OpenPUD->FileName.clear();
    if (fromCommandLine) {
      S.EndedOnFailure = true;
      Close();
    }
    S.NoFile = false;
    UpdateSaveMenu();
    return;
  }
  ShowFirstUnit();
  ShowUseDefaults();
  setinfoapp();
  FormActivate(this);
}

void Twar2form::PUD2Click(TObject *) {
  auto &S = RanksmithState;
  GetData(S.UnitPos);
  if (!ScenarioLoaded())
    return;
  SavePUD->FileName = S.CurrentFileName;
  if (SavePUD->Execute()) {
    const std::string name = SavePUD->FileName;
    if (!fileio::exists(name) || askerase(name)) {
      try {
        war2::saveScenario(S, name);
        TellEditsIgnored();
      } catch (const war2::EPudError &e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      }
    }
  }
  ShowUseDefaults();
  setinfoapp();
}

// ---- Editor windows ----------------------------------------------------------------

void Twar2form::ShowEditorWindow(TForm *Form) {
  if (isLiveForm(Form))
    Form->Show();
}

void Twar2form::Mapinfo1Click(TObject *) {
  Mapinfo1->SetEnabled(false);
  if (isLiveForm(infoform))
    infoform->OwnerMenuItem = Mapinfo1;
  ShowEditorWindow(infoform);
}
void Twar2form::EditPlayer1Click(TObject *) {
  EditPlayer1->SetEnabled(false);
  if (isLiveForm(playerform))
    playerform->OwnerMenuItem = EditPlayer1;
  ShowEditorWindow(playerform);
}
void Twar2form::EditUpgrade1Click(TObject *) {
  EditUpgrade1->SetEnabled(false);
  if (isLiveForm(upgradeform)) {
    upgradeform->OwnerMenuItem = EditUpgrade1;
    upgradeform->OnStored = [this](TObject *) { TablesStored(); };
  }
  ShowEditorWindow(upgradeform);
}
void Twar2form::Allowedproperties1Click(TObject *) {
  ShowEditorWindow(AllowForm);
}
void Twar2form::Allowedunits1Click(TObject *) {
  ShowEditorWindow(RestForm);
}
void Twar2form::Buildingsallowed1Click(TObject *) {
  ShowEditorWindow(Buildform);
}
void Twar2form::Button1Click(TObject *Sender) {
  Mapinfo1Click(Sender);
}
void Twar2form::Button2Click(TObject *Sender) {
  EditPlayer1Click(Sender);
}
void Twar2form::Button3Click(TObject *Sender) {
  EditUpgrade1Click(Sender);
}
void Twar2form::Button4Click(TObject *Sender) {
  Allowedproperties1Click(Sender);
}
void Twar2form::Button5Click(TObject *Sender) {
  Allowedunits1Click(Sender);
}
void Twar2form::Button6Click(TObject *Sender) {
  Buildingsallowed1Click(Sender);
}

// ---- Part files and default data (built with the part-file unit) ---------------------

// ---- Part files and default data ----------------------------------------------------

void Twar2form::OpenPartFile(TOpenDialog *Dialog, war2::PartKind Kind) {
  if (!Dialog->Execute())
    return;
  auto &S = RanksmithState;
  war2::openPart(S.PudImage, S.KeptUseDefaults, Kind, Dialog->FileName);
  ShowUseDefaults();
  switch (Kind) {
  case war2::PartKind::UnitPart:
  case war2::PartKind::UpgradePart:
    ShowUnitZero();
    break;
  case war2::PartKind::PlayerPart:
    break;
  default:
    PutData(S.UnitPos);
  }
}

void Twar2form::SavePartFile(TSaveDialog *Dialog, war2::PartKind Kind) {
  if (!Dialog->Execute())
    return;
  auto &S = RanksmithState;
  if (Kind == war2::PartKind::UnitFile || Kind == war2::PartKind::UnitPart ||
      Kind == war2::PartKind::UpgradePart)
    GetData(S.UnitPos);
  war2::savePart(S.PudImage, S.KeptUseDefaults, Kind, Dialog->FileName, askerase);
  ShowUseDefaults();
}

void Twar2form::RestoreDefaults(war2::DefaultRestore What) {
  auto &S = RanksmithState;
  try {
    war2::restoreDefaultData(S.PudImage, S.KeptUseDefaults, What,
                             war2::defaultDataFilePath(Application->ExeName()));
  } catch (const war2::EDefaultDataError &e) {
    Application->MessageBox(e.what(), Application->Title(), MB_OK);
    return;
  }
  ShowUseDefaults();
  PutData(S.UnitPos);
}

void Twar2form::Unit1Click(TObject *) {
  OpenPartFile(OpenUNT, war2::PartKind::UnitFile);
}
void Twar2form::Unitpart2Click(TObject *) {
  OpenPartFile(OpenUnitPart, war2::PartKind::UnitPart);
}
void Twar2form::Upgradepart2Click(TObject *) {
  OpenPartFile(OpenUpgradepart, war2::PartKind::UpgradePart);
}
void Twar2form::Playerpart1Click(TObject *) {
  OpenPartFile(openplayerpart, war2::PartKind::PlayerPart);
}
void Twar2form::Allowpart1Click(TObject *) {
  OpenPartFile(OpenAllow, war2::PartKind::AllowPart);
}
void Twar2form::Unitfile1Click(TObject *) {
  SavePartFile(SaveUNT, war2::PartKind::UnitFile);
}
void Twar2form::Unitpart1Click(TObject *) {
  SavePartFile(SaveUnitPart, war2::PartKind::UnitPart);
}
void Twar2form::Upgradepart1Click(TObject *) {
  SavePartFile(SaveUpgradePart, war2::PartKind::UpgradePart);
}
void Twar2form::Playerpart2Click(TObject *) {
  SavePartFile(saveplayerpart, war2::PartKind::PlayerPart);
}
void Twar2form::Allowpart2Click(TObject *) {
  SavePartFile(SaveAllow, war2::PartKind::AllowPart);
}
void Twar2form::Restoredefaulunit1Click(TObject *) {
  RestoreDefaults(war2::DefaultRestore::Data);
}
void Twar2form::R1Click(TObject *) {
  RestoreDefaults(war2::DefaultRestore::Unit);
}
void Twar2form::Restoredefaultupgrade1Click(TObject *) {
  RestoreDefaults(war2::DefaultRestore::Upgrade);
}

} // namespace ranksmith
