/*
 * Carries out the two sizing helpers. launchBoxSizing goes from the file dialog to the shown
 * window and stops quietly at a cancelled dialog or a failed load; reportBoxSize writes the
 * reported numbers back.
 */
#include "unitdata/box_sizing.h"

#include <utility>

namespace boxsizing {

void launchBoxSizing(vcl::TOpenDialog &dialog, gfxconv::TSizeForm &sizeForm,
                     const BoxSizeEdits &edits, const SeedReader &readSeed,
                     gfxconv::TSizeChangeEvent onSizeChange) {
  if (!dialog.Execute())
    return;
  if (sizeForm.Visible())
    sizeForm.Close();
  // Set before loading, so even after a failed load the window reports to the editor that launched
  // it last.
  sizeForm.OnSizeChange = std::move(onSizeChange);
  if (!sizeForm.LoadGfx(dialog.FileName))
    return;
  sizeForm.BoxWidth = readSeed(edits.Width->Text()).value_or(DefaultSeed);
  sizeForm.BoxHeight = readSeed(edits.Height->Text()).value_or(DefaultSeed);
  sizeForm.Show();
}

void reportBoxSize(const BoxSizeEdits &edits, std::int32_t width, std::int32_t height) {
  edits.Width->SetText(std::to_string(width));
  edits.Height->SetText(std::to_string(height));
}

} // namespace boxsizing
