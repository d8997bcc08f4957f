// Fonts, pens, brushes, bitmaps and the canvas that draws on them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/types.h"

class QImage;

namespace vcl {

// Size is in points; Height in pixels (negative: character height, as in
// Win32). Setting one sets the other at the forms' design resolution of 96
// pixels per inch.
class TFont {
public:
  TFont();
  const std::string &Name() const { return name_; }
  void SetName(const std::string &name);
  int Size() const { return size_; }
  void SetSize(int points);
  int Height() const;
  void SetHeight(int pixels);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  void Assign(const TFont &other);
  // Pixel size used for drawing (character height).
  int PixelSize() const;

  std::function<void()> OnChange; // run by every setter

private:
  void Changed();
  std::string name_ = "MS Sans Serif";
  int size_ = 8;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
};

class TBrush {
public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) { style_ = s; }

private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

class TPen {
public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  int Width() const { return width_; }
  void SetWidth(int w) { width_ = w; }

private:
  TColor color_ = clBlack;
  int width_ = 1;
};

class TBitmap;

// Draws on a surface owned by a bitmap or a paint box. Coordinates are pixels
// of that surface; everything outside it is clipped.
class TCanvas : public TObject {
public:
  explicit TCanvas(std::function<QImage *()> surface);
  ~TCanvas() override;

  TFont &Font() { return font_; }
  TBrush &Brush() { return brush_; }
  TPen &Pen() { return pen_; }

  void FillRect(const TRect &r);  // with the brush
  void FrameRect(const TRect &r); // one-pixel outline with the brush's colour
  void Rectangle(int left, int top, int right, int bottom); // pen outline, brush inside
  void MoveTo(int x, int y);
  void LineTo(int x, int y); // the end point itself is not drawn
  // Text with its top left at (x, y), in the font's colour; the brush fills
  // the text's cell first unless its style is bsClear.
  void TextOut(int x, int y, const std::string &text);
  int TextWidth(const std::string &text) const;
  int TextHeight(const std::string &text) const;
  // Copies source's rectangle onto dest (scaled when the sizes differ).
  void CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect);
  void Draw(int x, int y, TBitmap &bitmap);
  TColor Pixel(int x, int y) const; // 0xFFFFFFFF outside the surface
  void SetPixel(int x, int y, TColor c);
  int Width() const;
  int Height() const;

  QImage *Surface() const; // nullptr when there is none

  // Run after every drawing operation (a paint box shows the result).
  std::function<void()> OnChanged;

private:
  void Changed();
  std::function<QImage *()> surface_;
  TFont font_;
  TBrush brush_;
  TPen pen_;
  TPoint penPos_;
};

class TBitmap : public TObject {
public:
  TBitmap();
  ~TBitmap() override;
  int Width() const;
  int Height() const;
  void SetWidth(int w);
  void SetHeight(int h);
  void SetSize(int w, int h); // new pixels are white
  bool Empty() const;
  // Reads a Windows bitmap whatever the file's extension; throws
  // EInvalidGraphic "Bitmap image is not valid" when it is none.
  void LoadFromFile(const std::string &path);
  void SaveToFile(const std::string &path) const; // BMP
  TCanvas &Canvas() { return *canvas_; }
  QImage &Image() { return *image_; }
  const QImage &Image() const { return *image_; }

  std::function<void()> OnChange; // size or content changed

private:
  std::unique_ptr<QImage> image_;
  std::unique_ptr<TCanvas> canvas_;
};

class TPicture : public TObject {
public:
  TBitmap &Bitmap() { return bitmap_; }
  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }
  void LoadFromFile(const std::string &path) { bitmap_.LoadFromFile(path); }

private:
  TBitmap bitmap_;
};

} // namespace vcl
