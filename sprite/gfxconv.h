// Converts a GFX sprite file into an 8-bit BMP sprite sheet with every frame in
// its own cell of a grid, and optionally a 1-bit mask of the opaque pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "sprite/gfx_file.h"
#include "sprite/palettes.h"

namespace gfxconv {

// What the caller supplies for the parts of a conversion that belong to the GUI.
struct GfxConvCallbacks {
  // Called once per frame, before its record is read: let the application
  // process its pending events. It may start another conversion.
  std::function<void()> ProcessMessages;
  // Shows one failure at once in a modal error box with an OK button. The text
  // is complete; show it unchanged. At most one call per conversion; the texts:
  //   Error opening file "<name>" : <system message>
  //   Error writing BMP header : <system message>
  //   Error writing monochrome BMP header : <system message>
  //   Error converting : Control byte $00 found.   (also $80, and $40 in kind 0)
  //   Error converting : <message>   (cut-off file, failed read or write, sheet too large)
  std::function<void(const std::string &)> ShowError;
};

// The header of the file that GfxToBmp read last. Stored as soon as the header
// is read and kept when the conversion fails later; after a conversion that
// returns, it holds that conversion's header even when a nested conversion ran
// from ProcessMessages. The sizing window takes the cell size from it.
extern TGfxHeader GfxHeader;

// Converts GfxName into the sheet BmpName and, when MaskName is not empty, the
// mask MaskName; both are created or truncated and are left on disk in any case.
//
// Frame k goes to cell column k mod FramesPerRow, cell row k div FramesPerRow;
// each cell is followed by PadX / PadY pixels of gap. Every pixel that no frame
// line covers holds BackgroundIndex; skipped pixels of compressed frames get
// TransparentIndex. Each byte of the sheet is written once.
// With UseFrameOffsets each frame is moved by its record's X and Y within its
// cell. Kind 0 or 1 selects the file's form (any value other than 0 is kind 1).
// A frame's pixels that fall outside its cell are dropped, and so are pixels of
// a run that reaches past the frame's width.
//
// Returns the frame count after a complete conversion, else 0 after the failure
// has been passed to callbacks.ShowError. A file without frames gives a
// 1078-byte sheet and 0 without a report. Sheets wider or higher than 65535
// pixels are refused with an "Error converting : " report.
//
// Palette holds at least 256 RGB triples (768 bytes), FramesPerRow is at least 1
// and the gaps are not negative; otherwise std::invalid_argument is thrown
// before any file is touched.
std::int32_t GfxToBmp(const std::string &GfxName, const std::string &BmpName,
                      const std::string &MaskName, std::span<const std::uint8_t> Palette,
                      std::int32_t FramesPerRow, std::int32_t PadX, std::int32_t PadY,
                      std::uint8_t BackgroundIndex, std::uint8_t TransparentIndex, bool Compressed,
                      bool UseFrameOffsets, std::uint8_t Kind,
                      const GfxConvCallbacks &callbacks = {});

} // namespace gfxconv
