// Statwright Lite's main window: the host's unit data, one unit type at a
// time, with range-checked edit boxes that store into the link's record copy.
#pragma once

#include "hostlink/TesseraTools.h"
#include "platform/vcl/control_builders.h"
#include "platform/vcl/vcl.h"
#include "scenario/unit_data.h"

#include <array>
#include <cstdint>
#include <string>

namespace statwright_lite {

class TfrmMain : public vcl::TForm {
public:
  explicit TfrmMain(vcl::TComponent *owner);

  vcl::TEdit *txtName;
  vcl::TListBox *UnitList;

  vcl::TGroupBox *UnitStats;
  vcl::TEdit *ReactRange, *SightRange, *HP, *armor;
  vcl::TComboBox *unitType;
  vcl::TCheckBox *upgW, *upgA, *selectable;

  vcl::TGroupBox *AttackingInfo;
  vcl::TEdit *AttackRange, *bDam, *pDam;
  vcl::TLabel *overall;
  vcl::TComboBox *missile;
  vcl::TCheckBox *t0, *t1, *t2;

  vcl::TGroupBox *AITreatment;
  vcl::TScrollBar *Priority;
  vcl::TLabel *Label13;
  vcl::TEdit *cpuReact, *annoy, *points;

  vcl::TGroupBox *UnitCost;
  vcl::TEdit *gold, *lumber, *oil, *BuildTime;

  vcl::TEdit *decay;
  vcl::TLabel *lbldec;
  // EdBox* hold the selection box's size, EdSize* the tile size ("Unit Width:", "Unit
  // Height:"): the other way round from Statwright's boxes of the same names.
  vcl::TEdit *EdBoxY, *EdSizeY, *EdBoxX, *EdSizeX;
  vcl::TButton *Button1;
  vcl::TComboBox *rightClick;
  vcl::TCheckBox *Magic;
  // f[N] is the box "fN" of Flags bit N.
  std::array<vcl::TCheckBox *, 28> f{};

  vcl::TOpenDialog *OpenGFX;
  vcl::TMainMenu *MainMenu1;
  vcl::TMenuItem *File1, *MakesChanges1, *CancelChanges1, *Help1, *Help2, *About1;

  // The unit type shown, 0 to 109.
  std::int32_t CurrentUnit = 0;
  // 1 while the flag and target boxes are set for a shown unit.
  std::uint8_t Loading = 0;

  void FormCreate(vcl::TObject *Sender);
  void FormShow(vcl::TObject *Sender);
  void FormDestroy(vcl::TObject *Sender);
  void UnitListClick(vcl::TObject *Sender);
  // Limits the window's size to six inches either way.
  void WMGetMinMaxInfo();

  void MakesChanges1Click(vcl::TObject *Sender);
  void CancelChanges1Click(vcl::TObject *Sender);
  void Help2Click(vcl::TObject *Sender);
  void About1Click(vcl::TObject *Sender);

  void goldChange(vcl::TObject *Sender);
  void lumberChange(vcl::TObject *Sender);
  void oilChange(vcl::TObject *Sender);
  void BuildTimeChange(vcl::TObject *Sender);
  void AttackRangeChange(vcl::TObject *Sender);
  void bDamChange(vcl::TObject *Sender);
  void pDamChange(vcl::TObject *Sender);
  void ReactRangeChange(vcl::TObject *Sender);
  void cpuReactChange(vcl::TObject *Sender);
  void annoyChange(vcl::TObject *Sender);
  void armorChange(vcl::TObject *Sender);
  void decayChange(vcl::TObject *Sender);
  void EdSizeXChange(vcl::TObject *Sender);
  void EdSizeYChange(vcl::TObject *Sender);
  void EdBoxXChange(vcl::TObject *Sender);
  void EdBoxYChange(vcl::TObject *Sender);
  void HPChange(vcl::TObject *Sender);
  void pointsChange(vcl::TObject *Sender);
  void SightRangeChange(vcl::TObject *Sender);

  void PriorityChange(vcl::TObject *Sender);
  void unitTypeChange(vcl::TObject *Sender);
  void missileChange(vcl::TObject *Sender);
  void rightClickChange(vcl::TObject *Sender);
  void selectableClick(vcl::TObject *Sender);
  void upgWClick(vcl::TObject *Sender);
  void upgAClick(vcl::TObject *Sender);
  void MagicClick(vcl::TObject *Sender);
  void t0Click(vcl::TObject *Sender);
  void f0Click(vcl::TObject *Sender);
  void Button1Click(vcl::TObject *Sender);
  void SizeChanged(vcl::TObject *Sender, std::int32_t Width, std::int32_t Height);
  void txtNameKeyPress(vcl::TObject *Sender, char &Key);

private:
  using Handler = void (TfrmMain::*)(vcl::TObject *Sender);
  // The label left of a number box, 4 pixels lower than the box.
  struct BoxLabel {
    const char *name;
    const char *caption;
    int left;
  };

  void CreateControls();
  void CreateMenu();
  void CreateUnitList();
  void CreateUnitStats();
  void CreateFlagBoxes();
  void CreateAttackingInfo();
  void CreateAITreatment();
  void CreateUnitCost();
  void CreateSizesAndActions();
  void CreatePropertyHeadings();
  // A number box of the range table (unitdata_lite/number_boxes.h) and its label: the two take
  // `hint`, or else the shared hint of the box's field, and the box takes as many characters as
  // that field's edits; the box shows "0" and runs `handler` on every change.
  vcl::TEdit *AddNumberBox(vcl::TWinControl *parent, const std::string &name,
                           const vcl::TBounds &box, const BoxLabel &label, Handler handler,
                           const char *hint = nullptr);
  // A drop-down list showing `field`, with the field's shared hint; a choice runs `handler`.
  vcl::TComboBox *AddFieldList(vcl::TWinControl *parent, const std::string &name,
                               const vcl::TBounds &at, vcl::TItemList items, war2::UnitField field,
                               Handler handler);
  void CloseLinkAndEnd(bool Save);
  // Checks the box's text against its range and stores it; false (after the
  // range message) when the text is rejected. While a unit is shown the box
  // takes the unit's own value, which is neither checked nor stored again.
  bool StoreNumber(vcl::TEdit *box);
  void RejectNumber(vcl::TEdit *box);
  void ShowDamageRange(vcl::TEdit *edited);
  void StoreByte(war2::UnitField field, vcl::TCheckBox *box);
  // The host record's unit data, and the shown unit type's entry in it.
  static war2::TUnitData Data();
  unsigned Unit() const;
  void Store(war2::UnitField field, std::uint32_t value);

  bool ShowingUnit = false; // UnitListClick is setting the controls
};

// The link to the host, created with the main window and freed with it.
extern TTesseraInterface *Link;

extern TfrmMain *frmMain;

// The program's exit status once its event loop has returned `LoopResult` and its forms are
// destroyed: non-zero when it ended without the switch or because the host link failed.
int liteExitStatus(int LoopResult);

} // namespace statwright_lite
