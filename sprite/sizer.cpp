/*
 * Builds the sizing window in code. LoadGfx converts a GFX file through GfxToBmp into a temporary
 * BMP with one frame per cell row, loads it into the hidden Img and deletes the file. Painting
 * copies the frame that the scroll bar selects into the paint box and frames a white box centred
 * on it. Dragging in the paint box sets BoxWidth and BoxHeight, shows them in the size panel and
 * reports them through OnSizeChange. FormCreate must fill SheetPalette before LoadGfx passes it to
 * the converter.
 */
#include "sprite/sizer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/tempfiles/tempfiles.h"
#include "platform/vcl/control_builders.h"
#include "sprite/gfxconv.h"
#include "sprite/palettes.h"

using namespace vcl;

namespace gfxconv {

TSizeForm *SizeForm = nullptr;
// All zero until FormCreate fills it.
std::array<std::uint8_t, 768> SheetPalette{};

namespace {

// Set by every load, including one nested in a running conversion.
std::string TempPath;
std::string TempFileName;

constexpr int ScrollBarWidth = 13;
constexpr int SizePanelHeight = 21;
// Passed as both the background and the transparent index, so gaps and skipped pixels look alike
// on the sheet.
constexpr std::uint8_t SheetBackground = 22;

// Ends a load without a box: the converter has reported, or there are no frames.
struct SilentAbort {};

std::string SizeText(std::int32_t w, std::int32_t h) {
  char buf[32];
  // For example, 64 and 48 give "64 x 48".
  std::snprintf(buf, sizeof buf, "%d x %d", static_cast<int>(w), static_cast<int>(h));
  return buf;
}

// |2 pos - frame|, capped at the frame.
std::int32_t DraggedSize(int pos, std::int32_t frame) {
  // The box is centred, so a pointer d pixels from the centre gives a size of 2d. With frame 40,
  // pos 25 gives 10, pos 0 gives 40, and pos 50 gives 60, which is capped at 40. The 64-bit
  // product cannot overflow.
  const std::int64_t size = std::llabs(2 * std::int64_t{pos} - frame);
  return static_cast<std::int32_t>(std::min<std::int64_t>(size, frame));
}

// Shows the hourglass while a load runs; restores the cursor and deletes the
// temporary sheet when it ends. Keeps its own copy of the name, as a nested
// load during the conversion replaces TempFileName.
class SheetCleanup {
public:
  explicit SheetCleanup(std::string name) : name_(std::move(name)) {
    Screen->SetCursor(TCursor::crHourGlass);
  }
  // Runs on every way out of LoadGfx's try block, including exceptions. By then the sheet has
  // already been loaded into Img.
  ~SheetCleanup() {
    Screen->SetCursor(TCursor::crDefault);
    tempfiles::deleteFile(name_);
  }
  SheetCleanup(const SheetCleanup &) = delete;
  SheetCleanup &operator=(const SheetCleanup &) = delete;

private:
  std::string name_;
};

} // namespace

TSizeForm::TSizeForm(TComponent *owner) : TForm(owner, "SizeForm") {
  SetCaption("SizeForm");
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons(0);
  SetPosition(TPosition::poScreenCenter);
  SetShowHint(true);
  Font().SetName("MS Sans Serif");
  SetClientWidth(118);
  SetClientHeight(107);

  // Placed at x 105 beside the 105-pixel ImgPanel, which makes 118 the client width. 86 plus the
  // 21-pixel size panel gives the client height of 107.
  ScrollBar = new TScrollBar(this, "ScrollBar");
  ScrollBar->SetKind(TScrollBarKind::sbVertical);
  ScrollBar->SetBounds(105, 0, ScrollBarWidth, 86);
  ScrollBar->SetParams(1, 1, 100);
  // Stays disabled until a load with more than one frame.
  ScrollBar->SetEnabled(false);
  ScrollBar->SetHint("Image 1");
  ScrollBar->OnScroll = [this](TObject *s, TScrollCode c, int &p) { ScrollBarScroll(s, c, p); };

  SizePanel = new TPanel(this, "SizePanel");
  SizePanel->SetHeight(SizePanelHeight);
  SizePanel->SetAlign(TAlign::alBottom);
  SizePanel->SetCaption("");
  SizePanel->OnClick = [this](TObject *s) { SizePanelClick(s); };

  ImgPanel = AddPanel(this, "ImgPanel", {0, 0, 105, 86}, TBevelCut::bvNone);
  ImgPanel->SetCaption("");

  Img = new TImage(ImgPanel, "Img");
  Img->SetAutoSize(true);
  // Never shown: it only holds the sheet as the source for PaintBoxPaint's copy.
  Img->SetVisible(false);

  PaintBox = new TPaintBox(ImgPanel, "PaintBox");
  // Fills ImgPanel, so mouse coordinates are frame coordinates.
  PaintBox->SetAlign(TAlign::alClient);
  PaintBox->SetCursor(TCursor::crCross);
  PaintBox->OnPaint = [this](TObject *s) { PaintBoxPaint(s); };
  PaintBox->OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBoxMouseDown(s, b, sh, x, y);
  };
  PaintBox->OnMouseMove = [this](TObject *s, TShiftState sh, int x, int y) {
    PaintBoxMouseMove(s, sh, x, y);
  };
  PaintBox->OnMouseUp = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBoxMouseUp(s, b, sh, x, y);
  };

  OnCreate = [this](TObject *s) { FormCreate(s); };
  OnShow = [this](TObject *s) { FormShow(s); };
}

void TSizeForm::FormCreate(TObject *) {
  // Scales the 0-63 components to 0-252 (63 × 4).
  std::transform(gfxconv::BuiltInPalette.begin(), gfxconv::BuiltInPalette.end(),
                 SheetPalette.begin(),
                 [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 4); });
  ScrollBar->SetAlign(TAlign::alRight);
}

void TSizeForm::FormShow(TObject *) {
  // Drops a drag left over from the last time the window was shown.
  BoxDragging_ = false;
  ShowBoxSize();
}

void TSizeForm::ShowBoxSize() {
  SizePanel->SetCaption(SizeText(BoxWidth, BoxHeight));
}

bool TSizeForm::LoadGfx(const std::string &FileName) {
  bool result = false;
  try {
    const auto folder = tempfiles::tempPath();
    if (!folder)
      throw std::runtime_error("Cannot get path for temporary file.");
    TempPath = *folder;
    const auto file = tempfiles::createTempFile(TempPath, "GFX");
    if (!file)
      throw std::runtime_error("Cannot get a temporary filename.");
    TempFileName = *file;

    // Created before the conversion, so the temporary file is deleted even when GfxToBmp throws.
    const SheetCleanup cleanup(TempFileName);
    gfxconv::GfxConvCallbacks callbacks;
    // May start a nested LoadGfx, which replaces TempFileName. That is why sheet and the cleanup
    // keep their own copies of the name.
    callbacks.ProcessMessages = [] { Application->ProcessMessages(); };
    callbacks.ShowError = [](const std::string &text) {
      MessageDlg(text, TMsgDlgType::mtError, mbOK);
    };
    const std::string sheet = TempFileName;
    // One frame per row with no gaps, so frame k, counted from 0, occupies sheet rows k ×
    // FrameHeight to (k + 1) × FrameHeight. No mask is made.
    const std::int32_t n =
        gfxconv::GfxToBmp(FileName, sheet, "", SheetPalette, 1, 0, 0, SheetBackground,
                          SheetBackground, true, true, 0, callbacks);
    // GfxToBmp has already shown its error, or the file had no frames.
    if (n == 0)
      throw SilentAbort{};

    // GfxHeader holds this conversion's header even after a nested conversion.
    FrameWidth_ = gfxconv::GfxHeader.Width;
    FrameHeight_ = gfxconv::GfxHeader.Height;
    ImgPanel->SetWidth(FrameWidth_);
    // A 64 × 48 frame gives a client area of 77 × 69.
    SetClientWidth(ScrollBar->Width() + FrameWidth_);
    ImgPanel->SetHeight(FrameHeight_);
    SetClientHeight(SizePanel->Height() + FrameHeight_);

    // This must happen inside the cleanup's scope, before the file is deleted.
    Img->Picture().LoadFromFile(sheet);

    ScrollBar->SetMax(n);
    ScrollBar->SetEnabled(n > 1);
    // Scroll positions are 1-based frame numbers.
    ScrollBar->SetPosition(1);

    ShowBoxSize();
    GfxLoaded_ = true;
    result = true;
  } catch (const SilentAbort &) {
  } catch (const std::exception &e) {
    // Catches failures from the temporary file, the image load, and argument checks that GfxToBmp
    // throws. GfxToBmp's own failures arrive as a 0 return instead.
    MessageDlg(std::string("Error loading GFX: ") + e.what(), TMsgDlgType::mtError, mbOK);
  }
  return result;
}

void TSizeForm::ScrollBarScroll(TObject *, TScrollCode, int &ScrollPos) {
  if (!GfxLoaded_)
    return;
  ScrollBar->SetHint("Image " + std::to_string(ScrollPos));
  PaintBox->Repaint();
}

void TSizeForm::PaintBoxPaint(TObject *) {
  if (!GfxLoaded_)
    return;
  // With FrameHeight 48, frame 3 is copied from sheet rows 96 to 144.
  const int n = ScrollBar->Position();
  TCanvas &canvas = PaintBox->Canvas();
  canvas.CopyRect(Rect(0, 0, FrameWidth_, FrameHeight_), Img->Picture().Bitmap().Canvas(),
                  Rect(0, (n - 1) * FrameHeight_, FrameWidth_, n * FrameHeight_));
  // A frame 64 wide with a box 20 wide gives left 22.
  const int left = (FrameWidth_ - BoxWidth) / 2;
  const int top = (FrameHeight_ - BoxHeight) / 2;
  canvas.Brush().SetColor(RGB(255, 255, 255));
  canvas.FrameRect(Rect(left, top, left + BoxWidth, top + BoxHeight));
}

void TSizeForm::PaintBoxMouseDown(TObject *Sender, TMouseButton, TShiftState Shift, int X, int Y) {
  BoxDragging_ = true;
  // Applies the click position at once, so a click without a move sets the size.
  PaintBoxMouseMove(Sender, Shift, X, Y);
}

void TSizeForm::PaintBoxMouseMove(TObject *, TShiftState, int X, int Y) {
  if (!GfxLoaded_ || !BoxDragging_)
    return;
  BoxWidth = DraggedSize(X, FrameWidth_);
  BoxHeight = DraggedSize(Y, FrameHeight_);
  ShowBoxSize();
  // The event is optional.
  if (OnSizeChange)
    OnSizeChange(this, BoxWidth, BoxHeight);
  PaintBox->Repaint();
}

void TSizeForm::PaintBoxMouseUp(TObject *, TMouseButton, TShiftState, int, int) {
  BoxDragging_ = false;
}

void TSizeForm::SizePanelClick(TObject *) {
  // Clicking the size panel closes the window.
  Close();
}

} // namespace gfxconv
