/*
 * Creates form controls in one call each. Every builder makes its control with new under its
 * parent and name, leaving deletion to the component ownership that the control's constructor sets
 * up, then places it, sets the named properties and returns the raw pointer for further setup.
 * Shared steps live in local helpers: SetBounds unpacks a TBounds, GiveHint skips empty hints, and
 * AddList serves both list controls. AddLabelledEdit is built from AddLabel and AddEdit and
 * creates the label first.
 */
#include "platform/vcl/control_builders.h"

namespace vcl {

namespace {

void SetBounds(TControl *control, const TBounds &b) {
  control->SetBounds(b.Left, b.Top, b.Width, b.Height);
}

void GiveHint(TControl *control, const std::string &hint) {
  // An empty hint leaves the control's hint as it is instead of setting an empty one.
  if (!hint.empty())
    control->SetHint(hint);
}

// A drop-down list or a list box with its entries.
template <class List>
List *AddList(TWinControl *parent, const std::string &name, const TBounds &bounds, TItemList items,
              const std::string &hint) {
  // Each Add appends, so the list entries keep the order of the span.
  auto *list = new List(parent, name);
  SetBounds(list, bounds);
  for (const char *item : items)
    list->Items().Add(item);
  GiveHint(list, hint);
  return list;
}

} // namespace

TLabel *AddLabel(TWinControl *parent, const std::string &name, const std::string &caption, int left,
                 int top, const std::string &hint) {
  auto *label = new TLabel(parent, name);
  label->SetCaption(caption);
  label->SetLeft(left);
  label->SetTop(top);
  GiveHint(label, hint);
  return label;
}

TLabel *AddFixedLabel(TWinControl *parent, const std::string &name, const std::string &caption,
                      const TBounds &bounds, TAlignment alignment) {
  auto *label = new TLabel(parent, name);
  // AutoSize goes off before the bounds and caption are set, so the caption cannot change the
  // given size.
  label->SetAutoSize(false);
  label->SetAlignment(alignment);
  SetBounds(label, bounds);
  label->SetCaption(caption);
  return label;
}

TEdit *AddEdit(TWinControl *parent, const std::string &name, const TBounds &bounds,
               const std::string &hint) {
  auto *edit = new TEdit(parent, name);
  SetBounds(edit, bounds);
  GiveHint(edit, hint);
  return edit;
}

TEdit *AddLabelledEdit(TWinControl *parent, const std::string &name, const std::string &labelName,
                       const std::string &caption, int labelLeft, const TBounds &bounds,
                       const std::string &hint) {
  // The label sits 3 pixels below the edit's top: an edit at top 40 gets its label at top 43. Its
  // width comes from its caption.
  AddLabel(parent, labelName, caption, labelLeft, bounds.Top + 3, hint);
  // The label is created first, so it comes before the edit in its parent's control order.
  return AddEdit(parent, name, bounds, hint);
}

TCheckBox *AddCheckBox(TWinControl *parent, const std::string &name, const std::string &caption,
                       const TBounds &bounds, const std::string &hint) {
  auto *box = new TCheckBox(parent, name);
  box->SetCaption(caption);
  SetBounds(box, bounds);
  GiveHint(box, hint);
  return box;
}

TComboBox *AddComboBox(TWinControl *parent, const std::string &name, const TBounds &bounds,
                       TItemList items, const std::string &hint) {
  return AddList<TComboBox>(parent, name, bounds, items, hint);
}

TListBox *AddListBox(TWinControl *parent, const std::string &name, const TBounds &bounds,
                     TItemList items, const std::string &hint) {
  return AddList<TListBox>(parent, name, bounds, items, hint);
}

TGroupBox *AddGroupBox(TWinControl *parent, const std::string &name, const std::string &caption,
                       const TBounds &bounds) {
  auto *group = new TGroupBox(parent, name);
  group->SetCaption(caption);
  SetBounds(group, bounds);
  return group;
}

TPanel *AddPanel(TWinControl *parent, const std::string &name, const TBounds &bounds,
                 TBevelCut bevelOuter) {
  auto *panel = new TPanel(parent, name);
  SetBounds(panel, bounds);
  panel->SetBevelOuter(bevelOuter);
  return panel;
}

TBevel *AddRule(TWinControl *parent, const std::string &name, int left, int top, int width,
                const std::string &hint) {
  auto *rule = new TBevel(parent, name);
  rule->SetShape(TBevelShape::bsTopLine);
  // Only position and width vary; the height is always 2.
  rule->SetBounds(left, top, width, 2);
  GiveHint(rule, hint);
  return rule;
}

TButton *AddButton(TWinControl *parent, const std::string &name, const std::string &caption,
                   const TBounds &bounds, TNotifyEvent onClick) {
  auto *button = new TButton(parent, name);
  button->SetCaption(caption);
  SetBounds(button, bounds);
  // An empty onClick leaves the button with no click handler.
  button->OnClick = std::move(onClick);
  return button;
}

void SetDialogFrame(TForm &form, const std::string &caption, int clientWidth, int clientHeight,
                    std::optional<TBorderIcons> icons) {
  form.SetBorderStyle(TFormBorderStyle::bsDialog);
  // Without given icons, the form's current border icons stay as they are.
  if (icons)
    form.SetBorderIcons(*icons);
  form.SetCaption(caption);
  // These set the client area; the dialog frame is added around it.
  form.SetClientWidth(clientWidth);
  form.SetClientHeight(clientHeight);
}

} // namespace vcl
