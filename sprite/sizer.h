// The sizing window: shows the frames of a GFX sprite one at a time with a
// white box centred on the frame, which the user sizes by dragging.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/vcl/vcl.h"

namespace gfxconv {

// Reports a new box size: (the window, width, height).
using TSizeChangeEvent =
    std::function<void(vcl::TObject *Sender, std::int32_t Width, std::int32_t Height)>;

class TSizeForm : public vcl::TForm {
public:
  explicit TSizeForm(vcl::TComponent *owner);

  vcl::TScrollBar *ScrollBar;
  vcl::TPanel *SizePanel;
  vcl::TPanel *ImgPanel;
  vcl::TImage *Img;
  vcl::TPaintBox *PaintBox;

  // Converts the GFX file into a temporary sheet, loads its frames and
  // prepares frame 1; false after a failure, which has been shown already.
  // Does not show the window.
  bool LoadGfx(const std::string &FileName);

  std::int32_t BoxWidth = 0;
  std::int32_t BoxHeight = 0;
  TSizeChangeEvent OnSizeChange;

  void FormCreate(vcl::TObject *Sender);
  void FormShow(vcl::TObject *Sender);
  void ScrollBarScroll(vcl::TObject *Sender, vcl::TScrollCode ScrollCode, int &ScrollPos);
  void PaintBoxPaint(vcl::TObject *Sender);
  void PaintBoxMouseDown(vcl::TObject *Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                         int X, int Y);
  void PaintBoxMouseMove(vcl::TObject *Sender, vcl::TShiftState Shift, int X, int Y);
  void PaintBoxMouseUp(vcl::TObject *Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                       int X, int Y);
  void SizePanelClick(vcl::TObject *Sender);

  std::int32_t FrameWidth() const { return FrameWidth_; }
  std::int32_t FrameHeight() const { return FrameHeight_; }
  bool GfxLoaded() const { return GfxLoaded_; }
  bool BoxDragging() const { return BoxDragging_; }

private:
  void ShowBoxSize();

  std::int32_t FrameWidth_ = 0;
  std::int32_t FrameHeight_ = 0;
  bool GfxLoaded_ = false;
  bool BoxDragging_ = false;
};

// The sheet's colours: the built-in palette with every byte times 4; filled
// when the window is created.
extern std::array<std::uint8_t, 768> SheetPalette;

extern TSizeForm *SizeForm;

} // namespace gfxconv
