/*
 * Tests the size window that shows the frames of a GFX file one at a time and lets the user drag a
 * centred box to choose a size. The fixture creates a main form and then SizeForm, and writes GFX
 * files built from solid or pictured frames into its own folder. Open loads a file, sets the
 * caller's box size, shows the form and repaints it, and every OnSizeChange report is collected in
 * `reports`. A scripted user scrolls, presses, drags, clicks and answers message boxes. The checks
 * read layout values and painted pixels, and confirm that every load leaves the temporary folder
 * empty and the cursor at its default.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <QTimer>

#include "platform/vcl/testing/scripted_user.h"
#include "sprite/palettes.h"
#include "sprite/sizer.h"
#include "tests/fixtures/gfx_builder.h"
#include "tests/fixtures/test_folder.h"

using namespace vcl;
using namespace gfxconv;
using vcl::testing::FormTest;
using vcl::testing::RecordKind;
namespace fs = std::filesystem;

namespace {

// The colour that sheet index i shows in the window.
TColor SheetColour(int i) {
  // The palette holds three bytes per index, and the window scales each byte by 4 as windowPalette
  // does.
  const auto &p = gfxconv::BuiltInPalette;
  return RGB(p[3 * i] * 4, p[3 * i + 1] * 4, p[3 * i + 2] * 4);
}

// Frames filled with one colour each, covering the whole cell.
gfxtest::GfxBuilder SolidFrames(std::uint16_t w, std::uint16_t h, const std::vector<int> &colours) {
  // Each colour becomes one kind-0 frame at (0, 0) that fills the whole cell.
  gfxtest::GfxBuilder b(0, w, h);
  for (int c : colours)
    b.add(gfxtest::codedFrame(0, 0,
                              std::vector<gfxtest::PictureLine>(h, gfxtest::PictureLine(w, c)), 0));
  return b;
}

class SizerTest : public FormTest, protected fixtures::TestFolder {
protected:
  void SetUp() override {
    // This runs before any load, so the tmp folder that TempFolderEmpty checks belongs to this
    // test.
    keepTemporaryFilesHere();

    // The caller's main window comes first, as in the programs.
    Application->CreateForm(main_);
    Application->CreateForm(SizeForm);
    form = SizeForm;
  }

  std::string Write(const std::string &name, const gfxtest::GfxBuilder &b) {
    const std::string p = path(name);
    b.write(p, true);
    return p;
  }

  // Opens the window as the unit-data editors do; false when the load failed.
  bool Open(const std::string &gfx, int boxW, int boxH) {
    // Closing first makes every Open go through Show again, which
    // ShowingEndsADragAndShowsTheCallersSize depends on.
    if (form->Visible())
      form->Close();
    form->OnSizeChange = [this](TObject *sender, std::int32_t w, std::int32_t h) {
      EXPECT_EQ(sender, form);
      reports.emplace_back(w, h);
    };
    // On failure the box size is left unset and the form stays hidden.
    if (!form->LoadGfx(gfx))
      return false;
    form->BoxWidth = boxW;
    form->BoxHeight = boxH;
    form->Show();
    // Repainting makes Pixel read the newly loaded frame straight away.
    form->PaintBox->Repaint();
    return true;
  }

  TColor Pixel(int x, int y) { return form->PaintBox->Canvas().Pixel(x, y); }

  bool TempFolderEmpty() const { return fs::is_empty(dir_ / "tmp"); }

  TForm *main_ = nullptr;
  TSizeForm *form = nullptr;
  std::vector<std::pair<int, int>> reports;
};

TEST_F(SizerTest, StartsEmptyWithTheScrollBarAtTheRightAndTheSizeLineAtTheBottom) {
  EXPECT_EQ(form->Caption(), "SizeForm");
  // The client area is 118 x 107, with a 13-wide scroll bar on the right and a 21-high size line
  // at the bottom.
  EXPECT_EQ(form->ClientWidth(), 118);
  EXPECT_EQ(form->ClientHeight(), 107);
  EXPECT_EQ(form->ScrollBar->Left(), 118 - 13);
  EXPECT_EQ(form->ScrollBar->Width(), 13);
  EXPECT_EQ(form->ScrollBar->Hint(), "Image 1");
  EXPECT_FALSE(form->ScrollBar->Enabled());
  EXPECT_EQ(form->SizePanel->Top(), 107 - 21);
  EXPECT_EQ(form->SizePanel->Caption(), "");
  EXPECT_EQ(SheetColour(22), RGB(44, 92, 16));
  EXPECT_EQ(SheetPalette[3 * 255], 252);
}

TEST_F(SizerTest, ShowsEachFrameAtItsSizeWithTheBoxCentred) {
  const std::vector<int> colours = {1, 2, 10, 12, 13, 14};
  gfxtest::GfxBuilder b(0, 8, 6);
  {
    // Frame 1 has a skipped pixel at (1, 1).
    std::vector<gfxtest::PictureLine> pic(6, gfxtest::PictureLine(8, colours[0]));
    pic[1][1] = gfxtest::Clear;
    b.add(gfxtest::codedFrame(0, 0, pic, 0));
  }
  for (std::size_t k = 1; k < colours.size(); ++k)
    b.add(gfxtest::codedFrame(
        0, 0, std::vector<gfxtest::PictureLine>(6, gfxtest::PictureLine(8, colours[k])), 0));

  ASSERT_TRUE(Open(Write("six.gfx", b), 2, 2));
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(form->FrameWidth(), 8);
  EXPECT_EQ(form->FrameHeight(), 6);
  // The window grows to the frame size plus the scroll bar's width and the size line's height.
  EXPECT_EQ(form->ClientWidth(), 13 + 8);
  EXPECT_EQ(form->ClientHeight(), 21 + 6);
  EXPECT_EQ(form->PaintBox->Width(), 8);
  EXPECT_EQ(form->PaintBox->Height(), 6);
  EXPECT_TRUE(form->ScrollBar->Enabled());
  EXPECT_EQ(form->ScrollBar->Max(), 6);
  EXPECT_EQ(form->ScrollBar->Position(), 1);
  EXPECT_EQ(form->SizePanel->Caption(), "2 x 2");

  EXPECT_EQ(Pixel(0, 0), SheetColour(colours[0]));
  EXPECT_EQ(Pixel(7, 5), SheetColour(colours[0]));
  // The skipped pixel shows RGB(44, 92, 16), which the first test ties to sheet index 22.
  EXPECT_EQ(Pixel(1, 1), RGB(44, 92, 16));
  // The box's left edge is (8 - 2) / 2 = 3 and its top edge is (6 - 2) / 2 = 2.
  EXPECT_EQ(Pixel(3, 2), clWhite); // the 2 x 2 box at ((8-2)/2, (6-2)/2)
  EXPECT_EQ(Pixel(4, 3), clWhite);

  // Scroll positions are 1-based, so position 5 shows colours[4].
  user.Scroll(form->ScrollBar, 5);
  EXPECT_EQ(form->ScrollBar->Hint(), "Image 5");
  EXPECT_EQ(Pixel(0, 0), SheetColour(colours[4]));
  EXPECT_EQ(Pixel(7, 5), SheetColour(colours[4]));
  EXPECT_EQ(Pixel(3, 2), clWhite);

  // Another file starts again at frame 1.
  ASSERT_TRUE(Open(Write("three.gfx", SolidFrames(4, 4, {2, 10, 12})), 2, 2));
  EXPECT_EQ(form->ScrollBar->Position(), 1);
  EXPECT_EQ(form->ScrollBar->Max(), 3);
  EXPECT_EQ(Pixel(0, 0), SheetColour(2));
  EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(SizerTest, TheScrollBarIsEnabledOnlyForMoreThanOneFrame) {
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(Open(
        Write("f.gfx", SolidFrames(5, 5, std::vector<int>(static_cast<std::size_t>(count), 1))), 1,
        1));
    // Max equals the frame count even when a single frame leaves the bar disabled.
    EXPECT_EQ(form->ScrollBar->Max(), count);
    EXPECT_EQ(form->ScrollBar->Enabled(), count > 1);
  }
}

TEST_F(SizerTest, AFileWithoutFramesShowsNothing) {
  EXPECT_FALSE(Open(Write("empty.gfx", gfxtest::GfxBuilder(0, 32, 32)), 32, 32));
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->GfxLoaded());
  EXPECT_TRUE(TempFolderEmpty());
  EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
}

TEST_F(SizerTest, APressAtTheCentreGivesAnEmptyBox) {
  ASSERT_TRUE(Open(Write("f.gfx", SolidFrames(32, 32, {1})), 20, 20));
  EXPECT_EQ(Pixel(6, 6), clWhite);
  // The size is |2x - W| by |2y - H|, so a press at (16, 16) in a 32 x 32 frame gives 0 x 0, and
  // an empty box draws no white.
  user.MouseDown(form->PaintBox, 16, 16);
  EXPECT_EQ(form->SizePanel->Caption(), "0 x 0");
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 0}}));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(Pixel(x, y), SheetColour(1)) << x << "," << y;
}

TEST_F(SizerTest, DragsBeyondTheFrameCapAtItsSize) {
  ASSERT_TRUE(Open(Write("f.gfx", SolidFrames(24, 31, {1})), 4, 4));
  struct Case {
    TPoint to;
    int w, h;
  };
  // Every case starts at (12, 15) in a 24 x 31 frame. (18, 10) gives |36 - 24| = 12 by |20 - 31| =
  // 11, and (30, 15) gives 36, capped at 24, by 1.
  for (const Case &c : std::vector<Case>{{{18, 10}, 12, 11},
                                         {{100, 200}, 24, 31},
                                         {{-40, -40}, 24, 31},
                                         {{24, 0}, 24, 31},
                                         {{0, 31}, 24, 31},
                                         {{30, 15}, 24, 1}}) {
    SCOPED_TRACE(std::to_string(c.to.X) + "," + std::to_string(c.to.Y));
    user.Drag(form->PaintBox, {12, 15}, c.to);
    EXPECT_EQ(form->BoxWidth, c.w);
    EXPECT_EQ(form->BoxHeight, c.h);
    EXPECT_EQ(form->SizePanel->Caption(), std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_EQ(reports.back(), std::make_pair(c.w, c.h));
  }
  // The largest box lies on the frame's edges.
  user.Drag(form->PaintBox, {12, 15}, {500, 500});
  EXPECT_EQ(Pixel(0, 0), clWhite);
  EXPECT_EQ(Pixel(23, 30), clWhite);
  EXPECT_EQ(Pixel(12, 15), SheetColour(1));
}

TEST_F(SizerTest, EveryDragStepReportsTheNewSize) {
  ASSERT_TRUE(Open(Write("f.gfx", SolidFrames(32, 32, {1})), 32, 32));
  // The press reports 0 x 0 and each of the 4 steps reports once. The step ending at (22, 20)
  // gives |44 - 32| = 6 by |40 - 32| = 8 doubled to 12 x 8.
  user.Drag(form->PaintBox, {16, 16}, {28, 24}, 4);
  EXPECT_EQ(reports,
            (std::vector<std::pair<int, int>>{{0, 0}, {6, 4}, {12, 8}, {18, 12}, {24, 16}}));
  EXPECT_EQ(form->SizePanel->Caption(), "24 x 16");
  EXPECT_FALSE(form->BoxDragging());

  // Moves without a pressed button change nothing.
  user.MouseMove(form->PaintBox, 2, 2, ssNone);
  EXPECT_EQ(reports.size(), 5u);
  EXPECT_EQ(form->BoxWidth, 24);

  // Any button starts a drag; an unset callback is not called.
  form->OnSizeChange = nullptr;
  user.MouseDown(form->PaintBox, 20, 30, TMouseButton::mbRight);
  EXPECT_EQ(form->SizePanel->Caption(), "8 x 28");
  user.MouseUp(form->PaintBox, 20, 30, TMouseButton::mbRight);
}

TEST_F(SizerTest, TheBoxIsCentredWithTruncatingDivision) {
  struct Case {
    int boxW, boxH, left, top;
  };
  // Frame 31 x 20.
  for (const Case &c : std::vector<Case>{{10, 6, 10, 7}, {32, 23, 0, -1}}) {
    SCOPED_TRACE(c.boxW);
    ASSERT_TRUE(Open(Write("f.gfx", SolidFrames(31, 20, {1})), c.boxW, c.boxH));
    const int right = c.left + c.boxW - 1, bottom = c.top + c.boxH - 1;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 31; ++x) {
        const bool inside = x >= c.left && x <= right && y >= c.top && y <= bottom;
        const bool edge = inside && (x == c.left || x == right || y == c.top || y == bottom);
        ASSERT_EQ(Pixel(x, y), edge ? clWhite : SheetColour(1)) << x << "," << y;
      }
  }
}

TEST_F(SizerTest, ShowingEndsADragAndShowsTheCallersSize) {
  ASSERT_TRUE(Open(Write("f.gfx", SolidFrames(32, 32, {1})), 32, 32));
  EXPECT_EQ(form->SizePanel->Caption(), "32 x 32");
  // The press starts a drag and reports once, and reopening through Show ends that drag, so the
  // later move reports nothing.
  user.MouseDown(form->PaintBox, 20, 20);
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(Open(Write("f.gfx", SolidFrames(32, 32, {1})), 12, 14));
  EXPECT_EQ(form->SizePanel->Caption(), "12 x 14");
  user.MouseMove(form->PaintBox, 0, 0);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(form->BoxWidth, 12);
}

TEST_F(SizerTest, BeforeAFileIsLoadedDraggingDoesNothing) {
  form->OnSizeChange = [this](TObject *, std::int32_t w, std::int32_t h) {
    reports.emplace_back(w, h);
  };
  // With no frames loaded, a drag neither reports nor changes the box size.
  form->BoxWidth = 7;
  form->Show();
  user.Drag(form->PaintBox, {0, 0}, {50, 50});
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(form->BoxWidth, 7);
}

TEST_F(SizerTest, AClickOnTheSizeLineHidesTheWindow) {
  ASSERT_TRUE(Open(Write("f.gfx", SolidFrames(8, 8, {1})), 4, 4));
  ASSERT_TRUE(form->Visible());
  user.Click(form->SizePanel);
  EXPECT_FALSE(form->Visible());
  // Hiding the window must not end the application.
  EXPECT_FALSE(Application->Terminated());
}

// Every path that created the temporary sheet deletes it and restores the
// cursor; failures show one error box.
TEST_F(SizerTest, TheTemporarySheetIsDeletedOnEveryPath) {
  struct Case {
    const char *name;
    std::function<std::string()> file;
    bool result;
    // A non-empty box also makes the loop queue an OK answer before loading.
    std::string box; // the start of the one box shown, or empty
  };
  const std::string missing = (dir_ / "missing.gfx").string();
  const std::vector<Case> cases = {
      {"success",
       [&] {
         return Write("ok.gfx", SolidFrames(4, 4, {1, 2}));
       },
       true, ""},
      {"conversion error",
       [&] {
         gfxtest::Frame f;
         f.Width = 4;
         f.Height = 1;
         // This single line holds only a control byte 0x00, which the conversion rejects with the
         // message below.
         f.lines = {{0x00}};
         return Write("bad.gfx", gfxtest::GfxBuilder(0, 4, 4).add(f));
       },
       false, "Error converting : Control byte $00 found."},
      {"missing file", [&] { return missing; }, false, "Error opening file \"" + missing + "\" : "},
      {"sheet that is no bitmap", [&] { return Write("zero.gfx", SolidFrames(0, 3, {1})); }, false,
       "Error loading GFX: Bitmap image is not valid"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    user.ClearBoxes();
    const std::string file = c.file();
    if (!c.box.empty())
      user.AnswerOk();
    EXPECT_EQ(form->LoadGfx(file), c.result);
    EXPECT_TRUE(TempFolderEmpty());
    EXPECT_EQ(Screen->Cursor(), TCursor::crDefault);
    if (c.box.empty()) {
      EXPECT_TRUE(user.Boxes().empty());
      continue;
    }
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
    EXPECT_EQ(user.LastBox().caption, "Error");
    // rfind(text, 0) == 0 is a prefix test, because the missing-file message ends with the
    // system's own reason.
    EXPECT_EQ(user.LastBox().text.rfind(c.box, 0), 0u) << user.LastBox().text;
  }
}

// The conversion lets pending input run, which may load another file.
TEST_F(SizerTest, ALoadStartedDuringAConversionLeavesNoSheetBehind) {
  const std::string outer = Write("outer.gfx", SolidFrames(4, 4, {1, 2, 3}));
  const std::string inner = Write("inner.gfx", SolidFrames(6, 5, {2}));
  bool innerResult = false;
  // The zero-delay timer fires while the outer conversion lets messages run, so the inner load
  // happens in the middle of it. The outer file's frames are the ones that stay, and neither
  // temporary sheet is left behind.
  QTimer::singleShot(0, [&] { innerResult = form->LoadGfx(inner); });
  EXPECT_TRUE(form->LoadGfx(outer));
  EXPECT_TRUE(innerResult);
  EXPECT_TRUE(TempFolderEmpty());
  EXPECT_EQ(form->FrameWidth(), 4);
  EXPECT_EQ(form->ScrollBar->Max(), 3);
}

TEST_F(SizerTest, ATemporaryFolderOrFileThatCannotBeHadIsReported) {
  const std::string gfx = Write("ok.gfx", SolidFrames(4, 4, {1}));
  for (const auto &[folder, text] : std::vector<std::pair<std::string, std::string>>{
           {(dir_ / "no such folder").string(), "Cannot get path for temporary file."},
           {"/proc", "Cannot get a temporary filename."}}) {
    SCOPED_TRACE(folder);
    // TMPDIR is restored at the end of each pass, so the next case and later tests use the normal
    // folder.
    const fixtures::ScopedVariable temporaryFiles("TMPDIR", folder);
    user.ClearBoxes();
    user.AnswerOk();
    EXPECT_FALSE(form->LoadGfx(gfx));
    ASSERT_EQ(user.Boxes().size(), 1u);
    EXPECT_EQ(user.LastBox().caption, "Error");
    EXPECT_EQ(user.LastBox().text, "Error loading GFX: " + text);
    EXPECT_FALSE(form->GfxLoaded());
  }
}

} // namespace
