// The unit field editor of the main window: the unit list, the search, the controls of the
// shown unit and the launch of the sizing window.
#include "unitdata/TheMainForm.h"

#include "platform/vcl/control_builders.h"

#include "scenario/unit_words.h"
#include "sprite/sizer.h"
#include "unitdata/box_sizing.h"
#include "unitdata/unit_field_display.h"
#include "unitdata/unit_name_search.h"
#include "unitdata/unit_names.h"

#include <optional>

using namespace vcl;
using war2::UnitField;

namespace statwright {

namespace {

using unitfields::describeField;
using unitfields::fieldHint;
using unitfields::flagHint;

// Statwright's own hints; the ones it shares with Statwright Lite are in unitdata/unit_fields.
constexpr const char *DomainHint =
    "Enable these boxes for what type of unit this is.  Can have some odd effects if you change "
    "it in conjunction with the Unit Type setting (under Unit Stats)";
// A shorter form of DomainHint, given to the domain heading and to the boxes of bits 1 and 3; only
// bit 0 gets the full text.
constexpr const char *DomainHintCut = "Enable these boxes for what type of unit this is.  Can "
                                      "have some odd effects if you change it in conjunction "
                                      "with the";
constexpr const char *BoxSizeHint =
    "Sets how big the box drawn around the unit is when it is selected.  Set Box Size "
    "Interactively loads a custom GFX file so that you can size the box visually.  In pixels.";
constexpr const char *TargetHint = "Specifies what type of units this unit can target and attack.";

// Rows of controls inside a group or a column.
constexpr int RowHeight = 24, EditHeight = 21, CheckHeight = 19;

// Where AddNumberEdit puts a label and its edit on one row: the label at labelLeft, and the edit
// at editLeft with the given top and width.
struct EditPlace {
  int labelLeft, editLeft, top, width;
};

// An edit named `name` showing `field`, with its label "lbl" + name; both carry the field's
// shared hint unless `hint` is given, and the edit takes as many characters as the field's.
TEdit *AddNumberEdit(TWinControl *parent, const std::string &name, const std::string &caption,
                     const EditPlace &at, UnitField field, const char *hint = nullptr) {
  // The label is named "lbl" + name; CreateGroups relies on this to find lblAttackRange and give
  // it its own hint.
  auto *edit =
      AddLabelledEdit(parent, name, "lbl" + name, caption, at.labelLeft,
                      {at.editLeft, at.top, at.width, EditHeight}, hint ? hint : fieldHint(field));
  // Each edit starts at "0". It takes no more characters than the field's description allows.
  edit->SetText("0");
  edit->SetMaxLength(describeField(field).maxLength);
  return edit;
}

// The tag tells flag boxes from the rest: a flag box carries its bit number and every other box
// -1. Both UnitListClick and f0Click rely on that.
TCheckBox *AddTaggedCheck(TWinControl *parent, const std::string &name, const std::string &caption,
                          int left, int top, int width, int tag, const std::string &hint) {
  auto *box = AddCheckBox(parent, name, caption, {left, top, width, CheckHeight}, hint);
  box->SetTag(tag);
  return box;
}

TComboBox *AddList(TWinControl *parent, const std::string &name, std::span<const char *const> items,
                   int left, int top, int width, const std::string &hint) {
  auto *list = AddComboBox(parent, name, {left, top, width, EditHeight}, items, hint);
  // -1 leaves the list with no choice until a unit is shown.
  list->SetItemIndex(-1);
  return list;
}

// A bold caption with a rule named name + "Line" 16 pixels below it; both carry the same hint.
void AddHeading(TWinControl *parent, const std::string &name, const std::string &caption, int left,
                int top, int width, const std::string &hint) {
  AddLabel(parent, name, caption, left, top, hint)->Font().SetStyle(fsBold);
  AddRule(parent, name + "Line", left, top + 16, width, hint);
}

// Bit 17 gives "f17"; CheckFlagBox finds a box by exactly this name.
std::string FlagName(int bit) {
  return "f" + std::to_string(bit);
}

// The box "fN" of flag bit N, with Statwright's caption of the bit and N as its tag; its hint
// the one given, or else the shared one of the bit.
TCheckBox *AddFlagBox(TWinControl *parent, int bit, int left, int top, int width,
                      const char *hint = nullptr) {
  // The caption is the bit's Statwright text from the shared flag table, and the tag is the bit
  // itself.
  return AddTaggedCheck(parent, FlagName(bit), war2::unitFlagBits()[bit].statwright, left, top,
                        width, bit, hint ? hint : flagHint(static_cast<unsigned>(bit)));
}

// The size edits in the order a unit shows them: EdSize* the box, EdBox* the tile size.
constexpr unitfields::ShownControl SizeEdits[] = {
    {"EdSizeY", UnitField::BoxSizeHeight, unitfields::Shown::Number},
    {"EdSizeX", UnitField::BoxSizeWidth, unitfields::Shown::Number},
    {"EdBoxY", UnitField::TileSizeHeight, unitfields::Shown::Number},
    {"EdBoxX", UnitField::TileSizeWidth, unitfields::Shown::Number},
};

} // namespace

// ---- Construction -------------------------------------------------------------------

// Columns: unit list, groups, their side boxes and the cost and target groups, the window's
// own controls, the flag headings.
namespace {
// Each column starts 8 pixels after the one before: 8 + 168 + 8 = 184, 184 + 236 + 8 = 428, 428 +
// 176 + 8 = 612 and 612 + 184 + 8 = 804. That makes the client 804 + 184 + 8 = 996 wide.
constexpr int ListLeft = 8, ListWidth = 168;
constexpr int GroupLeft = 184, GroupWidth = 236;
constexpr int SideLeft = 428, SideWidth = 176;
constexpr int WindowLeft = 612, WindowWidth = 184;
constexpr int FlagLeft = 804, FlagWidth = 184;
constexpr int ClientW = FlagLeft + FlagWidth + 8, ClientH = 604;
} // namespace

// Loading starts at 0, so flag clicks are stored from the start.
void TfrmMain::CreateFieldEditor() {
  SetClientWidth(ClientW);
  SetClientHeight(ClientH);
  Loading = 0;

  txtName = AddEdit(this, "txtName", {ListLeft, 8, ListWidth, EditHeight},
                    "Type in the unit name, or part of the unit name, and the Unit List will "
                    "automatically go to that unit.");
  txtName->OnKeyPress = [this](TObject *s, char &k) { txtNameKeyPress(s, k); };
  // The list sits one row below the search edit, at 8 + 24 + 4 = 36, and is 604 - 8 - 24 - 12 =
  // 560 tall, ending 8 pixels above the bottom.
  UnitList = AddListBox(this, "UnitList",
                        {ListLeft, 8 + RowHeight + 4, ListWidth, ClientH - 8 - RowHeight - 12},
                        designedUnitNames(), unitfields::UnitListHint);
  UnitList->OnClick = [this](TObject *s) { UnitListClick(s); };

  // CreateFlagBoxes has to come last, because its loop also attaches the click handler to boxes
  // the other two create, such as f8 and f17.
  CreateGroups();
  CreateWindowControls();
  CreateFlagBoxes();

  // The dialog that Button1Click passes on for picking a GFX file.
  OpenDialog2 = new TOpenDialog(this, "OpenDialog2");
  OpenDialog2->Title = "Open Custom Gfx File...";
  OpenDialog2->Filter = "War2 GFX Files(*.gfx)|*.gfx|All Files(*.*)|*.*";
}

void TfrmMain::CreateGroups() {
  constexpr int labelLeft = 10, editLeft = 128, editWidth = 92;
  // Row i of a group sits at 20 + 24i, so row(3) is at 92 and the list in row 4 at 116.
  auto row = [](int i) { return EditPlace{labelLeft, editLeft, 20 + i * RowHeight, editWidth}; };

  GroupBox1 = AddGroupBox(this, "GroupBox1", "Unit Stats", {GroupLeft, 4, GroupWidth, 196});
  SightRange =
      AddNumberEdit(GroupBox1, "SightRange", "Sight Range:", row(0), UnitField::SightRange);
  HP = AddNumberEdit(GroupBox1, "HP", "Hit Points:", row(1), UnitField::HitPoints);
  armor = AddNumberEdit(GroupBox1, "armor", "Armor:", row(2), UnitField::Armor);
  ReactRange =
      AddNumberEdit(GroupBox1, "ReactRange", "React Range:", row(3), UnitField::HumanReactRange);
  unitType = AddList(GroupBox1, "unitType", war2::domainNames(), editLeft, 20 + 4 * RowHeight,
                     editWidth, fieldHint(UnitField::UnitType));
  // Tag -1 keeps these boxes out of the flag handling; they store their own fields.
  upgW = AddTaggedCheck(GroupBox1, "upgW", "Upgrades Weapons", labelLeft, 20 + 5 * RowHeight,
                        GroupWidth - 20, -1, fieldHint(UnitField::WeaponsUpgradable));
  upgA = AddTaggedCheck(GroupBox1, "upgA", "Upgrades Armor", labelLeft, 20 + 6 * RowHeight - 2,
                        GroupWidth - 20, -1, fieldHint(UnitField::ArmorUpgradable));

  GroupBox2 = AddGroupBox(this, "GroupBox2", "Attacking Info:", {GroupLeft, 204, GroupWidth, 172});
  AttackRange =
      AddNumberEdit(GroupBox2, "AttackRange", "Attack Range:", row(0), UnitField::AttackRange);
  // Overrides only the label's hint; the edit keeps the field's shared one.
  Find<TLabel>("lblAttackRange")->SetHint(unitfields::AttackRangeQuestion);
  bDam = AddNumberEdit(GroupBox2, "bDam", "Basic Damage:", row(1), UnitField::BasicDamage);
  pDam = AddNumberEdit(GroupBox2, "pDam", "Piercing Damage:", row(2), UnitField::PiercingDamage);
  // Shows "?" until ShowDamage has both damage texts to work with.
  overall = AddLabel(GroupBox2, "overall", "?", editLeft, 20 + 3 * RowHeight,
                     fieldHint(UnitField::BasicDamage));
  const char *missileHint = fieldHint(UnitField::Missile);
  AddLabel(GroupBox2, "lblmissile", "Missile Type:", labelLeft, 20 + 4 * RowHeight + 3,
           missileHint);
  missile = AddList(GroupBox2, "missile", war2::missileNamesStatwright(), labelLeft,
                    20 + 5 * RowHeight - 2, GroupWidth - 20, missileHint);

  GroupBox3 = AddGroupBox(this, "GroupBox3", "AI Treatment:", {GroupLeft, 380, GroupWidth, 176});
  const char *priorityHint = fieldHint(UnitField::Priority);
  AddLabel(GroupBox3, "lblLow", "Low", labelLeft, 22, priorityHint);
  AddLabel(GroupBox3, "lblHigh", "High", GroupWidth - 36, 22, priorityHint);
  // Priority runs from 0 to 255 and moves 16 per page. At left 40 and 236 - 20 - 64 = 152 wide, it
  // ends at 192, short of the "High" label at 200.
  Priority = new TScrollBar(GroupBox3, "Priority");
  Priority->SetBounds(labelLeft + 30, 20, GroupWidth - 20 - 64, 18);
  Priority->SetParams(0, 0, 255);
  Priority->SetLargeChange(16);
  Priority->SetHint(priorityHint);
  Label13 = AddLabel(GroupBox3, "Label13", "?", GroupWidth / 2 - 8, 42, priorityHint);
  // The edits under the scroll bar start lower, at 64 + 24i.
  auto lower = [&](int i) { return EditPlace{labelLeft, editLeft, 64 + i * RowHeight, editWidth}; };
  cpuReact = AddNumberEdit(GroupBox3, "cpuReact", "Computer Range:", lower(0),
                           UnitField::ComputerReactRange);
  annoy = AddNumberEdit(GroupBox3, "annoy", "Annoy Factor:", lower(1), UnitField::AnnoyFactor,
                        "How much this unit \"annoys\" the computer?");
  points = AddNumberEdit(GroupBox3, "points", "Point Value:", lower(2), UnitField::ScoreValue);

  // Beside the first two groups, then the cost and target groups.
  f8 = AddFlagBox(this, 8, SideLeft, 60, SideWidth);
  f26 = AddFlagBox(this, 26, SideLeft, 82, SideWidth);
  f14 = AddFlagBox(this, 14, SideLeft, 250, SideWidth);
  f19 = AddFlagBox(this, 19, SideLeft, 272, SideWidth);

  // The cost edits are 176 - 96 - 10 = 70 pixels wide.
  constexpr int costEdit = 96, costWidth = SideWidth - costEdit - 10;
  auto cost = [&](int i) { return EditPlace{labelLeft, costEdit, 20 + i * RowHeight, costWidth}; };
  GroupBox4 = AddGroupBox(this, "GroupBox4", "Unit Cost:", {SideLeft, 380, SideWidth, 122});
  GroupBox4->SetHint(unitfields::CostHint);
  gold =
      AddNumberEdit(GroupBox4, "gold", "Gold:", cost(0), UnitField::GoldCost, unitfields::CostHint);
  lumber = AddNumberEdit(GroupBox4, "lumber", "Lumber:", cost(1), UnitField::LumberCost,
                         unitfields::CostHint);
  oil = AddNumberEdit(GroupBox4, "oil", "Oil:", cost(2), UnitField::OilCost, unitfields::CostHint);
  BuildTime = AddNumberEdit(GroupBox4, "BuildTime", "Build Time:", cost(3), UnitField::BuildTime,
                            unitfields::CostHint);

  GroupBox5 = AddGroupBox(this, "GroupBox5", "Can Target:", {SideLeft, 506, SideWidth, 50});
  GroupBox5->SetHint(TargetHint);
  // (176 - 16) / 3 = 53, so the three target boxes start at 8, 61 and 114.
  const int third = (SideWidth - 16) / 3;
  tL = AddTaggedCheck(GroupBox5, "tL", "Land", 8, 22, third, -1, TargetHint);
  tS = AddTaggedCheck(GroupBox5, "tS", "Sea", 8 + third, 22, third, -1, TargetHint);
  tA = AddTaggedCheck(GroupBox5, "tA", "Air", 8 + 2 * third, 22, third, -1, TargetHint);

  // The handlers are attached only after every edit holds its starting "0", so setting that text
  // calls none of them.
  SightRange->OnChange = [this](TObject *s) { SightRangeChange(s); };
  HP->OnChange = [this](TObject *s) { HPChange(s); };
  armor->OnChange = [this](TObject *s) { armorChange(s); };
  ReactRange->OnChange = [this](TObject *s) { ReactRangeChange(s); };
  unitType->OnChange = [this](TObject *s) { unitTypeChange(s); };
  upgW->OnClick = [this](TObject *s) { upgWClick(s); };
  upgA->OnClick = [this](TObject *s) { upgAClick(s); };
  AttackRange->OnChange = [this](TObject *s) { AttackRangeChange(s); };
  bDam->OnChange = [this](TObject *s) { bDamChange(s); };
  pDam->OnChange = [this](TObject *s) { pDamChange(s); };
  missile->OnChange = [this](TObject *s) { missileChange(s); };
  Priority->OnChange = [this](TObject *s) { PriorityChange(s); };
  cpuReact->OnChange = [this](TObject *s) { cpuReactChange(s); };
  annoy->OnChange = [this](TObject *s) { annoyChange(s); };
  points->OnChange = [this](TObject *s) { pointsChange(s); };
  gold->OnChange = [this](TObject *s) { goldChange(s); };
  lumber->OnChange = [this](TObject *s) { lumberChange(s); };
  oil->OnChange = [this](TObject *s) { oilChange(s); };
  BuildTime->OnChange = [this](TObject *s) { BuildTimeChange(s); };
  tL->OnClick = [this](TObject *s) { tLClick(s); };
  tS->OnClick = [this](TObject *s) { tSClick(s); };
  tA->OnClick = [this](TObject *s) { tAClick(s); };
}

void TfrmMain::CreateWindowControls() {
  // Rows here take an absolute top, and the controls sit on the form itself rather than in a
  // group.
  constexpr int labelLeft = WindowLeft, editLeft = WindowLeft + 110, editWidth = WindowWidth - 110;
  auto row = [](int top) { return EditPlace{labelLeft, editLeft, top, editWidth}; };
  decay = AddNumberEdit(this, "decay", "Decay Rate:", row(8), UnitField::DecayRate);
  // One row under the decay edit, at 8 + 24 + 2 = 34.
  dec = AddLabel(this, "dec", "?", labelLeft, 8 + RowHeight + 2, fieldHint(UnitField::DecayRate));
  const char *rightHint = fieldHint(UnitField::RightButtonAction);
  AddLabel(this, "lblrightClick", "Right Mouse button:", labelLeft, 60, rightHint);
  rightClick = AddList(this, "rightClick", war2::rightButtonActionsStatwright(), labelLeft, 78,
                       WindowWidth, rightHint);
  selectable = AddTaggedCheck(this, "selectable", "Multiselectable", labelLeft, 106, WindowWidth,
                              -1, fieldHint(UnitField::Selectable));

  AddHeading(this, "hdMagic", "Magical Properties:", labelLeft, 134, WindowWidth,
             unitfields::MagicalHint);
  Magic = AddTaggedCheck(this, "Magic", "Magic", labelLeft, 156, WindowWidth, -1,
                         fieldHint(UnitField::HasMagic));
  f17 = AddFlagBox(this, 17, labelLeft, 176, WindowWidth);

  AddHeading(this, "hdSubmarine", "Submarine Properties:", labelLeft, 206, WindowWidth,
             unitfields::SubmarineHint);
  f6 = AddFlagBox(this, 6, labelLeft, 228, WindowWidth);
  f7 = AddFlagBox(this, 7, labelLeft, 248, WindowWidth);

  // The four size edits run down from 284, a row apart, and the sizing button follows at 284 + 96
  // + 4 = 384.
  EdSizeY = AddNumberEdit(this, "EdSizeY", "Box Height:", row(284), UnitField::BoxSizeHeight,
                          BoxSizeHint);
  EdSizeX = AddNumberEdit(this, "EdSizeX", "Box Width:", row(284 + RowHeight),
                          UnitField::BoxSizeWidth, BoxSizeHint);
  EdBoxY = AddNumberEdit(this, "EdBoxY", "Unit Height:", row(284 + 2 * RowHeight),
                         UnitField::TileSizeHeight);
  EdBoxX = AddNumberEdit(this, "EdBoxX", "Unit Width:", row(284 + 3 * RowHeight),
                         UnitField::TileSizeWidth);
  Button1 = AddButton(this, "Button1", "Set Box Size Interactively...",
                      {labelLeft, 284 + 4 * RowHeight + 4, WindowWidth, 25},
                      [this](TObject *s) { Button1Click(s); });
  Button1->SetHint(BoxSizeHint);

  decay->OnChange = [this](TObject *s) { decayChange(s); };
  rightClick->OnChange = [this](TObject *s) { rightClickChange(s); };
  selectable->OnClick = [this](TObject *s) { selectableClick(s); };
  Magic->OnClick = [this](TObject *s) { MagicClick(s); };
  EdSizeY->OnChange = [this](TObject *s) { EdSizeYChange(s); };
  EdSizeX->OnChange = [this](TObject *s) { EdSizeXChange(s); };
  EdBoxY->OnChange = [this](TObject *s) { EdBoxYChange(s); };
  EdBoxX->OnChange = [this](TObject *s) { EdBoxXChange(s); };
}

// top moves 22 pixels per heading, 20 per box, and 8 more between sections. The domain heading
// sits at 4, f0, f1 and f3 at 26, 46 and 66, and the type heading at 94.
void TfrmMain::CreateFlagBoxes() {
  int top = 4;
  auto heading = [&](const char *name, const char *caption, const char *hint) {
    AddHeading(this, name, caption, FlagLeft, top, FlagWidth, hint);
    top += 22;
  };
  // A flag box; the domain boxes carry Statwright's own hints, the others the shared ones.
  auto flag = [&](int bit, const char *hint = nullptr) {
    auto *box = AddFlagBox(this, bit, FlagLeft, top, FlagWidth, hint);
    top += 20;
    return box;
  };
  heading("hdDomain", "Unit Domain:", DomainHintCut);
  f0 = flag(0, DomainHint);
  f1 = flag(1, DomainHintCut);
  f3 = flag(3, DomainHintCut);
  top += 8;
  heading("hdType", "Unit Type:", "What sort of properties this unit has.");
  f2 = flag(2);
  f10 = flag(10);
  f15 = flag(15);
  f25 = flag(25);
  f27 = flag(27);
  top += 8;
  heading("hdBuilding", "Building Properties:", unitfields::BuildingHint);
  f5 = flag(5);
  f16 = flag(16);
  f20 = flag(20);
  top += 8;
  heading("hdResource", "Resource Information:", "");
  f9 = flag(9);
  f11 = flag(11);
  f12 = flag(12);
  f18 = flag(18);
  f22 = flag(22);
  f24 = flag(24);
  f21 = flag(21);

  // All 25 flag boxes share f0Click, which tells them apart by their tags.
  for (TCheckBox *box : {f0,  f1,  f2,  f3,  f5,  f6,  f7,  f8,  f9,  f10, f11, f12, f14,
                         f15, f16, f17, f18, f19, f20, f21, f22, f24, f25, f26, f27})
    box->OnClick = [this](TObject *s) { f0Click(s); };
}

// ---- Storing ------------------------------------------------------------------------

std::uint32_t TfrmMain::Shown(UnitField field) const {
  // CurrentUnit counts from 1 and the tables from 0, so unit 1 reads entry 0.
  return war2::readUnitField(UnitTables, war2::UnitRecordStart::UnitTables, field,
                             static_cast<unsigned>(CurrentUnit - 1));
}

// Fields cover different numbers of units, so a write is dropped when no unit is shown or when the
// unit lies past the field's count.
void TfrmMain::StoreField(UnitField field, std::uint32_t value) {
  const auto unit = static_cast<unsigned>(CurrentUnit - 1);
  if (CurrentUnit < 1 || unit >= war2::describe(field).count)
    return;
  war2::writeUnitField(UnitTables, war2::UnitRecordStart::UnitTables, field, unit, value);
}

// Integer division: with divisor 10, "255" stores 25.
void TfrmMain::StoreEdit(const TEdit *edit, UnitField field, std::int32_t divisor) {
  StoreField(field, static_cast<std::uint32_t>(StrToInt(edit->Text()) / divisor));
}

void TfrmMain::ReactRangeChange(TObject *) {
  StoreEdit(ReactRange, UnitField::HumanReactRange);
}
void TfrmMain::SightRangeChange(TObject *) {
  StoreEdit(SightRange, UnitField::SightRange);
}
void TfrmMain::HPChange(TObject *) {
  StoreEdit(HP, UnitField::HitPoints);
}
void TfrmMain::armorChange(TObject *) {
  StoreEdit(armor, UnitField::Armor);
}
void TfrmMain::AttackRangeChange(TObject *) {
  StoreEdit(AttackRange, UnitField::AttackRange);
}
void TfrmMain::cpuReactChange(TObject *) {
  StoreEdit(cpuReact, UnitField::ComputerReactRange);
}
void TfrmMain::annoyChange(TObject *) {
  StoreEdit(annoy, UnitField::AnnoyFactor);
}
void TfrmMain::pointsChange(TObject *) {
  StoreEdit(points, UnitField::ScoreValue);
}
// Each cost is stored as a tenth of the edit's number.
void TfrmMain::goldChange(TObject *) {
  StoreEdit(gold, UnitField::GoldCost, 10);
}
void TfrmMain::lumberChange(TObject *) {
  StoreEdit(lumber, UnitField::LumberCost, 10);
}
void TfrmMain::oilChange(TObject *) {
  StoreEdit(oil, UnitField::OilCost, 10);
}
void TfrmMain::BuildTimeChange(TObject *) {
  StoreEdit(BuildTime, UnitField::BuildTime);
}
void TfrmMain::EdSizeYChange(TObject *) {
  StoreEdit(EdSizeY, UnitField::BoxSizeHeight);
}
void TfrmMain::EdSizeXChange(TObject *) {
  StoreEdit(EdSizeX, UnitField::BoxSizeWidth);
}
void TfrmMain::EdBoxYChange(TObject *) {
  StoreEdit(EdBoxY, UnitField::TileSizeHeight);
}
void TfrmMain::EdBoxXChange(TObject *) {
  StoreEdit(EdBoxX, UnitField::TileSizeWidth);
}

void TfrmMain::bDamChange(TObject *) {
  StoreEdit(bDam, UnitField::BasicDamage);
  ShowDamage();
}

void TfrmMain::pDamChange(TObject *) {
  StoreEdit(pDam, UnitField::PiercingDamage);
  ShowDamage();
}

// The damage range from both edits; unchanged while either is empty.
void TfrmMain::ShowDamage() {
  if (bDam->Text().empty() || pDam->Text().empty())
    return;
  // Summed in 64 bits, so two large values cannot overflow. Basic 9 and piercing 3 show "6 to
  // 12.".
  const std::int64_t sum = std::int64_t{StrToInt(bDam->Text())} + StrToInt(pDam->Text());
  overall->SetCaption(IntToStr(sum / 2) + " to " + IntToStr(sum) + ".");
}

void TfrmMain::decayChange(TObject *) {
  // Zero means the unit never decays. Otherwise the caption shows six times the number in seconds,
  // so 5 gives "Decays in 30 seconds.". The raw number is stored.
  const std::int32_t v = StrToInt(decay->Text());
  dec->SetCaption(v != 0 ? "Decays in " + IntToStr(6 * std::int64_t{v}) + " seconds."
                         : "Never Decays");
  StoreField(UnitField::DecayRate, static_cast<std::uint32_t>(v));
}

void TfrmMain::PriorityChange(TObject *) {
  Label13->SetCaption(IntToStr(Priority->Position()));
  StoreField(UnitField::Priority, static_cast<std::uint32_t>(Priority->Position()));
}

void TfrmMain::missileChange(TObject *) {
  StoreField(UnitField::Missile, static_cast<std::uint32_t>(missile->ItemIndex()));
}

// Types 58 to 109 have no entry; their list is disabled and a choice is not stored.
void TfrmMain::rightClickChange(TObject *) {
  // The list has no entry for 0, so item 0 stores 1; UnitListClick takes one off when showing.
  StoreField(UnitField::RightButtonAction, static_cast<std::uint32_t>(rightClick->ItemIndex() + 1));
}

void TfrmMain::upgWClick(TObject *) {
  StoreField(UnitField::WeaponsUpgradable, upgW->Checked() ? 1 : 0);
}
void TfrmMain::upgAClick(TObject *) {
  StoreField(UnitField::ArmorUpgradable, upgA->Checked() ? 1 : 0);
}
void TfrmMain::selectableClick(TObject *) {
  StoreField(UnitField::Selectable, selectable->Checked() ? 1 : 0);
}
void TfrmMain::MagicClick(TObject *) {
  StoreField(UnitField::HasMagic, Magic->Checked() ? 1 : 0);
}

// Land, sea and air are the values 1, 2 and 4, so land and air together store 5.
void TfrmMain::StoreTargets() {
  StoreField(UnitField::CanTarget,
             (tL->Checked() ? 1u : 0u) + (tS->Checked() ? 2u : 0u) + (tA->Checked() ? 4u : 0u));
}
void TfrmMain::tLClick(TObject *) {
  StoreTargets();
}
void TfrmMain::tSClick(TObject *) {
  StoreTargets();
}
void TfrmMain::tAClick(TObject *) {
  StoreTargets();
}

// Besides storing the choice, mirrors it in the domain boxes: item 0 checks f0, item 1 f1, item 2
// f3. Any other index leaves all three clear.
void TfrmMain::unitTypeChange(TObject *) {
  StoreField(UnitField::UnitType, static_cast<std::uint32_t>(unitType->ItemIndex()));
  f0->SetChecked(false);
  f1->SetChecked(false);
  f3->SetChecked(false);
  TCheckBox *const domainBox[] = {f0, f1, f3};
  const int chosen = unitType->ItemIndex();
  if (chosen >= 0 && chosen < 3)
    domainBox[chosen]->SetChecked(true);
}

// The sender's tag is the flag bit, and the box's new state sets or clears that bit in the shown
// unit's flags; checking f9 adds 512.
void TfrmMain::f0Click(TObject *Sender) {
  auto *box = dynamic_cast<TCheckBox *>(Sender);
  if (!box || CurrentUnit < 1)
    return;
  const auto bit = static_cast<unsigned>(box->Tag());
  // UnitListClick sets Loading to 1 while it clears the boxes, and those unchecks must not erase
  // the unit's flags.
  if (!box->Checked() && Loading == 1)
    return;
  std::uint32_t flags = Shown(UnitField::Flags);
  flags = box->Checked() ? flags | (1u << bit) : flags & ~(1u << bit);
  StoreField(UnitField::Flags, flags);
}

// ---- Showing ------------------------------------------------------------------------

void TfrmMain::UnitListClick(TObject *) {
  // No selection gives -1 + 1 = 0, and nothing is shown.
  CurrentUnit = UnitList->ItemIndex() + 1;
  if (CurrentUnit < 1)
    return;
  // The sight range is shown signed.
  const unitfields::FieldValue value = [this](UnitField field) -> std::int64_t {
    const std::uint32_t v = Shown(field);
    return field == UnitField::SightRange ? static_cast<std::int32_t>(v) : std::int64_t{v};
  };
  unitfields::showFields(*this, SizeEdits, value);
  unitfields::showFields(*this, unitfields::shownControls(), value);

  const std::uint32_t targets = Shown(UnitField::CanTarget);
  tL->SetChecked(false);
  tA->SetChecked(false);
  tS->SetChecked(false);
  tL->SetChecked((targets & 1u) != 0);
  tS->SetChecked((targets & 2u) != 0);
  tA->SetChecked((targets & 4u) != 0);

  // Units past the right-button field's count get a disabled list with no choice.
  const bool hasAction =
      static_cast<unsigned>(CurrentUnit - 1) < war2::describe(UnitField::RightButtonAction).count;
  rightClick->SetEnabled(hasAction);
  rightClick->SetItemIndex(hasAction ? static_cast<int>(Shown(UnitField::RightButtonAction)) - 1
                                     : -1);

  // Only the form's direct children are visited. Every flag box is one; the other direct check
  // boxes, selectable and Magic, carry tag -1 and are left alone.
  Loading = 1;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto *box = dynamic_cast<TCheckBox *>(Controls(i)); box && box->Tag() != -1)
      box->SetChecked(false);
  Loading = 0;
  SetFlagBoxes();
}

// Checks the box of each set bit, so flags 5 check f0 and f2; a set bit without a box named fN is
// passed over.
void TfrmMain::SetFlagBoxes() {
  const std::uint32_t flags = Shown(UnitField::Flags);
  for (std::int32_t n = 0; n < 32; ++n)
    if ((flags >> n) & 1u)
      CheckFlagBox(n);
}

// Matches by name, not by tag, and checks every box of that name.
void TfrmMain::CheckFlagBox(std::int32_t N) {
  const std::string name = FlagName(N);
  for (int i = 0; i < ControlCount(); ++i)
    if (auto *box = dynamic_cast<TCheckBox *>(Controls(i)); box && box->Name() == name)
      box->SetChecked(true);
}

// ---- Search and box sizing ----------------------------------------------------------

void TfrmMain::txtNameKeyPress(TObject *, char &) {
  // Passes UnitListClick so the unit the search lands on is shown.
  unitsearch::searchUnitList(*UnitList, txtName->Text(), [this] { UnitListClick(UnitList); });
}

// Width goes with EdSizeX and height with EdSizeY. Text that is no integer makes the window start
// from DefaultSeed.
void TfrmMain::Button1Click(TObject *) {
  boxsizing::launchBoxSizing(
      *OpenDialog2, *gfxconv::SizeForm, {EdSizeX, EdSizeY},
      [](const std::string &text) -> std::optional<std::int32_t> {
        std::int32_t v = 0;
        if (TryStrToInt(text, v))
          return v;
        return std::nullopt;
      },
      [this](TObject *s, std::int32_t w, std::int32_t h) { SizeChanged(s, w, h); });
}

// Writing the edits runs EdSizeXChange and EdSizeYChange, which store the new box size in the
// unit's fields.
void TfrmMain::SizeChanged(TObject *, std::int32_t Width, std::int32_t Height) {
  boxsizing::reportBoxSize({EdSizeX, EdSizeY}, Width, Height);
}

} // namespace statwright
