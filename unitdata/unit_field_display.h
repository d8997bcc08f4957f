// Showing a unit in the two unit-data editors: the controls named in a list take the shown
// unit's values of their fields, in the list's order.
#pragma once

#include "platform/vcl/vcl.h"
#include "unitdata/unit_fields.h"

#include <cstdint>
#include <functional>
#include <span>

namespace unitfields {

// A field's value of the shown unit, as the editor shows it.
using FieldValue = std::function<std::int64_t(war2::UnitField)>;

// Sets each control of `form` named in `controls` from value(field), in order. A text, state or
// position that differs from what the control shows runs the control's handler; setting a
// list's position runs none.
void showFields(vcl::TForm &form, std::span<const ShownControl> controls, const FieldValue &value);

} // namespace unitfields
