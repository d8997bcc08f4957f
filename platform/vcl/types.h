// Basic types of the class library stand-in: TObject, colours, keys, shift
// states, rectangles, event signatures and the exception classes.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace vcl {

using Word = std::uint16_t;

class TObject {
public:
  TObject() = default;
  TObject(const TObject &) = delete;
  TObject &operator=(const TObject &) = delete;
  virtual ~TObject() = default;
};

// ---- Exceptions -----------------------------------------------------------

// Base of the library's own exceptions; any std::exception thrown by a
// handler is shown by the application's error box.
class Exception : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  std::string Message() const { return what(); }
};
class EConvertError : public Exception {
public:
  using Exception::Exception;
};
class EStringListError : public Exception {
public:
  using Exception::Exception;
};
class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};

// ---- Geometry ------------------------------------------------------------

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint &, const TPoint &) = default;
};

// Right and bottom are exclusive, as in Win32.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect &, const TRect &) = default;
};
inline TRect Rect(int left, int top, int right, int bottom) {
  return {left, top, right, bottom};
}
inline TPoint Point(int x, int y) {
  return {x, y};
}

// ---- Colours (0x00BBGGRR; 0x80000000 | index for system colours) ---------

using TColor = std::uint32_t;
constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
constexpr TColor clScrollBar = 0x80000000, clBackground = 0x80000001, clWindow = 0x80000005,
                 clWindowText = 0x80000008, clHighlight = 0x8000000D, clHighlightText = 0x8000000E,
                 clBtnFace = 0x8000000F, clBtnShadow = 0x80000010, clGrayText = 0x80000011,
                 clBtnText = 0x80000012, clBtnHighlight = 0x80000014, clInfoBk = 0x80000018;
// A system colour resolved to the classic Windows scheme; other colours unchanged.
TColor ColorToRGB(TColor c);

// ---- Keyboard ------------------------------------------------------------

// Win32 virtual-key codes used by the programs.
enum : Word {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,
  VK_NEXT = 34,
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_F1 = 112,
  VK_F2,
  VK_F3,
  VK_F4,
  VK_F5,
  VK_F6,
  VK_F7,
  VK_F8,
  VK_F9,
  VK_F10,
  VK_F11,
  VK_F12
};

// Shift state as a bit set.
using TShiftState = unsigned;
constexpr TShiftState ssNone = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16,
                      ssMiddle = 32, ssDouble = 64;

// Menu shortcut: virtual key | scShift | scCtrl | scAlt; 0 = none.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(Word key, TShiftState shift);
// "Ctrl+O", "Shift+F10", "Ctrl+Ins", "Del", "F5"; 0 for a text it does not know.
TShortCut TextToShortCut(const std::string &text);
std::string ShortCutToText(TShortCut sc);

// ---- Enumerations ----------------------------------------------------------

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TScrollBarKind { sbHorizontal, sbVertical };
enum class TScrollStyle { ssNoBars, ssHorizontal, ssVertical, ssBoth };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TBevelShape {
  bsBox,
  bsFrame,
  bsTopLine,
  bsBottomLine,
  bsLeftLine,
  bsRightLine,
  bsSpacer
};
enum class TBevelStyle { bsLowered, bsRaised };
enum class TBrushStyle { bsSolid, bsClear };
enum class TCursor { crDefault, crArrow, crCross, crHourGlass, crIBeam, crHandPoint };

// Border icons as a bit set.
using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8;

// Font styles as a bit set.
using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

// ---- Event signatures ------------------------------------------------------

using TNotifyEvent = std::function<void(TObject *Sender)>;
using TKeyEvent = std::function<void(TObject *Sender, Word &Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject *Sender, char &Key)>;
using TMouseEvent =
    std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;
using TScrollEvent = std::function<void(TObject *Sender, TScrollCode ScrollCode, int &ScrollPos)>;

} // namespace vcl
