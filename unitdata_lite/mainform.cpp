/*
 * Runs Statwright Lite as a plugin: the main form builds every control in code, opens the host
 * link on create, fills the unit list from host strings on show, and edits unit data through
 * TUnitData built from Link->MapData.UnitData on each access. Choosing a unit copies its fields
 * into the controls under the ShowingUnit and Loading guards, so the change handlers write nothing
 * back; after that each handler stores its control's value for CurrentUnit. The File menu ends the
 * run with or without writing back, and EndedOnFailure carries a refused or failed link into the
 * exit status.
 */
#include "unitdata_lite/mainform.h"

#include "hostlink/plugin_run.h"
#include "scenario/unit_words.h"
#include "sprite/sizer.h"
#include "unitdata/box_sizing.h"
#include "unitdata/unit_field_display.h"
#include "unitdata/unit_name_search.h"
#include "unitdata_lite/TheAboutBoxLite.h"
#include "unitdata_lite/number_boxes.h"

#include <string>

using namespace vcl;
using unitfields::describeField;
using unitfields::fieldHint;
using war2::UnitField;

namespace statwright_lite {

// Host link, opened in FormCreate through pluginrun::openLink; FormDestroy closes it when set,
// deletes it and nulls it.
TTesseraInterface *Link = nullptr;
TfrmMain *frmMain = nullptr;

namespace {

// The run ends because it was refused or the host link failed; outlives the forms.
bool EndedOnFailure = false;

constexpr const char *Title = "Statwright Lite - Tessera Plugin";
constexpr const char *PlugInOnly = "Statwright Lite MUST be run as a plugin!";
// Only unit numbers below this are named from host strings: unit 0 asks for string 1 and unit 103
// for string 104, while unit 104 shows as Unit105.
constexpr int HostNamedUnits = 104;

// The host cannot be reached: the error box, and the program ends with a failure status.
void EndOnLinkFailure(const std::exception &Error) {
  // Only records the failure for liteExitStatus after the box; ending the program is left to the
  // caller.
  MessageDlg(std::string("Error:") + Error.what(), TMsgDlgType::mtError, mbOK);
  EndedOnFailure = true;
}

void GiveHint(TControl *c, const std::string &text) {
  // A hint is displayed only once ShowHint is turned on for that control.
  c->SetHint(text);
  c->SetShowHint(true);
}

// The size boxes in the order a unit shows them: EdSize* the tile size, EdBox* the box.
constexpr unitfields::ShownControl SizeBoxes[] = {
    {"EdSizeX", UnitField::TileSizeWidth, unitfields::Shown::Number},
    {"EdSizeY", UnitField::TileSizeHeight, unitfields::Shown::Number},
    {"EdBoxX", UnitField::BoxSizeWidth, unitfields::Shown::Number},
    {"EdBoxY", UnitField::BoxSizeHeight, unitfields::Shown::Number},
};

// Lite's own hint of the box-size boxes; the hints it shares with Statwright are in
// unitdata/unit_fields.
constexpr const char *BoxSizeHint =
    "This setting determines how big the \"box\" around units when they are selected is.  The "
    "Interactive button allows you to load a custom GFX file and visually size the box.  This "
    "number is in Pixels.";

// A caption with a rule under it, both hinted when a hint is given.
void MakeHeading(TWinControl *parent, const std::string &name, const std::string &caption, int left,
                 int top, int width, const char *hint = nullptr) {
  // The rule sits 15 pixels under the caption and spans the given width; a heading at top 186 gets
  // its rule at 201.
  auto *l = AddLabel(parent, name, caption, left, top);
  auto *rule = AddRule(parent, name + "Rule", left, top + 15, width);
  if (hint) {
    GiveHint(l, hint);
    GiveHint(rule, hint);
  }
}

} // namespace

TfrmMain::TfrmMain(TComponent *owner) : TForm(owner, "frmMain") {
  SetCaption(Title);
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetBounds(131, 6, 570, 572);
  SetPixelsPerInch(96);
  CreateControls();
  // Form events are attached only after CreateControls, so FormCreate and FormShow always find
  // every control built.
  OnCreate = [this](TObject *s) { FormCreate(s); };
  OnShow = [this](TObject *s) { FormShow(s); };
  OnDestroy = [this](TObject *s) { FormDestroy(s); };
}

void TfrmMain::CreateControls() {
  CreateMenu();
  CreateUnitList();
  CreateUnitStats();
  // AttackingInfo must exist before CreateFlagBoxes, which parents two flag boxes to it, and
  // before CreateAttackingInfo fills it.
  AttackingInfo = AddGroupBox(this, "AttackingInfo", "Attacking Info:", {120, 180, 170, 250});
  CreateFlagBoxes();
  selectable = AddCheckBox(this, "selectable", "Multiselectable", {294, 36, 132, 17});
  GiveHint(selectable, fieldHint(UnitField::Selectable));
  selectable->OnClick = [this](TObject *s) { selectableClick(s); };
  CreateAttackingInfo();
  CreateAITreatment();
  CreateUnitCost();
  CreateSizesAndActions();
  CreatePropertyHeadings();

  // Used only by the interactive box sizing started from Button1Click.
  OpenGFX = new TOpenDialog(this, "OpenGFX");
  OpenGFX->Title = "Select GFX file";
  OpenGFX->Filter = "GFX files(*.GFX)|*.gfx|All files(*.*)|*.*";
  OpenGFX->DefaultExt = "gfx";
  OpenGFX->Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist;
}

TEdit *TfrmMain::AddNumberBox(TWinControl *parent, const std::string &name, const TBounds &box,
                              const BoxLabel &label, Handler handler, const char *hint) {
  // The name must be one numberBox knows: its field gives the edit's maximum length and the
  // default hint.
  const auto &field = describeField(numberBox(name).field);
  if (!hint)
    hint = field.hint;
  // The caption sits 4 pixels below the edit's top to line up with its text; an edit at top 16
  // puts its label at 20.
  auto *caption = AddLabel(parent, label.name, label.caption, label.left, box.Top + 4);
  auto *edit = AddEdit(parent, name, box);
  edit->SetMaxLength(field.maxLength);
  edit->SetText("0");
  // A given hint replaces the field's; with neither, caption and edit stay unhinted.
  if (hint) {
    GiveHint(caption, hint);
    GiveHint(edit, hint);
  }
  // Wired after the design text "0", which runs no handler.
  edit->OnChange = [this, handler](TObject *s) { (this->*handler)(s); };
  return edit;
}

TComboBox *TfrmMain::AddFieldList(TWinControl *parent, const std::string &name, const TBounds &at,
                                  TItemList items, UnitField field, Handler handler) {
  // The change handler stores from the item index, so the order of items decides what value each
  // choice writes.
  auto *list = AddComboBox(parent, name, at, items);
  GiveHint(list, fieldHint(field));
  list->OnChange = [this, handler](TObject *s) { (this->*handler)(s); };
  return list;
}

void TfrmMain::CreateMenu() {
  MainMenu1 = new TMainMenu(this, "MainMenu1");
  // File holds the two ways to end the run; Help holds the help notice and the about box.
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
}

// Left: the search and the unit list.
void TfrmMain::CreateUnitList() {
  txtName = AddEdit(this, "txtName", {4, 4, 112, 21});
  // Every key press reruns the name search over the whole list.
  txtName->OnKeyPress = [this](TObject *s, char &k) { txtNameKeyPress(s, k); };
  // Created empty; FormShow fills it with one entry per unit type.
  UnitList = AddListBox(this, "UnitList", {4, 28, 112, 496}, {});
  UnitList->Font().SetHeight(15);
  UnitList->SetItemHeight(16);
  GiveHint(UnitList, unitfields::UnitListHint);
  UnitList->OnClick = [this](TObject *s) { UnitListClick(s); };
}

void TfrmMain::CreateUnitStats() {
  UnitStats = AddGroupBox(this, "UnitStats", "Unit Stats", {120, 0, 170, 178});
  ReactRange = AddNumberBox(UnitStats, "ReactRange", {96, 16, 64, 21},
                            {"lblReactRange", "React Range:", 8}, &TfrmMain::ReactRangeChange);
  SightRange = AddNumberBox(UnitStats, "SightRange", {96, 40, 64, 21},
                            {"lblSightRange", "Sight Range:", 8}, &TfrmMain::SightRangeChange);
  HP = AddNumberBox(UnitStats, "HP", {96, 64, 64, 21}, {"lblHP", "Hit Points:", 8},
                    &TfrmMain::HPChange);
  armor = AddNumberBox(UnitStats, "armor", {96, 88, 64, 21}, {"lblArmor", "Armor:", 8},
                       &TfrmMain::armorChange);
  // Item i stores value i as the unit type, through unitTypeChange.
  unitType = AddFieldList(UnitStats, "unitType", {8, 114, 152, 21}, war2::domainNames(),
                          UnitField::UnitType, &TfrmMain::unitTypeChange);
  upgW = AddCheckBox(UnitStats, "upgW", "Upgrades Weapons", {8, 138, 152, 17});
  upgA = AddCheckBox(UnitStats, "upgA", "Upgrades Armor", {8, 156, 152, 17});
  GiveHint(upgW, fieldHint(UnitField::WeaponsUpgradable));
  GiveHint(upgA, fieldHint(UnitField::ArmorUpgradable));
  upgW->OnClick = [this](TObject *s) { upgWClick(s); };
  upgA->OnClick = [this](TObject *s) { upgAClick(s); };
}

// The flag boxes by bit number, "Can Attack" and "Can Ground Attack" in "Attacking Info:", the
// rest on the window itself beside the groups and under the property headings.
void TfrmMain::CreateFlagBoxes() {
  // One check box per flag bit, named f plus the bit and tagged with it, so the single f0Click
  // handler knows which flag to change.
  for (unsigned bit = 0; bit < f.size(); ++bit) {
    // Bits 14 and 19 go into Attacking Info; every other flag box is parented to the form.
    TWinControl *parent = bit == 14 || bit == 19 ? AttackingInfo : static_cast<TWinControl *>(this);
    // Created at the origin; the Places table below gives the real bounds.
    auto *box = AddCheckBox(parent, "f" + std::to_string(bit),
                            war2::unitFlagBits()[bit].statwrightLite, {0, 0, 132, 17});
    box->SetTag(static_cast<int>(bit));
    box->OnClick = [this](TObject *s) { f0Click(s); };
    if (const char *hint = unitfields::flagHint(bit))
      GiveHint(box, hint);
    f[bit] = box;
  }
  // The right column is packed so that its last box stays inside the window at its largest
  // size (six inches, frame included).
  struct Place {
    unsigned bit;
    // Width defaults to 132; the Right Mouse row narrows its three boxes to 88 so they fit side by
    // side.
    int left, top, width = 132;
  };
  // Each entry is bit, left, top and an optional width; {19, 8, 110, 150} puts bit 19 at 8,110
  // inside Attacking Info, 150 wide. A bit absent here keeps the origin it was created at.
  static constexpr Place Places[] = {
      {8, 294, 2},       {26, 294, 19},                                         // Unit Stats
      {19, 8, 110, 150}, {14, 8, 127, 150},                                     // Attacking Info
      {0, 294, 162, 88}, {1, 384, 162, 88}, {3, 474, 162, 88},                  // Right Mouse
      {17, 432, 203},    {6, 432, 254},     {7, 432, 270},                      // Magic, Submarine
      {9, 432, 304},     {11, 432, 318},    {21, 432, 332},    {12, 432, 346},  // Resource
      {24, 432, 360},    {18, 432, 374},    {22, 432, 388},                     //
      {27, 432, 421},    {25, 432, 435},    {2, 432, 449},     {15, 432, 463},  // Unit Type
      {10, 432, 477},    {4, 432, 491},     {23, 432, 505},                     //
      {13, 294, 432},    {5, 294, 470},     {16, 294, 487},    {20, 294, 504}}; // Building
  for (const Place &p : Places)
    f[p.bit]->SetBounds(p.left, p.top, p.width, 16);
  // Bit 13 is set apart in red at a smaller 12-pixel font.
  f[13]->Font().SetColor(clRed);
  f[13]->Font().SetHeight(12);
}

void TfrmMain::CreateAttackingInfo() {
  AttackRange = AddNumberBox(AttackingInfo, "AttackRange", {96, 16, 64, 21},
                             {"lblAttackRange", "Attack Range:", 8}, &TfrmMain::AttackRangeChange);
  // The label's hint becomes this question, replacing the field hint AddNumberBox gave it; the
  // edit keeps the field hint. Find relies on the label name passed just above.
  Find<TLabel>("lblAttackRange")->SetHint(unitfields::AttackRangeQuestion);
  bDam = AddNumberBox(AttackingInfo, "bDam", {96, 40, 64, 21},
                      {"lblBasicDamage", "Basic Damage:", 8}, &TfrmMain::bDamChange);
  pDam = AddNumberBox(AttackingInfo, "pDam", {96, 64, 64, 21},
                      {"lblPiercingDamage", "Piercing Damage:", 8}, &TfrmMain::pDamChange);
  // The rule and the overall label both show the basic damage field's hint.
  const char *damageHint = fieldHint(UnitField::BasicDamage);
  GiveHint(AddRule(AttackingInfo, "DamageRule", 8, 90, 152), damageHint);
  // Stays "?" until ShowDamageRange accepts both damage boxes.
  overall = AddLabel(AttackingInfo, "overall", "?", 8, 94);
  GiveHint(overall, damageHint);
  GiveHint(AddLabel(AttackingInfo, "lblMissile", "Missile Type:", 8, 150),
           fieldHint(UnitField::Missile));
  missile =
      AddFieldList(AttackingInfo, "missile", {8, 166, 152, 21}, war2::missileNamesStatwright(),
                   UnitField::Missile, &TfrmMain::missileChange);
  AddLabel(AttackingInfo, "lblTargets", "Targets:", 8, 196);
  const auto targets = war2::canTargetBits();
  t0 = AddCheckBox(AttackingInfo, "t0", targets[0].statwright, {8, 212, 50, 17});
  t1 = AddCheckBox(AttackingInfo, "t1", targets[1].statwright, {58, 212, 50, 17});
  t2 = AddCheckBox(AttackingInfo, "t2", targets[2].statwright, {108, 212, 50, 17});
  // Tags t0, t1 and t2 with bits 0, 1 and 2 in order, so t0Click sets the matching target bit.
  for (int bit = 0; TCheckBox * t : {t0, t1, t2}) {
    t->SetTag(bit++);
    t->OnClick = [this](TObject *s) { t0Click(s); };
  }
}

void TfrmMain::CreateAITreatment() {
  AITreatment = AddGroupBox(this, "AITreatment", "AI Treatment:", {294, 186, 134, 128});
  const char *priorityHint = fieldHint(UnitField::Priority);
  GiveHint(AddLabel(AITreatment, "lblLow", "Low", 6, 20), priorityHint);
  Priority = new TScrollBar(AITreatment, "Priority");
  Priority->SetKind(TScrollBarKind::sbHorizontal);
  // Position 0 within 0 to 255; PriorityChange stores the position unchanged.
  Priority->SetParams(0, 0, 255);
  Priority->SetBounds(28, 18, 76, 16);
  GiveHint(Priority, priorityHint);
  Priority->OnChange = [this](TObject *s) { PriorityChange(s); };
  GiveHint(AddLabel(AITreatment, "lblHigh", "High", 106, 20), priorityHint);
  // Echoes the bar position as a number after each change.
  Label13 = AddLabel(AITreatment, "Label13", "?", 56, 36);
  GiveHint(Label13, priorityHint);
  cpuReact = AddNumberBox(AITreatment, "cpuReact", {80, 52, 46, 21},
                          {"lblCpuReact", "React Range:", 6}, &TfrmMain::cpuReactChange);
  annoy = AddNumberBox(AITreatment, "annoy", {80, 76, 46, 21}, {"lblAnnoy", "Annoy Factor:", 6},
                       &TfrmMain::annoyChange, "How much this unit \"annoys\" the computer");
  points = AddNumberBox(AITreatment, "points", {80, 100, 46, 21}, {"lblPoints", "Point Value:", 6},
                        &TfrmMain::pointsChange);
}

// The cost boxes have no hint of their own: their group's shows.
void TfrmMain::CreateUnitCost() {
  UnitCost = AddGroupBox(this, "UnitCost", "Unit Cost:", {294, 316, 134, 112});
  // The cost boxes pass no hint and their fields give none, so the group's hint is what shows over
  // them.
  GiveHint(UnitCost, unitfields::CostHint);
  gold = AddNumberBox(UnitCost, "gold", {70, 16, 56, 21}, {"lblGold", "Gold:", 6},
                      &TfrmMain::goldChange);
  lumber = AddNumberBox(UnitCost, "lumber", {70, 38, 56, 21}, {"lblLumber", "Lumber:", 6},
                        &TfrmMain::lumberChange);
  oil =
      AddNumberBox(UnitCost, "oil", {70, 60, 56, 21}, {"lblOil", "Oil:", 6}, &TfrmMain::oilChange);
  BuildTime = AddNumberBox(UnitCost, "BuildTime", {70, 82, 56, 21},
                           {"lblBuildTime", "Build Time:", 6}, &TfrmMain::BuildTimeChange);
}

// The free middle: decay, the sizes, the sizing button, the right-button action.
void TfrmMain::CreateSizesAndActions() {
  // The label starts at 430 while the edit starts at 494, leaving the caption room on the free
  // right side.
  decay = AddNumberBox(this, "decay", {494, 2, 40, 21}, {"lblDecay", "Decay Rate:", 430},
                       &TfrmMain::decayChange);
  // Shows decayText of the stored decay rate, refreshed by decayChange.
  lbldec = AddLabel(this, "lbldec", "?", 430, 26);
  GiveHint(lbldec, fieldHint(UnitField::DecayRate));
  // The box edits take Lite's own box hint; the unit size edits keep their field hints.
  EdBoxY = AddNumberBox(this, "EdBoxY", {356, 58, 40, 21}, {"lblBoxHeight", "Box Height:", 294},
                        &TfrmMain::EdBoxYChange, BoxSizeHint);
  EdSizeY = AddNumberBox(this, "EdSizeY", {496, 58, 40, 21}, {"lblUnitHeight", "Unit Height:", 430},
                         &TfrmMain::EdSizeYChange);
  EdBoxX = AddNumberBox(this, "EdBoxX", {356, 82, 40, 21}, {"lblBoxWidth", "Box Width:", 294},
                        &TfrmMain::EdBoxXChange, BoxSizeHint);
  EdSizeX = AddNumberBox(this, "EdSizeX", {496, 82, 40, 21}, {"lblUnitWidth", "Unit Width:", 430},
                         &TfrmMain::EdSizeXChange);
  Button1 = AddButton(this, "Button1", "Set Box Size Interactively...", {294, 108, 242, 23},
                      [this](TObject *s) { Button1Click(s); });
  // Shares the box hint, since it sets the same two values.
  GiveHint(Button1, BoxSizeHint);
  GiveHint(AddLabel(this, "lblRightClick", "Right Mouse button:", 294, 140),
           fieldHint(UnitField::RightButtonAction));
  // Items map to stored actions one-based, as rightClickChange and UnitListClick both assume.
  rightClick =
      AddFieldList(this, "rightClick", {396, 136, 140, 21}, war2::rightButtonActionsStatwright(),
                   UnitField::RightButtonAction, &TfrmMain::rightClickChange);
}

// The property headings on the right and under "Unit Cost:", over their flag boxes.
void TfrmMain::CreatePropertyHeadings() {
  // Only the magical, submarine and building headings carry hints; resource and unit type pass
  // none.
  MakeHeading(this, "lblMagical", "Magical Properties:", 432, 186, 134, unitfields::MagicalHint);
  // A separate box for the HasMagic field, not one of the f flag boxes.
  Magic = AddCheckBox(this, "Magic", "Magic", {432, 219, 132, 17});
  GiveHint(Magic, fieldHint(UnitField::HasMagic));
  Magic->OnClick = [this](TObject *s) { MagicClick(s); };
  MakeHeading(this, "lblSubmarine", "Submarine Properties:", 432, 237, 134,
              unitfields::SubmarineHint);
  MakeHeading(this, "lblResource", "Resource Information:", 432, 288, 134);
  MakeHeading(this, "lblUnitType", "Unit Type:", 432, 405, 134);
  MakeHeading(this, "lblBuilding", "Building Properties:", 294, 452, 134, unitfields::BuildingHint);
}

int liteExitStatus(int LoopResult) {
  // Maps the message loop's result to the process status, taking EndedOnFailure into account.
  return pluginrun::exitStatus(LoopResult, EndedOnFailure);
}

void TfrmMain::FormCreate(TObject *) {
  // Applies the six-inch size cap before anything else runs.
  WMGetMinMaxInfo();
  // Cleared so the run starts with no failure recorded.
  EndedOnFailure = false;
  // Without a host link the user is told the program must run as a plugin and the application is
  // asked to end; FormShow then returns at once because Terminated is set.
  if (!pluginrun::openLink(Link, EndOnLinkFailure)) {
    ShowMessage(PlugInOnly);
    EndedOnFailure = true;
    Application->Terminate();
  }
}

// Closes the link, writing back when Save; the program ends either way.
void TfrmMain::CloseLinkAndEnd(bool Save) {
  // closeLink reports a failing host through EndOnLinkFailure, and Terminate follows in both the
  // saving and the cancelling case.
  pluginrun::closeLink(*Link, Save, EndOnLinkFailure);
  Application->Terminate();
}

void TfrmMain::FormShow(TObject *) {
  if (Application->Terminated())
    return;
  UnitList->Clear();
  // One entry per unit type: host string k+1 names unit k, and an empty name becomes "Unit" plus
  // k+1, so a nameless unit 110 shows as Unit111.
  for (int k = 0; k < static_cast<int>(war2::UnitTypeCount); ++k) {
    std::string name;
    if (k < HostNamedUnits)
      name = Link->GetString(static_cast<std::uint16_t>(k + 1));
    UnitList->Items().Add(name.empty() ? "Unit" + std::to_string(k + 1) : name);
  }
  // Selects the first unit and calls the click handler directly so its fields are shown at once.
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
  // No selection (index -1) leaves the controls as they are.
  if (UnitList->ItemIndex() < 0)
    return;
  CurrentUnit = UnitList->ItemIndex();
  // While ShowingUnit is set, StoreNumber and ShowDamageRange ignore the change events the filled
  // boxes raise; the guard below clears it on every way out, exceptions included.
  ShowingUnit = true;
  struct EndShowing {
    bool &showing;
    ~EndShowing() { showing = false; }
  } endShowing{ShowingUnit};
  // Built once, so every field shown for this unit is read from the same data.
  const war2::TUnitData data = Data();
  const unsigned unit = Unit();
  const unitfields::FieldValue value = [&](UnitField field) -> std::int64_t {
    return data.get(field, unit);
  };
  unitfields::showFields(*this, SizeBoxes, value);
  unitfields::showFields(*this, unitfields::shownControls(), value);

  // Loading, not ShowingUnit, is what makes t0Click and f0Click return early while their boxes are
  // set.
  Loading = 1;
  for (unsigned bit = 0; bit < 3; ++bit)
    Find<TCheckBox>("t" + std::to_string(bit))->SetChecked(data.target(unit, bit));
  Loading = 0;

  // Only the first RightButtonUnitCount unit types have a right-button entry. The stored action is
  // one-based, so stored 1 selects item 0; other units get no selection and a disabled list.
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
  // Caps the form at six inches each way in screen pixels, 576 by 576 at 96 pixels per inch; the
  // minimum sizes are left as they were.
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
  // Help has no content yet; it only shows this notice.
  MessageDlg("Not done yet.", TMsgDlgType::mtInformation, mbOK);
}

void TfrmMain::About1Click(TObject *) {
  // frmAbout must already exist when About is chosen.
  frmAbout->Show();
}

war2::TUnitData TfrmMain::Data() {
  // A new TUnitData over the host's unit data on each call; every read and write in this form goes
  // through one.
  return war2::TUnitData(Link->MapData.UnitData);
}

unsigned TfrmMain::Unit() const {
  // CurrentUnit comes from a nonnegative item index in UnitListClick, so the cast keeps its value
  // once a unit has been shown.
  return static_cast<unsigned>(CurrentUnit);
}

void TfrmMain::Store(UnitField field, std::uint32_t value) {
  Data().set(field, Unit(), value);
}

// ---- Range-checked edit boxes ----

bool TfrmMain::StoreNumber(TEdit *box) {
  // While a unit is being shown the text came from the data, so nothing is stored; returning true
  // still lets the damage and decay handlers refresh their labels.
  if (ShowingUnit)
    return true;
  const NumberBox &rule = numberBox(box->Name());
  // acceptedValue applies the box's rule to its text; an empty result rejects the text.
  const auto value = acceptedValue(rule, box->Text());
  if (!value) {
    // A rejected text stays in the box and the data keeps its previous value.
    RejectNumber(box);
    return false;
  }
  Store(rule.field, *value);
  return true;
}

void TfrmMain::RejectNumber(TEdit *box) {
  MessageDlg(numberBox(box->Name()).message, TMsgDlgType::mtError, mbOK);
  // Focus goes back to the box so the user can correct it.
  box->SetFocus();
}

// The label follows accepted values only: a damage box holding a rejected text,
// a number out of range included, fails the edited box (while a unit is shown,
// the other box may still hold the text of the unit shown before).
void TfrmMain::ShowDamageRange(TEdit *edited) {
  // Both boxes are read back from their text rather than from the data.
  const auto b = acceptedValue(numberBox(bDam->Name()), bDam->Text());
  const auto p = acceptedValue(numberBox(pDam->Name()), pDam->Text());
  if (!b || !p) {
    // During a show an unaccepted partner text is passed over silently, and the label keeps its
    // old caption until both boxes are accepted.
    if (!ShowingUnit)
      RejectNumber(edited);
    return;
  }
  overall->SetCaption(damageRangeText(*b, *p));
}

void TfrmMain::goldChange(TObject *) {
  // Each plain number box only stores through its rule; the accept result is not needed here.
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
  // The damage label is refreshed only after the edit was accepted or while a unit is being shown.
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
  // The bar's range is 0 to 255, so the position fits the stored value unchanged.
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
  // Stored one-based to match UnitListClick, which selects item value - 1; item 2 stores 3.
  Store(UnitField::RightButtonAction, static_cast<std::uint32_t>(rightClick->ItemIndex() + 1));
}

void TfrmMain::StoreByte(UnitField field, TCheckBox *box) {
  // A checked box stores 1 and a cleared box stores 0.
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
  // Set while UnitListClick fills the target and flag boxes, so showing a unit writes nothing
  // back.
  if (Loading == 1)
    return;
  auto *box = static_cast<TCheckBox *>(Sender);
  // The tag is the target bit given in CreateAttackingInfo.
  Data().setTarget(Unit(), static_cast<unsigned>(box->Tag()), box->Checked());
}

void TfrmMain::f0Click(TObject *Sender) {
  if (Loading == 1)
    return;
  auto *box = static_cast<TCheckBox *>(Sender);
  // The tag is the flag bit given in CreateFlagBoxes, so this one handler serves every flag box.
  Data().setFlag(Unit(), static_cast<unsigned>(box->Tag()), box->Checked());
}

// ---- Box sizing and the unit-name search ----

void TfrmMain::Button1Click(TObject *) {
  // Starts interactive sizing with the GFX dialog, the sizing form and the two box edits, handing
  // it readWholeNumber to read their text and SizeChanged to receive the chosen size.
  boxsizing::launchBoxSizing(
      *OpenGFX, *gfxconv::SizeForm, {EdBoxX, EdBoxY},
      [](const std::string &text) { return readWholeNumber(text); },
      [this](TObject *s, std::int32_t w, std::int32_t h) { SizeChanged(s, w, h); });
}

void TfrmMain::SizeChanged(TObject *, std::int32_t Width, std::int32_t Height) {
  // Hands the width and height chosen in the sizing form to the EdBoxX and EdBoxY edits.
  boxsizing::reportBoxSize({EdBoxX, EdBoxY}, Width, Height);
}

void TfrmMain::txtNameKeyPress(TObject *, char &) {
  // Searches the list with the text typed so far and passes UnitListClick as the way to show a
  // found unit; the key itself is not read.
  unitsearch::searchUnitList(*UnitList, txtName->Text(), [this] { UnitListClick(UnitList); });
}

} // namespace statwright_lite
