// Further controls: bevel, panel, image, paint box, speed button, read-only
// rich text, timer.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/controls.h"

class QTimer;

namespace vcl {

namespace detail {
class TextLines;
}

class TBevel : public TControl {
public:
  TBevel(TWinControl *parent, const std::string &name);
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s);

private:
  TBevelShape shape_ = TBevelShape::bsBox;
  TBevelStyle style_ = TBevelStyle::bsLowered;
};

// Panel with a centred caption; a click on it runs OnClick.
class TPanel : public TWinControl {
public:
  TPanel(TWinControl *parent, const std::string &name);
  void SetCaption(const std::string &c) override;
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

private:
  void UpdateFrame();
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  int bevelWidth_ = 1;
  TAlignment alignment_ = TAlignment::taCenter;
};

// Shows its picture. Canvas() draws on the picture's bitmap, which is
// created at the image's size (white) when it is empty.
class TImage : public TControl {
public:
  TImage(TWinControl *parent, const std::string &name);
  TPicture &Picture() { return picture_; }
  TCanvas &Canvas();
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);

private:
  void PictureChanged();
  TPicture picture_;
  bool autoSize_ = false;
  bool stretch_ = false;
};

// Paint box: OnPaint draws on Canvas(), whose pixels are what the box shows.
// Repaint() runs OnPaint at once; Qt paint events run it when needed.
class TPaintBox : public TControl {
public:
  TPaintBox(TWinControl *parent, const std::string &name);
  ~TPaintBox() override;
  TCanvas &Canvas() { return *canvas_; }
  void Repaint() override;

  TNotifyEvent OnPaint;

  // Used by the widget: brings the buffer to the box's size, then paints.
  void PaintNow();

private:
  std::unique_ptr<QImage> buffer_;
  std::unique_ptr<TCanvas> canvas_;
  bool painting_ = false;
};

// Button that never takes the focus.
class TSpeedButton : public TControl {
public:
  TSpeedButton(TWinControl *parent, const std::string &name);
  void SetCaption(const std::string &c) override;
  void Click() override; // the owning form's BeforeCommand first, then OnClick
  bool Flat() const { return flat_; }
  void SetFlat(bool v);

private:
  bool flat_ = false;
};

// Read-only rich text: lines of text; Font applies to the whole text.
class TRichEdit : public TWinControl {
public:
  TRichEdit(TWinControl *parent, const std::string &name);
  ~TRichEdit() override;
  TStrings &Lines();
  std::string Text() const;
  void SetText(const std::string &t);
  bool ReadOnly() const { return true; }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  // Lines that are shown bold (whole lines).
  void SetLineBold(int line, bool bold);

private:
  std::unique_ptr<detail::TextLines> lines_;
  TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
};

// Runs OnTimer every Interval milliseconds while Enabled (through the error
// guard).
class TTimer : public TComponent {
public:
  TTimer(TComponent *owner, const std::string &name);
  ~TTimer() override;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);

  TNotifyEvent OnTimer;

  // What the timer does when it fires (tests may call it instead of waiting).
  void Fire();

private:
  void Update();
  std::unique_ptr<QTimer> timer_;
  int interval_ = 1000;
  bool enabled_ = true;
};

} // namespace vcl
