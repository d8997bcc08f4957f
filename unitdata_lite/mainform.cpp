#include "unitdata_lite/mainform.h"

#include "platform/vcl/control_builders.h"

#include "hostlink/plugin_run.h"
#include "scenario/unit_words.h"
#include "sprite/sizer.h"
#include "unitdata/box_sizing.h"
#include "unitdata/unit_name_search.h"
#include "unitdata_lite/TheAboutBoxLite.h"
#include "unitdata_lite/number_boxes.h"

#include <string>

using namespace vcl;
using war2::UnitField;

namespace statwright_lite {

TTesseraInterface *Link = nullptr;
std::int32_t CurrentUnit = 0;
std::uint8_t Loading = 0;
TfrmMain *frmMain = nullptr;

namespace {

// The run ends because it was refused or the host link failed; outlives the forms.
bool EndedOnFailure = false;

constexpr const char *Title = "Statwright Lite - Tessera Plugin";
constexpr const char *PlugInOnly = "Statwright Lite MUST be run as a plugin!";
constexpr int HostNamedUnits = 104;

// The host cannot be reached: the error box, and the program ends with a failure status.
void EndOnLinkFailure(const std::exception &Error) {
  MessageDlg(std::string("Error:") + Error.what(), TMsgDlgType::mtError, mbOK);
  EndedOnFailure = true;
}

void GiveHint(TControl *c, const std::string &text) {
  c->SetHint(text);
  c->SetShowHint(true);
}

TEdit *MakeEdit(TWinControl *parent, const std::string &name, int left, int top, int width,
                int maxLength = 0) {
  auto *e = AddEdit(parent, name, {left, top, width, 21});
  e->SetMaxLength(maxLength);
  e->SetText("0");
  return e;
}

void MakeHeading(TWinControl *parent, const std::string &name, const std::string &caption, int left,
                 int top, int width, const std::string &hint = {}) {
  auto *l = AddLabel(parent, name, caption, left, top);
  auto *rule = AddRule(parent, name + "Rule", left, top + 15, width);
  if (!hint.empty()) {
    GiveHint(l, hint);
    GiveHint(rule, hint);
  }
}

} // namespace

TfrmMain::TfrmMain(TComponent *owner) : TForm(owner, "frmMain") {
  CurrentUnit = 0;
  Loading = 0;
  SetCaption(Title);
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetBounds(131, 6, 570, 572);
  SetPixelsPerInch(96);
  CreateControls();
  OnCreate = [this](TObject *s) { FormCreate(s); };
  OnShow = [this](TObject *s) { FormShow(s); };
  OnDestroy = [this](TObject *s) { FormDestroy(s); };
}

void TfrmMain::CreateControls() {
  MainMenu1 = new TMainMenu(this, "MainMenu1");
  File1 = new TMenuItem(&MainMenu1->Items(), "File1", "File");
  MakesChanges1 = new TMenuItem(File1, "MakesChanges1", "Makes Changes...");
  CancelChanges1 = new TMenuItem(File1, "CancelChanges1", "Cancel Changes");
  Help1 = new TMenuItem(&MainMenu1->Items(), "Help1", "Help");
  Help2 = new TMenuItem(Help1, "Help2", "Help");
  About1 = new TMenuItem(Help1, "About1", "About");
  MakesChanges1->OnClick = [this](TObject *s) { MakesChanges1Click(s); };
  CancelChanges1->OnClick = [this](TObject *s) { CancelChanges1Click(s); };
  Help2->OnClick = [this](TObject *s) { Help2Click(s); };
  About1->OnClick = [this](TObject *s) { About1Click(s); };
  SetMenu(MainMenu1);

  // Left: the search and the unit list.
  txtName = MakeEdit(this, "txtName", 4, 4, 112);
  txtName->SetText({});
  txtName->OnKeyPress = [this](TObject *s, char &k) { txtNameKeyPress(s, k); };
  UnitList = new TListBox(this, "UnitList");
  UnitList->SetBounds(4, 28, 112, 496);
  UnitList->Font().SetHeight(15);
  UnitList->SetItemHeight(16);
  GiveHint(UnitList, "The Unit List");
  UnitList->OnClick = [this](TObject *s) { UnitListClick(s); };

  // Unit Stats.
  UnitStats = new TGroupBox(this, "UnitStats");
  UnitStats->SetBounds(120, 0, 170, 178);
  UnitStats->SetCaption("Unit Stats");
  const std::string reactHint =
      "The distance an enemy unit is away, before your unit will break formation and attack.";
  GiveHint(AddLabel(UnitStats, "lblReactRange", "React Range:", 8, 20), reactHint);
  ReactRange = MakeEdit(UnitStats, "ReactRange", 96, 16, 64);
  GiveHint(ReactRange, reactHint);
  const std::string sightHint = "How far the unit can see into the fog and map covering";
  GiveHint(AddLabel(UnitStats, "lblSightRange", "Sight Range:", 8, 44), sightHint);
  SightRange = MakeEdit(UnitStats, "SightRange", 96, 40, 64, 1);
  GiveHint(SightRange, sightHint);
  GiveHint(AddLabel(UnitStats, "lblHP", "Hit Points:", 8, 68), "Unit Hit points");
  HP = MakeEdit(UnitStats, "HP", 96, 64, 64, 4);
  GiveHint(HP, "Unit Hit points");
  GiveHint(AddLabel(UnitStats, "lblArmor", "Armor:", 8, 92), "Unit Armor");
  armor = MakeEdit(UnitStats, "armor", 96, 88, 64);
  GiveHint(armor, "Unit Armor");
  unitType = AddComboBox(UnitStats, "unitType", {8, 114, 152, 21}, war2::domainNames());
  GiveHint(unitType, "Unit Domain.  What type of unit it is.");
  const std::string upgradeHint =
      "Enable these two settings to control what parts of the unit are upgraded";
  upgW = AddCheckBox(UnitStats, "upgW", "Upgrades Weapons", {8, 138, 152, 17});
  upgA = AddCheckBox(UnitStats, "upgA", "Upgrades Armor", {8, 156, 152, 17});
  GiveHint(upgW, upgradeHint);
  GiveHint(upgA, upgradeHint);

  AttackingInfo = new TGroupBox(this, "AttackingInfo");
  AttackingInfo->SetBounds(120, 180, 170, 250);
  AttackingInfo->SetCaption("Attacking Info:");

  // Flag boxes, by bit number; "Can Attack" and "Can Ground Attack" stand in
  // "Attacking Info:", the rest on the window itself.
  for (unsigned bit = 0; bit < f.size(); ++bit) {
    TWinControl *parent = bit == 14 || bit == 19 ? AttackingInfo : static_cast<TWinControl *>(this);
    auto *box = AddCheckBox(parent, "f" + std::to_string(bit),
                            war2::unitFlagBits()[bit].statwrightLite, {0, 0, 132, 17});
    box->SetTag(static_cast<int>(bit));
    box->OnClick = [this](TObject *s) { f0Click(s); };
    f[bit] = box;
  }
  auto place = [this](unsigned bit, int left, int top, int width = 132) {
    f[bit]->SetBounds(left, top, width, 16);
  };
  // Beside "Unit Stats".
  place(8, 294, 2);
  place(26, 294, 19);
  GiveHint(f[8], "How cowardly is this unit.");
  GiveHint(f[26], "How cowardly is this unit.");
  selectable = AddCheckBox(this, "selectable", "Multiselectable", {294, 36, 132, 17});
  GiveHint(selectable, "Can this unit be selected in a group by the mouse?");

  // Attacking Info.
  GiveHint(AddLabel(AttackingInfo, "lblAttackRange", "Attack Range:", 8, 20),
           "What is this unit's attacking range?");
  AttackRange = MakeEdit(AttackingInfo, "AttackRange", 96, 16, 64);
  GiveHint(AttackRange,
           "How far away from this unit the target has to be before this unit can attack it.");
  const std::string damageHint = "How much damage does this unit do?";
  GiveHint(AddLabel(AttackingInfo, "lblBasicDamage", "Basic Damage:", 8, 44), damageHint);
  bDam = MakeEdit(AttackingInfo, "bDam", 96, 40, 64);
  GiveHint(AddLabel(AttackingInfo, "lblPiercingDamage", "Piercing Damage:", 8, 68), damageHint);
  pDam = MakeEdit(AttackingInfo, "pDam", 96, 64, 64);
  GiveHint(AddRule(AttackingInfo, "DamageRule", 8, 90, 152), damageHint);
  overall = AddLabel(AttackingInfo, "overall", "?", 8, 94);
  for (TControl *c : std::initializer_list<TControl *>{bDam, pDam, overall})
    GiveHint(c, damageHint);
  place(19, 8, 110, 150);
  place(14, 8, 127, 150);
  GiveHint(f[19], "Enable if this unit is an attacking unit.");
  GiveHint(
      f[14],
      "Enable this if you want this unit to be able to ground attack (catapult, battleship, etc)");
  const std::string missileHint =
      "What missile this unit attacks with.  WARNING:  Certain Missiles don't work!";
  GiveHint(AddLabel(AttackingInfo, "lblMissile", "Missile Type:", 8, 150), missileHint);
  missile =
      AddComboBox(AttackingInfo, "missile", {8, 166, 152, 21}, war2::missileNamesStatwright());
  GiveHint(missile, missileHint);
  AddLabel(AttackingInfo, "lblTargets", "Targets:", 8, 196);
  t0 = AddCheckBox(AttackingInfo, "t0", war2::canTargetBits()[0].statwright, {8, 212, 50, 17});
  t1 = AddCheckBox(AttackingInfo, "t1", war2::canTargetBits()[1].statwright, {58, 212, 50, 17});
  t2 = AddCheckBox(AttackingInfo, "t2", war2::canTargetBits()[2].statwright, {108, 212, 50, 17});
  for (int bit = 0; TCheckBox * t : {t0, t1, t2}) {
    t->SetTag(bit++);
    t->OnClick = [this](TObject *s) { t0Click(s); };
  }

  // AI Treatment.
  AITreatment = new TGroupBox(this, "AITreatment");
  AITreatment->SetBounds(294, 186, 134, 128);
  AITreatment->SetCaption("AI Treatment:");
  const std::string priorityHint =
      "What the priority of this unit is, in the eyes of the computer.";
  GiveHint(AddLabel(AITreatment, "lblLow", "Low", 6, 20), priorityHint);
  Priority = new TScrollBar(AITreatment, "Priority");
  Priority->SetKind(TScrollBarKind::sbHorizontal);
  Priority->SetParams(0, 0, 255);
  Priority->SetBounds(28, 18, 76, 16);
  GiveHint(Priority, priorityHint);
  GiveHint(AddLabel(AITreatment, "lblHigh", "High", 106, 20), priorityHint);
  Label13 = AddLabel(AITreatment, "Label13", "?", 56, 36);
  GiveHint(Label13, priorityHint);
  const std::string cpuHint = "How far away an enemy unit is from this unit, before it will react.";
  GiveHint(AddLabel(AITreatment, "lblCpuReact", "React Range:", 6, 56), cpuHint);
  cpuReact = MakeEdit(AITreatment, "cpuReact", 80, 52, 46, 3);
  GiveHint(cpuReact, cpuHint);
  const std::string annoyHint = "How much this unit \"annoys\" the computer";
  GiveHint(AddLabel(AITreatment, "lblAnnoy", "Annoy Factor:", 6, 80), annoyHint);
  annoy = MakeEdit(AITreatment, "annoy", 80, 76, 46, 3);
  GiveHint(annoy, annoyHint);
  const std::string pointsHint = "How many points you get, for killing this unit.";
  GiveHint(AddLabel(AITreatment, "lblPoints", "Point Value:", 6, 104), pointsHint);
  points = MakeEdit(AITreatment, "points", 80, 100, 46);
  GiveHint(points, pointsHint);

  // Unit Cost.
  UnitCost = new TGroupBox(this, "UnitCost");
  UnitCost->SetBounds(294, 316, 134, 112);
  UnitCost->SetCaption("Unit Cost:");
  GiveHint(UnitCost, "The Units Cost and Build Time");
  AddLabel(UnitCost, "lblGold", "Gold:", 6, 20);
  gold = MakeEdit(UnitCost, "gold", 70, 16, 56);
  AddLabel(UnitCost, "lblLumber", "Lumber:", 6, 42);
  lumber = MakeEdit(UnitCost, "lumber", 70, 38, 56);
  AddLabel(UnitCost, "lblOil", "Oil:", 6, 64);
  oil = MakeEdit(UnitCost, "oil", 70, 60, 56);
  AddLabel(UnitCost, "lblBuildTime", "Build Time:", 6, 86);
  BuildTime = MakeEdit(UnitCost, "BuildTime", 70, 82, 56);

  // Free middle: decay, sizes, the sizing button, the right-button action.
  const std::string decayHint =
      "How soon the unit decays after being built.  Does not effect units that you start with.";
  GiveHint(AddLabel(this, "lblDecay", "Decay Rate:", 430, 6), decayHint);
  decay = MakeEdit(this, "decay", 494, 2, 40, 3);
  GiveHint(decay, decayHint);
  lbldec = AddLabel(this, "lbldec", "?", 430, 26);
  GiveHint(lbldec, decayHint);
  const std::string boxHint =
      "This setting determines how big the \"box\" around units when they are selected is.  The "
      "Interactive button allows you to load a custom GFX file and visually size the box.  This "
      "number is in Pixels.";
  const std::string tileHint = "In Terrain Squares, how many squares does this building take up?";
  GiveHint(AddLabel(this, "lblBoxHeight", "Box Height:", 294, 62), boxHint);
  EdBoxY = MakeEdit(this, "EdBoxY", 356, 58, 40);
  GiveHint(AddLabel(this, "lblUnitHeight", "Unit Height:", 430, 62), tileHint);
  EdSizeY = MakeEdit(this, "EdSizeY", 496, 58, 40);
  GiveHint(AddLabel(this, "lblBoxWidth", "Box Width:", 294, 86), boxHint);
  EdBoxX = MakeEdit(this, "EdBoxX", 356, 82, 40);
  GiveHint(AddLabel(this, "lblUnitWidth", "Unit Width:", 430, 86), tileHint);
  EdSizeX = MakeEdit(this, "EdSizeX", 496, 82, 40);
  Button1 = new TButton(this, "Button1");
  Button1->SetBounds(294, 108, 242, 23);
  Button1->SetCaption("Set Box Size Interactively...");
  for (TControl *c : std::initializer_list<TControl *>{EdBoxX, EdBoxY, Button1})
    GiveHint(c, boxHint);
  GiveHint(EdSizeX, tileHint);
  GiveHint(EdSizeY, tileHint);
  const std::string rightHint = "What the default action for the unit to take is.  i.e., what "
                                "happens when you right click.";
  GiveHint(AddLabel(this, "lblRightClick", "Right Mouse button:", 294, 140), rightHint);
  rightClick =
      AddComboBox(this, "rightClick", {396, 136, 140, 21}, war2::rightButtonActionsStatwright());
  GiveHint(rightClick, rightHint);
  place(0, 294, 162, 88);
  place(1, 384, 162, 88);
  place(3, 474, 162, 88);

  // Property groups on the right and under "Unit Cost:".
  // The right column is packed so that its last box stays inside the window at
  // its largest size (six inches, frame included).
  MakeHeading(this, "lblMagical", "Magical Properties:", 432, 186, 134, "Is this unit magical?");
  place(17, 432, 203);
  GiveHint(f[17], "Enable if this unit can cast spells.");
  Magic = AddCheckBox(this, "Magic", "Magic", {432, 219, 132, 17});
  GiveHint(Magic, "Enable if this unit uses Magic.");
  MakeHeading(this, "lblSubmarine", "Submarine Properties:", 432, 237, 134, "Submarine Properties");
  place(6, 432, 254);
  place(7, 432, 270);
  GiveHint(f[6],
           "This is a submarine type building.  Can't be seen except by towers, flyers, other "
           "subs, etc.");
  GiveHint(f[7], "This unit can see units with the Submarine property.");
  MakeHeading(this, "lblResource", "Resource Information:", 432, 288, 134);
  int top = 304;
  for (unsigned bit : {9u, 11u, 21u, 12u, 24u, 18u, 22u}) {
    place(bit, 432, top);
    top += 14;
  }
  GiveHint(f[9], "This unit has the properties of an oil tanker.");
  GiveHint(f[11], "This unit contains oil.");
  GiveHint(f[21], "This Unit acts as an oil patch.");
  for (unsigned bit : {12u, 24u, 18u, 22u})
    GiveHint(f[bit], "If this unit is a building, what kinds of resources can it recieve.");
  MakeHeading(this, "lblUnitType", "Unit Type:", 432, 405, 134);
  top = 421;
  for (unsigned bit : {27u, 25u, 2u, 15u, 10u, 4u, 23u}) {
    place(bit, 432, top);
    top += 14;
  }
  GiveHint(f[27], "If Organic is enabled, certain spells such as heal can be used on this unit.");
  GiveHint(f[25],
           "If volatile is enabled then this unit is extremely sensitive to magical effects.  "
           "i.e., is destroyed.  An example of this is the Dwarven Demolition team.  "
           "Basically, spells can't be cast on this unit.");
  GiveHint(f[2], "If this unit dies, it explodes leaving no body behind.");
  GiveHint(f[15], "If enabled, this unit can be exorcised.");
  GiveHint(f[10],
           "This unit has the ability to be loaded with units, like transports when enabled.  "
           "This can cause problems with War2.");
  place(13, 294, 432);
  f[13]->Font().SetColor(clRed);
  f[13]->Font().SetHeight(12);
  MakeHeading(this, "lblBuilding", "Building Properties:", 294, 452, 134, "Building type");
  place(5, 294, 470);
  place(16, 294, 487);
  place(20, 294, 504);
  GiveHint(f[5], "Enable this if the unit is a building.");
  GiveHint(f[16], "If this unit needs to be built on shore, the area between land and water, "
                  "(shipyards etc) enable this.");
  GiveHint(f[20],
           "Causes problems with War2.  Probably makes this unit act as a tower, but currently "
           "doesn't really work.");

  OpenGFX = new TOpenDialog(this, "OpenGFX");
  OpenGFX->Title = "Select GFX file";
  OpenGFX->Filter = "GFX files(*.GFX)|*.gfx|All files(*.*)|*.*";
  OpenGFX->DefaultExt = "gfx";
  OpenGFX->Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist;

  // Handlers last, so that the design texts run none of them.
  auto onChange = [this](TEdit *e, void (TfrmMain::*handler)(TObject *)) {
    e->OnChange = [this, handler](TObject *s) { (this->*handler)(s); };
  };
  onChange(gold, &TfrmMain::goldChange);
  onChange(lumber, &TfrmMain::lumberChange);
  onChange(oil, &TfrmMain::oilChange);
  onChange(BuildTime, &TfrmMain::BuildTimeChange);
  onChange(AttackRange, &TfrmMain::AttackRangeChange);
  onChange(bDam, &TfrmMain::bDamChange);
  onChange(pDam, &TfrmMain::pDamChange);
  onChange(ReactRange, &TfrmMain::ReactRangeChange);
  onChange(cpuReact, &TfrmMain::cpuReactChange);
  onChange(annoy, &TfrmMain::annoyChange);
  onChange(armor, &TfrmMain::armorChange);
  onChange(decay, &TfrmMain::decayChange);
  onChange(EdSizeX, &TfrmMain::EdSizeXChange);
  onChange(EdSizeY, &TfrmMain::EdSizeYChange);
  onChange(EdBoxX, &TfrmMain::EdBoxXChange);
  onChange(EdBoxY, &TfrmMain::EdBoxYChange);
  onChange(HP, &TfrmMain::HPChange);
  onChange(points, &TfrmMain::pointsChange);
  onChange(SightRange, &TfrmMain::SightRangeChange);
  Priority->OnChange = [this](TObject *s) { PriorityChange(s); };
  unitType->OnChange = [this](TObject *s) { unitTypeChange(s); };
  missile->OnChange = [this](TObject *s) { missileChange(s); };
  rightClick->OnChange = [this](TObject *s) { rightClickChange(s); };
  selectable->OnClick = [this](TObject *s) { selectableClick(s); };
  upgW->OnClick = [this](TObject *s) { upgWClick(s); };
  upgA->OnClick = [this](TObject *s) { upgAClick(s); };
  Magic->OnClick = [this](TObject *s) { MagicClick(s); };
  Button1->OnClick = [this](TObject *s) { Button1Click(s); };
}

int liteExitStatus(int LoopResult) {
  return pluginrun::exitStatus(LoopResult, EndedOnFailure);
}

void TfrmMain::FormCreate(TObject *) {
  WMGetMinMaxInfo();
  EndedOnFailure = false;
  if (!pluginrun::openLink(Link, EndOnLinkFailure)) {
    ShowMessage(PlugInOnly);
    EndedOnFailure = true;
    Application->Terminate();
  }
}

// Closes the link, writing back when Save; the program ends either way.
void TfrmMain::CloseLinkAndEnd(bool Save) {
  pluginrun::closeLink(*Link, Save, EndOnLinkFailure);
  Application->Terminate();
}

void TfrmMain::FormShow(TObject *) {
  if (Application->Terminated())
    return;
  UnitList->Clear();
  for (int k = 0; k < static_cast<int>(war2::UnitTypeCount); ++k) {
    std::string name;
    if (k < HostNamedUnits)
      name = Link->GetString(static_cast<std::uint16_t>(k + 1));
    UnitList->Items().Add(name.empty() ? "Unit" + std::to_string(k + 1) : name);
  }
  UnitList->SetItemIndex(0);
  UnitListClick(UnitList);
}

void TfrmMain::FormDestroy(TObject *) {
  // A link still open (the window was closed) is closed without writing back, as freeing it
  // would, but a host that cannot be told is reported.
  if (Link)
    pluginrun::closeLink(*Link, false, EndOnLinkFailure);
  delete Link;
  Link = nullptr;
}

void TfrmMain::UnitListClick(TObject *) {
  if (UnitList->ItemIndex() < 0)
    return;
  CurrentUnit = UnitList->ItemIndex();
  ShowingUnit = true;
  struct Shown {
    bool &showing;
    ~Shown() { showing = false; }
  } shown{ShowingUnit};
  const war2::TUnitData data = Data();
  const unsigned unit = Unit();
  auto show = [&](TEdit *box, UnitField field, std::uint32_t factor = 1) {
    box->SetText(std::to_string(data.get(field, unit) * factor));
  };
  auto tick = [&](TCheckBox *box, UnitField field) { box->SetChecked(data.get(field, unit) != 0); };

  show(EdSizeX, UnitField::TileSizeWidth);
  show(EdSizeY, UnitField::TileSizeHeight);
  show(EdBoxX, UnitField::BoxSizeWidth);
  show(EdBoxY, UnitField::BoxSizeHeight);
  show(SightRange, UnitField::SightRange);
  show(HP, UnitField::HitPoints);
  show(BuildTime, UnitField::BuildTime);
  tick(Magic, UnitField::HasMagic);
  show(gold, UnitField::GoldCost, 10);
  show(lumber, UnitField::LumberCost, 10);
  show(oil, UnitField::OilCost, 10);
  show(AttackRange, UnitField::AttackRange);
  show(cpuReact, UnitField::ComputerReactRange);
  show(ReactRange, UnitField::HumanReactRange);
  show(armor, UnitField::Armor);
  tick(selectable, UnitField::Selectable);
  Priority->SetPosition(static_cast<int>(data.get(UnitField::Priority, unit)));
  tick(upgW, UnitField::WeaponsUpgradable);
  tick(upgA, UnitField::ArmorUpgradable);
  show(bDam, UnitField::BasicDamage);
  show(pDam, UnitField::PiercingDamage);
  unitType->SetItemIndex(static_cast<int>(data.get(UnitField::UnitType, unit)));
  missile->SetItemIndex(static_cast<int>(data.get(UnitField::Missile, unit)));
  show(annoy, UnitField::AnnoyFactor);
  show(decay, UnitField::DecayRate);
  show(points, UnitField::ScoreValue);

  Loading = 1;
  for (unsigned bit = 0; bit < 3; ++bit)
    Find<TCheckBox>("t" + std::to_string(bit))->SetChecked(data.target(unit, bit));
  Loading = 0;

  if (unit < war2::RightButtonUnitCount) {
    rightClick->SetItemIndex(static_cast<int>(data.get(UnitField::RightButtonAction, unit)) - 1);
    rightClick->SetEnabled(true);
  } else {
    rightClick->SetItemIndex(-1);
    rightClick->SetEnabled(false);
  }

  Loading = 1;
  for (unsigned bit = 0; bit < f.size(); ++bit)
    Find<TCheckBox>("f" + std::to_string(bit))->SetChecked(data.flag(unit, bit));
  Loading = 0;
}

void TfrmMain::WMGetMinMaxInfo() {
  TSizeConstraints limits = Constraints();
  limits.MaxWidth = 6 * Screen->PixelsPerInch();
  limits.MaxHeight = 6 * Screen->PixelsPerInch();
  SetConstraints(limits);
}

void TfrmMain::MakesChanges1Click(TObject *) {
  CloseLinkAndEnd(true);
}

void TfrmMain::CancelChanges1Click(TObject *) {
  CloseLinkAndEnd(false);
}

void TfrmMain::Help2Click(TObject *) {
  MessageDlg("Not done yet.", TMsgDlgType::mtInformation, mbOK);
}

void TfrmMain::About1Click(TObject *) {
  frmAbout->Show();
}

war2::TUnitData TfrmMain::Data() {
  return war2::TUnitData(Link->MapData.UnitData);
}

unsigned TfrmMain::Unit() {
  return static_cast<unsigned>(CurrentUnit);
}

void TfrmMain::Store(UnitField field, std::uint32_t value) {
  Data().set(field, Unit(), value);
}

// ---- Range-checked edit boxes ----

bool TfrmMain::StoreNumber(TEdit *box) {
  if (ShowingUnit)
    return true;
  const NumberBox &rule = numberBox(box->Name());
  const auto value = acceptedValue(rule, box->Text());
  if (!value) {
    RejectNumber(box);
    return false;
  }
  Store(rule.field, *value);
  return true;
}

void TfrmMain::RejectNumber(TEdit *box) {
  MessageDlg(numberBox(box->Name()).message, TMsgDlgType::mtError, mbOK);
  box->SetFocus();
}

// The label follows accepted values only: a damage box holding a rejected text,
// a number out of range included, fails the edited box (while a unit is shown,
// the other box may still hold the text of the unit shown before).
void TfrmMain::ShowDamageRange(TEdit *edited) {
  const auto b = acceptedValue(numberBox(bDam->Name()), bDam->Text());
  const auto p = acceptedValue(numberBox(pDam->Name()), pDam->Text());
  if (!b || !p) {
    if (!ShowingUnit)
      RejectNumber(edited);
    return;
  }
  overall->SetCaption(damageRangeText(*b, *p));
}

void TfrmMain::goldChange(TObject *) {
  StoreNumber(gold);
}
void TfrmMain::lumberChange(TObject *) {
  StoreNumber(lumber);
}
void TfrmMain::oilChange(TObject *) {
  StoreNumber(oil);
}
void TfrmMain::BuildTimeChange(TObject *) {
  StoreNumber(BuildTime);
}
void TfrmMain::AttackRangeChange(TObject *) {
  StoreNumber(AttackRange);
}
void TfrmMain::ReactRangeChange(TObject *) {
  StoreNumber(ReactRange);
}
void TfrmMain::cpuReactChange(TObject *) {
  StoreNumber(cpuReact);
}
void TfrmMain::annoyChange(TObject *) {
  StoreNumber(annoy);
}
void TfrmMain::armorChange(TObject *) {
  StoreNumber(armor);
}
void TfrmMain::EdSizeXChange(TObject *) {
  StoreNumber(EdSizeX);
}
void TfrmMain::EdSizeYChange(TObject *) {
  StoreNumber(EdSizeY);
}
void TfrmMain::EdBoxXChange(TObject *) {
  StoreNumber(EdBoxX);
}
void TfrmMain::EdBoxYChange(TObject *) {
  StoreNumber(EdBoxY);
}
void TfrmMain::HPChange(TObject *) {
  StoreNumber(HP);
}
void TfrmMain::pointsChange(TObject *) {
  StoreNumber(points);
}
void TfrmMain::SightRangeChange(TObject *) {
  StoreNumber(SightRange);
}

void TfrmMain::bDamChange(TObject *) {
  if (StoreNumber(bDam))
    ShowDamageRange(bDam);
}

void TfrmMain::pDamChange(TObject *) {
  if (StoreNumber(pDam))
    ShowDamageRange(pDam);
}

void TfrmMain::decayChange(TObject *) {
  if (StoreNumber(decay))
    lbldec->SetCaption(decayText(Data().get(UnitField::DecayRate, Unit())));
}

// ---- Other controls ----

void TfrmMain::PriorityChange(TObject *) {
  Store(UnitField::Priority, static_cast<std::uint32_t>(Priority->Position()));
  Label13->SetCaption(std::to_string(Priority->Position()));
}

void TfrmMain::unitTypeChange(TObject *) {
  Store(UnitField::UnitType, static_cast<std::uint32_t>(unitType->ItemIndex()));
}

void TfrmMain::missileChange(TObject *) {
  Store(UnitField::Missile, static_cast<std::uint32_t>(missile->ItemIndex()));
}

void TfrmMain::rightClickChange(TObject *) {
  // Unit types from 58 on have no right-button entry.
  if (Unit() >= war2::RightButtonUnitCount)
    return;
  Store(UnitField::RightButtonAction, static_cast<std::uint32_t>(rightClick->ItemIndex() + 1));
}

void TfrmMain::StoreByte(UnitField field, TCheckBox *box) {
  Store(field, box->Checked() ? 1 : 0);
}

void TfrmMain::selectableClick(TObject *) {
  StoreByte(UnitField::Selectable, selectable);
}
void TfrmMain::upgWClick(TObject *) {
  StoreByte(UnitField::WeaponsUpgradable, upgW);
}
void TfrmMain::upgAClick(TObject *) {
  StoreByte(UnitField::ArmorUpgradable, upgA);
}
void TfrmMain::MagicClick(TObject *) {
  StoreByte(UnitField::HasMagic, Magic);
}

void TfrmMain::t0Click(TObject *Sender) {
  if (Loading == 1)
    return;
  auto *box = static_cast<TCheckBox *>(Sender);
  Data().setTarget(Unit(), static_cast<unsigned>(box->Tag()), box->Checked());
}

void TfrmMain::f0Click(TObject *Sender) {
  if (Loading == 1)
    return;
  auto *box = static_cast<TCheckBox *>(Sender);
  Data().setFlag(Unit(), static_cast<unsigned>(box->Tag()), box->Checked());
}

// ---- Box sizing and the unit-name search ----

void TfrmMain::Button1Click(TObject *) {
  boxsizing::launchBoxSizing(
      *OpenGFX, *gfxconv::SizeForm, {EdBoxX, EdBoxY},
      [](const std::string &text) { return readWholeNumber(text); },
      [this](TObject *s, std::int32_t w, std::int32_t h) { SizeChanged(s, w, h); });
}

void TfrmMain::SizeChanged(TObject *, std::int32_t Width, std::int32_t Height) {
  boxsizing::reportBoxSize({EdBoxX, EdBoxY}, Width, Height);
}

void TfrmMain::txtNameKeyPress(TObject *, char &) {
  unitsearch::searchUnitList(*UnitList, txtName->Text(), [this] { UnitListClick(UnitList); });
}

} // namespace statwright_lite
