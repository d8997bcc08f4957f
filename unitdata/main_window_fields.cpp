// The unit field editor of the main window: the unit list and the controls of the shown unit.
#include "unitdata/TheMainForm.h"

#include "unitdata/unit_names.h"

using namespace vcl;

void TfrmMain::CreateFieldEditor() {
  UnitList = new TListBox(this, "UnitList");
  UnitList->SetBounds(8, 32, 161, 430);
  UnitList->SetHint("The Unit List");
  for (const char *name : statwright::designedUnitNames())
    UnitList->Items().Add(name);
}
