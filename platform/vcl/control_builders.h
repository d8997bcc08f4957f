// Building a form's controls in one call each: the control is created under its name in its
// parent (and owned by the parent's form), placed, and given what the call names; the rest
// (fonts, colours, tags, events beyond a button's click) the form sets on the control returned.
// The order of the calls is the order of the controls, and so their tab order.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

namespace vcl {

// A control's place in its parent's client area.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// The list entries of a drop-down list or list box, in order.
using TItemList = std::span<const char *const>;

// A label that takes the size of its caption, its top left corner at (left, top).
TLabel *AddLabel(TWinControl *parent, const std::string &name, const std::string &caption, int left,
                 int top, const std::string &hint = {});
// A label of a fixed size (AutoSize off): the caption is aligned inside the bounds and cut
// at their edges.
TLabel *AddFixedLabel(TWinControl *parent, const std::string &name, const std::string &caption,
                      const TBounds &bounds, TAlignment alignment = TAlignment::taLeftJustify);

TEdit *AddEdit(TWinControl *parent, const std::string &name, const TBounds &bounds,
               const std::string &hint = {});
// An edit with its caption on a label to its left (named labelName, at labelLeft), the label
// 3 pixels lower than the edit so that both texts stand on one line. A hint goes to both.
TEdit *AddLabelledEdit(TWinControl *parent, const std::string &name, const std::string &labelName,
                       const std::string &caption, int labelLeft, const TBounds &bounds,
                       const std::string &hint = {});

TCheckBox *AddCheckBox(TWinControl *parent, const std::string &name, const std::string &caption,
                       const TBounds &bounds, const std::string &hint = {});
TComboBox *AddComboBox(TWinControl *parent, const std::string &name, const TBounds &bounds,
                       TItemList items, const std::string &hint = {});
TListBox *AddListBox(TWinControl *parent, const std::string &name, const TBounds &bounds,
                     TItemList items, const std::string &hint = {});

TGroupBox *AddGroupBox(TWinControl *parent, const std::string &name, const std::string &caption,
                       const TBounds &bounds);
TPanel *AddPanel(TWinControl *parent, const std::string &name, const TBounds &bounds,
                 TBevelCut bevelOuter);
// A thin horizontal line (a bevel's top line), 2 pixels high.
TBevel *AddRule(TWinControl *parent, const std::string &name, int left, int top, int width,
                const std::string &hint = {});

// A push button; onClick runs on each click, after its form's BeforeCommand.
TButton *AddButton(TWinControl *parent, const std::string &name, const std::string &caption,
                   const TBounds &bounds, TNotifyEvent onClick = {});

// The frame of a small window: a dialog border, the caption and the client size; given border
// icons replace the form's.
void SetDialogFrame(TForm &form, const std::string &caption, int clientWidth, int clientHeight,
                    std::optional<TBorderIcons> icons = std::nullopt);

} // namespace vcl
