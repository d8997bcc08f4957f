/*
 * Fills a form's controls from the shown unit's values. Each listed control is looked up by name,
 * then set as its Shown kind says.
 */
#include "unitdata/unit_field_display.h"

#include <string>

using namespace vcl;

namespace unitfields {

void showFields(TForm &form, std::span<const ShownControl> controls, const FieldValue &value) {
  for (const ShownControl &c : controls) {
    const std::int64_t v = value(c.field);
    switch (c.shown) {
    case Shown::Number:
      form.Find<TEdit>(c.name)->SetText(std::to_string(v));
      break;
    case Shown::TenTimes:
      // A stored cost is shown ten times larger; for example, a stored 40 appears as 400.
      form.Find<TEdit>(c.name)->SetText(std::to_string(v * 10));
      break;
    case Shown::Ticked:
      form.Find<TCheckBox>(c.name)->SetChecked(v != 0);
      break;
    case Shown::Position:
      form.Find<TScrollBar>(c.name)->SetPosition(static_cast<int>(v));
      break;
    case Shown::ListPosition:
      form.Find<TComboBox>(c.name)->SetItemIndex(static_cast<int>(v));
      break;
    }
  }
}

} // namespace unitfields
