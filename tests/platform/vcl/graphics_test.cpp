/*
 * Tests canvas drawing, bitmap loading, paint box painting and mouse input, image canvases, screen
 * grabs, the screen cursor and timers. The CanvasTest cases use standalone bitmaps with no form,
 * while the GraphicsTest fixture creates one form and shows it, so controls placed on it can paint
 * and take scripted input. Results are read back pixel by pixel through Canvas().Pixel and
 * compared with named colours.
 */
#include <filesystem>
#include <fstream>

#include "platform/vcl/testing/scripted_user.h"
#include "test_forms.h"
#include "tests/fixtures/test_folder.h"

using namespace vcl;
using vcltest::Log;

namespace {

class GraphicsTest : public vcl::testing::FormTest {
protected:
  GraphicsTest() {
    Application->CreateForm(form);
    form->Show();
  }
  TForm *form = nullptr;
};

TEST(CanvasTest, FrameRectDrawsTheOutlineInsideRightAndBottom) {
  TBitmap b;
  b.SetSize(10, 10);
  b.Canvas().Brush().SetColor(clBlack);
  b.Canvas().FillRect(Rect(0, 0, 10, 10));
  b.Canvas().Brush().SetColor(clWhite);
  // FrameRect treats right and bottom as exclusive: Rect(2,2,6,5) outlines x 2 to 5 and y 2 to 4,
  // so (5,2) and (2,4) turn white while (6,2), (2,5) and the inside point (3,3) stay black.
  b.Canvas().FrameRect(Rect(2, 2, 6, 5));
  b.Canvas().FrameRect(Rect(8, 8, 8, 8)); // empty: nothing
  for (auto [x, y] : {std::pair{2, 2}, {5, 2}, {2, 4}, {5, 4}, {3, 2}, {2, 3}})
    EXPECT_EQ(b.Canvas().Pixel(x, y), clWhite) << x << "," << y;
  for (auto [x, y] : {std::pair{3, 3}, {6, 2}, {2, 5}, {8, 8}, {1, 1}})
    EXPECT_EQ(b.Canvas().Pixel(x, y), clBlack) << x << "," << y;
  // Reading at x 10 of a 10-pixel-wide bitmap, outside it, gives 0xFFFFFFFF rather than a colour.
  EXPECT_EQ(b.Canvas().Pixel(10, 0), 0xFFFFFFFFu);
}

TEST(CanvasTest, TextOutUsesTheFontColourAndTheBrushUnlessClear) {
  TBitmap b;
  b.SetSize(60, 30);
  TCanvas &c = b.Canvas();
  c.Brush().SetColor(clTeal);
  c.FillRect(Rect(0, 0, 60, 30));
  c.Font().SetColor(clRed);
  c.Font().SetStyle(fsBold);
  // With a clear brush only the red glyph is drawn over the teal, so every red pixel must lie
  // right of and below the origin (12,10).
  c.Brush().SetStyle(TBrushStyle::bsClear);
  c.TextOut(12, 10, "W");
  int red = 0, other = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      const TColor p = c.Pixel(x, y);
      red += p == clRed;
      other += p != clRed && p != clTeal;
      if (p == clRed) {
        EXPECT_GE(x, 12);
        EXPECT_GE(y, 10);
      }
    }
  EXPECT_GT(red, 5);
  EXPECT_EQ(other, 0); // no smoothing: each pixel is field or font colour

  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(clYellow);
  // With a solid yellow brush even a space fills its cell, turning (41,1) yellow.
  c.TextOut(40, 0, " ");
  EXPECT_EQ(c.Pixel(41, 1), clYellow);
}

TEST(CanvasTest, BitmapsLoadWhateverTheExtension) {
  fixtures::TestFolder folder;
  TBitmap src;
  src.SetSize(3, 2);
  src.Canvas().SetPixel(2, 1, RGB(1, 2, 3));
  // The file is saved with a .tmp name and still loads, so loading does not go by the extension.
  const std::string path = folder.path("GFX12.tmp");
  src.SaveToFile(path);
  TBitmap loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.Width(), 3);
  EXPECT_EQ(loaded.Canvas().Pixel(2, 1), RGB(1, 2, 3));
  // Text content fails with EInvalidGraphic even under a .bmp name.
  EXPECT_THROW(loaded.LoadFromFile(folder.put("bad.bmp", "not a bitmap")), EInvalidGraphic);
}

TEST_F(GraphicsTest, PaintBoxCopiesAFrameAndFollowsADrag) {
  // A sheet of three 4x2 frames, frame n filled with colour n.
  TBitmap sheet;
  sheet.SetSize(4, 6);
  const TColor colours[] = {clRed, clLime, clBlue};
  for (int n = 0; n < 3; ++n) {
    sheet.Canvas().Brush().SetColor(colours[n]);
    sheet.Canvas().FillRect(Rect(0, 2 * n, 4, 2 * n + 2));
  }
  auto *box = new TPaintBox(form, "PaintBox");
  box->SetBounds(0, 0, 4, 2);
  int frame = 2;
  Log log;
  box->OnPaint = [&](TObject *) {
    box->Canvas().CopyRect(Rect(0, 0, 4, 2), sheet.Canvas(),
                           Rect(0, (frame - 1) * 2, 4, frame * 2));
    box->Canvas().Brush().SetColor(clWhite);
    // The white outline covers columns 1 and 2 after the copy, so (0,0) keeps the frame colour and
    // (1,0) is white.
    box->Canvas().FrameRect(Rect(1, 0, 3, 2));
  };
  box->OnMouseDown = [&](TObject *, TMouseButton b, TShiftState, int x, int y) {
    log.Add("down" + std::to_string(static_cast<int>(b)) + ":" + std::to_string(x) + "," +
            std::to_string(y));
  };
  box->OnMouseMove = [&](TObject *, TShiftState, int x, int y) {
    log.Add("move" + std::to_string(x) + "," + std::to_string(y));
  };
  box->OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int x, int y) {
    log.Add("up" + std::to_string(x) + "," + std::to_string(y));
  };
  box->Repaint();
  EXPECT_EQ(box->Canvas().Pixel(0, 0), clLime);
  EXPECT_EQ(box->Canvas().Pixel(1, 0), clWhite);
  frame = 3;
  box->Repaint();
  EXPECT_EQ(box->Canvas().Pixel(0, 1), clBlue);

  // A drag from (2,1) to (10,-3) in 2 steps gives one press, moves at the midpoint (6,-1) and the
  // end, and a release at the end; coordinates may leave the box.
  user.Drag(box, {2, 1}, {10, -3}, 2);
  EXPECT_EQ(log.Joined(), "down0:2,1 move6,-1 move10,-3 up10,-3");
  user.MouseDown(box, 0, 0, TMouseButton::mbRight);
  EXPECT_EQ(log.entries.back(), "down1:0,0");
}

TEST_F(GraphicsTest, ImageCanvasAndGrab) {
  auto *img = new TImage(form, "Image1");
  img->SetBounds(8, 8, 169, 41);
  img->Canvas().Brush().SetColor(clTeal);
  img->Canvas().FillRect(Rect(0, 0, 169, 41));
  // Drawing on the image's canvas sizes its picture to the control's bounds.
  EXPECT_EQ(img->Picture().Width(), 169);
  EXPECT_EQ(img->Canvas().Pixel(168, 40), clTeal);

  fixtures::TestFolder folder;
  const std::string png = folder.path("grab.png");
  ASSERT_TRUE(user.Grab(form, png));
  EXPECT_GT(std::filesystem::file_size(png), 0u);
}

TEST_F(GraphicsTest, HourglassCursorAndTimers) {
  Screen->SetCursor(TCursor::crHourGlass);
  EXPECT_EQ(Screen->Cursor(), TCursor::crHourGlass);
  Screen->SetCursor(TCursor::crDefault);
  EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);

  auto *t = new TTimer(form, "Timer1");
  t->SetInterval(1000);
  int ticks = 0;
  t->OnTimer = [&](TObject *) {
    ++ticks;
    throw Exception("tick failed");
  };
  // The exception thrown in OnTimer is shown in a message box that the scripted user answers with
  // OK; its text gains a trailing period.
  user.AnswerOk();
  t->Fire();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(user.LastBox().text, "tick failed.");
  // Fire on a disabled timer runs nothing, so ticks stays at 1.
  t->SetEnabled(false);
  t->Fire();
  EXPECT_EQ(ticks, 1);
}

} // namespace
