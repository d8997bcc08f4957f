/*
 * Drawing goes onto a QImage that the canvas fetches through its callback on every call. Each
 * operation does nothing when there is no usable surface. Otherwise it paints with a QPainter that
 * closes before Changed() fires OnChanged. TFont keeps its size in points and converts to pixels
 * at the fixed design resolution, and ToQFont turns it into a QFont drawn without antialiasing.
 * TBitmap owns the QImage and a canvas whose callback returns it, and it passes the canvas's
 * change notifications on as its own OnChange.
 */
#include "platform/vcl/graphics.h"

#include <cmath>
#include <cstdlib>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/vcl/forms.h"
#include "platform/vcl/qt_private.h"

namespace vcl {

using detail::ToQ;
using detail::ToQColor;

namespace {
// Forms are laid out in pixels at the resolution they were designed at, so
// fonts are sized for it too, whatever the screen's.
constexpr int DesignPpi = 96;

// The pixel size is clamped to at least 1 because QFont does not accept a pixel size of zero.
QFont ToQFont(const TFont &f) {
  QFont q(ToQ(f.Name()));
  q.setPixelSize(std::max(1, f.PixelSize()));
  q.setBold(f.Style() & fsBold);
  q.setItalic(f.Style() & fsItalic);
  q.setUnderline(f.Style() & fsUnderline);
  q.setStrikeOut(f.Style() & fsStrikeOut);
  q.setStyleStrategy(QFont::NoAntialias);
  return q;
}

QRect ToQRect(const TRect &r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}
} // namespace

// ---- TFont -------------------------------------------------------------------

TFont::TFont() = default;

void TFont::Changed() {
  if (OnChange)
    OnChange();
}
void TFont::SetName(const std::string &name) {
  name_ = name;
  Changed();
}
void TFont::SetSize(int points) {
  size_ = points;
  Changed();
}
int TFont::Height() const {
  // The result is points times 96/72, rounded and negated. For size 8 that is 10.67, which rounds
  // to 11, so Height is -11.
  return -static_cast<int>(std::lround(size_ * DesignPpi / 72.0));
}
void TFont::SetHeight(int pixels) {
  // Only the magnitude is used, so a positive or negative height gives the same size. For -13, 13
  // * 0.75 = 9.75 rounds to 10 points, and Height() then reads back -13.
  size_ = static_cast<int>(std::lround(std::abs(pixels) * 72.0 / DesignPpi));
  Changed();
}
void TFont::SetColor(TColor c) {
  color_ = c;
  Changed();
}
void TFont::SetStyle(TFontStyles s) {
  style_ = s;
  Changed();
}
void TFont::Assign(const TFont &other) {
  name_ = other.name_;
  size_ = other.size_;
  color_ = other.color_;
  style_ = other.style_;
  Changed();
}
int TFont::PixelSize() const {
  return std::abs(Height());
}

// ---- TCanvas -------------------------------------------------------------------

TCanvas::TCanvas(std::function<QImage *()> surface) : surface_(std::move(surface)) {
  // The canvas text colour starts at clBlack, which replaces the font's default clWindowText.
  font_.SetColor(clBlack);
}
TCanvas::~TCanvas() = default;

QImage *TCanvas::Surface() const {
  // A missing callback or a null image both count as no surface, so drawing on an empty bitmap is
  // a no-op.
  QImage *img = surface_ ? surface_() : nullptr;
  return img && !img->isNull() ? img : nullptr;
}

void TCanvas::Changed() {
  if (OnChanged)
    OnChanged();
}

int TCanvas::Width() const {
  const QImage *img = Surface();
  return img ? img->width() : 0;
}
int TCanvas::Height() const {
  const QImage *img = Surface();
  return img ? img->height() : 0;
}

void TCanvas::FillRect(const TRect &r) {
  QImage *img = Surface();
  if (!img || r.Width() <= 0 || r.Height() <= 0)
    return;
  {
    // The painter lives in its own block so that it has finished with the image before OnChanged
    // observers read it.
    QPainter p(img);
    p.fillRect(ToQRect(r), ToQColor(brush_.Color()));
  }
  Changed();
}

void TCanvas::FrameRect(const TRect &r) {
  QImage *img = Surface();
  if (!img || r.Width() <= 0 || r.Height() <= 0)
    return;
  {
    QPainter p(img);
    const QColor c = ToQColor(brush_.Color());
    p.fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
    // The bottom and right edges go one row above Bottom and one column left of Right, keeping the
    // frame inside the rectangle that FillRect would cover.
    p.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
    p.fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
    p.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
  }
  Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  QImage *img = Surface();
  if (!img || right <= left || bottom <= top)
    return;
  {
    QPainter p(img);
    // The brush fill comes first so that the pen bands are painted over it.
    if (brush_.Style() != TBrushStyle::bsClear)
      p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brush_.Color()));
    const QColor c = ToQColor(pen_.Color());
    const int w = std::max(1, pen_.Width());
    // The outline is drawn as filled bands inside the rectangle. With (0,0,10,10) and pen width 3,
    // the top band covers rows 0 to 2 and the bottom band rows 7 to 9.
    p.fillRect(QRect(left, top, right - left, w), c);
    p.fillRect(QRect(left, bottom - w, right - left, w), c);
    p.fillRect(QRect(left, top, w, bottom - top), c);
    p.fillRect(QRect(right - w, top, w, bottom - top), c);
  }
  Changed();
}

void TCanvas::MoveTo(int x, int y) {
  penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  QImage *img = Surface();
  const TPoint from = penPos_;
  // The pen position moves even when there is no surface, so a later LineTo continues from here.
  penPos_ = {x, y};
  if (!img)
    return;
  {
    QPainter p(img);
    p.setPen(QPen(ToQColor(pen_.Color()), std::max(1, pen_.Width())));
    // The end pixel is saved before drawing, when it lies on the image, so that it can be put back
    // afterwards.
    const QColor keep = img->rect().contains(x, y) ? img->pixelColor(x, y) : QColor();
    p.drawLine(from.X, from.Y, x, y);
    // The painter is ended before the direct pixel write, so the line is already on the image when
    // the saved end pixel is restored.
    p.end();
    if (keep.isValid())
      img->setPixelColor(x, y, keep); // the end point is not part of the line
  }
  Changed();
}

void TCanvas::TextOut(int x, int y, const std::string &text) {
  QImage *img = Surface();
  if (!img)
    return;
  {
    QPainter p(img);
    const QFont f = ToQFont(font_);
    p.setFont(f);
    const QFontMetrics fm(f);
    const QString s = ToQ(text);
    const QRect cell(x, y, fm.horizontalAdvance(s), fm.height());
    if (brush_.Style() != TBrushStyle::bsClear)
      p.fillRect(cell, ToQColor(brush_.Color()));
    p.setPen(ToQColor(font_.Color()));
    // drawText takes a baseline, so adding the ascent places the top of the text cell at y.
    p.drawText(x, y + fm.ascent(), s);
  }
  Changed();
}

int TCanvas::TextWidth(const std::string &text) const {
  return QFontMetrics(ToQFont(font_)).horizontalAdvance(ToQ(text));
}
int TCanvas::TextHeight(const std::string &) const {
  return QFontMetrics(ToQFont(font_)).height();
}

void TCanvas::CopyRect(const TRect &dest, TCanvas &source, const TRect &sourceRect) {
  QImage *img = Surface();
  QImage *src = source.Surface();
  if (!img || !src)
    return;
  // The source area is copied out before a painter opens on this image. A copy within one canvas
  // therefore reads the pixels as they were before. drawImage into a QRect scales the copy to
  // dest's size.
  const QImage copy = src->copy(ToQRect(sourceRect));
  {
    QPainter p(img);
    p.drawImage(ToQRect(dest), copy);
  }
  Changed();
}

void TCanvas::Draw(int x, int y, TBitmap &bitmap) {
  QImage *img = Surface();
  if (!img || bitmap.Empty())
    return;
  // The copy keeps the painter from reading the bitmap's own image while it draws on it, which
  // matters when a bitmap is drawn onto its own canvas.
  const QImage copy = bitmap.Image();
  {
    QPainter p(img);
    p.drawImage(x, y, copy);
  }
  Changed();
}

TColor TCanvas::Pixel(int x, int y) const {
  const QImage *img = Surface();
  if (!img || !img->rect().contains(x, y))
    return 0xFFFFFFFFu;
  return detail::FromQColor(img->pixelColor(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  QImage *img = Surface();
  if (!img || !img->rect().contains(x, y))
    return;
  img->setPixelColor(x, y, ToQColor(c));
  Changed();
}

// ---- TBitmap -------------------------------------------------------------------

TBitmap::TBitmap()
    : image_(std::make_unique<QImage>()),
      canvas_(std::make_unique<TCanvas>([this] { return image_.get(); })) {
  canvas_->OnChanged = [this] {
    if (OnChange)
      OnChange();
  };
}
TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
  return image_->width();
}
int TBitmap::Height() const {
  return image_->height();
}
bool TBitmap::Empty() const {
  return image_->isNull();
}
void TBitmap::SetWidth(int w) {
  SetSize(w, Height());
}
void TBitmap::SetHeight(int h) {
  SetSize(Width(), h);
}

void TBitmap::SetSize(int w, int h) {
  // An unchanged size returns early without firing OnChange.
  if (w == Width() && h == Height())
    return;
  QImage next;
  // A width or height of zero or less leaves a null image, so Empty() becomes true.
  if (w > 0 && h > 0) {
    next = QImage(w, h, QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!image_->isNull()) {
      QPainter p(&next);
      // The old pixels stay at the top left and are cropped or padded with white. Going from 4x4
      // to 6x2 keeps the old top two rows, with columns 4 and 5 white.
      p.drawImage(0, 0, *image_);
    }
  }
  *image_ = next;
  if (OnChange)
    OnChange();
}

void TBitmap::LoadFromFile(const std::string &path) {
  QImage loaded;
  // Loading into a temporary leaves the current image untouched when the file is not a valid BMP.
  if (!loaded.load(detail::ToQPath(path), "BMP"))
    throw EInvalidGraphic("Bitmap image is not valid");
  *image_ = loaded.convertToFormat(QImage::Format_RGB32);
  if (OnChange)
    OnChange();
}

void TBitmap::SaveToFile(const std::string &path) const {
  if (!image_->save(detail::ToQPath(path), "BMP"))
    throw Exception("Cannot create file " + path);
}

} // namespace vcl
