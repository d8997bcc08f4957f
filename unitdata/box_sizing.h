// How the two unit-data editors drive the sizing window over the shown unit's
// selection box. Each editor passes its own pair of box-size edits, its own
// way of reading a seed from them, and its SizeChanged handler; the edits'
// change handlers store (and check) what the window reports.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/vcl/vcl.h"
#include "sprite/sizer.h"

namespace boxsizing {

// The edits that show the selection box of the unit on view.
struct BoxSizeEdits {
  vcl::TEdit *Width = nullptr;
  vcl::TEdit *Height = nullptr;
};

// Reads an edit's text as the window's starting size; nothing when the text
// is no number of the editor's kind.
using SeedReader = std::function<std::optional<std::int32_t>(const std::string &)>;

// The size the window starts from when a text cannot be read.
constexpr std::int32_t DefaultSeed = 32;

// Asks for a GFX file; closes the window when it is visible, gives it
// onSizeChange, loads the file and, when that succeeds, starts the box from
// the edits and shows the window without blocking. Cancelling changes nothing.
void launchBoxSizing(vcl::TOpenDialog &dialog, gfxconv::TSizeForm &sizeForm,
                     const BoxSizeEdits &edits, const SeedReader &readSeed,
                     gfxconv::TSizeChangeEvent onSizeChange);

// The body of SizeChanged: the reported width and height go into the edits as
// decimal text, which runs each edit's change handler when its text changes.
void reportBoxSize(const BoxSizeEdits &edits, std::int32_t width, std::int32_t height);

} // namespace boxsizing
