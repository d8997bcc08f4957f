// Render checks of form tests: a control grabbed to a file, captions that do not fit, the ink a
// control shows.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/vcl.h"

namespace vcl::testing {

class RenderChecks {
public:
  // Renders the control (a form: the whole window) into a PNG file.
  static bool Grab(TControl *control, const std::string &pngPath);
  // Names of the shown controls on the form whose caption does not fit their
  // width in their font (labels without word wrap, check boxes, buttons,
  // speed buttons, group boxes).
  static std::vector<std::string> ClippedCaptions(TForm *form);
  // The darkest grey drawn in the control as it shows now, 0 (black) to 255
  // (white): its text, where it has any.
  static int Ink(TControl *control);
};

} // namespace vcl::testing
