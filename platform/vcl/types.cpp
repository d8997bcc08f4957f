/*
 * Converts colours to plain RGB, and converts menu shortcuts between their packed 16-bit form and
 * text. ColorToRGB keeps the low 24 bits of an ordinary colour and maps system colours, whose top
 * byte is 0x80, to fixed values of the classic scheme. ShortCut packs a key with modifier bits.
 * TextToShortCut strips modifier prefixes and resolves the remaining key name through KeyFromName.
 * ShortCutToText goes back through KeyName and writes the modifiers in the order Shift, Ctrl, Alt.
 */
#include "platform/vcl/types.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/vcl/sysutils.h"

namespace vcl {

TColor ColorToRGB(TColor c) {
  // Any colour whose top byte is not exactly 0x80 counts as plain RGB and loses that byte; e.g.
  // 0x0200FF00 gives 0x0000FF00.
  if ((c & 0xFF000000u) != 0x80000000u)
    return c & 0x00FFFFFFu;
  switch (c) {
  case clWindow:
  case clHighlightText:
  case clBtnHighlight:
    return clWhite;
  case clWindowText:
  case clBtnText:
    return clBlack;
  case clHighlight:
    return clNavy;
  case clBtnShadow:
  case clGrayText:
    return clGray;
  case clBackground:
    return clTeal;
  case clInfoBk:
    // A pale yellow: 0xE1FFFF in the BBGGRR layout.
    return RGB(255, 255, 225);
  default:
    // System indexes without a case of their own, such as 0x80000099, also end here.
    return clSilver; // button face, scroll bar and the rest of the classic scheme
  }
}

TShortCut ShortCut(Word key, TShiftState shift) {
  // Only the low byte of the key is kept, and the modifier flags sit in bits 13 to 15 above it;
  // ssLeft and the other mouse bits are ignored. For example, ShortCut('O', ssCtrl) gives 0x4F |
  // 0x4000 = 0x404F.
  TShortCut sc = key & 0xFF;
  if (shift & ssShift)
    sc |= scShift;
  if (shift & ssCtrl)
    sc |= scCtrl;
  if (shift & ssAlt)
    sc |= scAlt;
  return sc;
}

namespace {

// Names shared by both directions of conversion; VK_DOWN is handled on its own in KeyName and
// KeyFromName.
const std::array<std::pair<const char *, Word>, 14> KeyNames{{{"Ins", VK_INSERT},
                                                              {"Del", VK_DELETE},
                                                              {"Esc", VK_ESCAPE},
                                                              {"Enter", VK_RETURN},
                                                              {"BkSp", VK_BACK},
                                                              {"Tab", VK_TAB},
                                                              {"Space", VK_SPACE},
                                                              {"PgUp", VK_PRIOR},
                                                              {"PgDn", VK_NEXT},
                                                              {"End", VK_END},
                                                              {"Home", VK_HOME},
                                                              {"Left", VK_LEFT},
                                                              {"Up", VK_UP},
                                                              {"Right", VK_RIGHT}}};

std::string KeyName(Word key) {
  if (key == VK_DOWN)
    return "Down";
  for (const auto &[name, vk] : KeyNames)
    if (vk == key)
      return name;
  // The function keys are consecutive from VK_F1 = 112, so key 121 gives 121 - 112 + 1 = "F10".
  if (key >= VK_F1 && key <= VK_F12)
    return "F" + std::to_string(key - VK_F1 + 1);
  // Digits and capital letters are their own virtual-key codes. Any other key gets an empty name,
  // which ShortCutToText reads as unknown.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::string(1, static_cast<char>(key));
  return {};
}

Word KeyFromName(const std::string &name) {
  if (SameText(name, "Down"))
    return VK_DOWN;
  for (const auto &[n, vk] : KeyNames)
    if (SameText(name, n))
      return vk;
  // "F" or "f" followed by a number from 1 to 12, e.g. "f10" gives 112 + 10 - 1 = 121. "F13" and
  // "Fx" fall through to 0. A lone "F" has size 1, so the letter test below takes it.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    std::int32_t n = 0;
    if (TryStrToInt(name.substr(1), n) && n >= 1 && n <= 12)
      return static_cast<Word>(VK_F1 + n - 1);
  }
  // Lower-case letters are upper-cased, so "o" gives 'O' (79).
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<Word>(std::toupper(static_cast<unsigned char>(name[0])));
  // 0 means an unknown name; TextToShortCut turns it into no shortcut.
  return 0;
}

} // namespace

TShortCut TextToShortCut(const std::string &text) {
  TShortCut mods = 0;
  std::string rest = text;
  // Each pass removes one "Ctrl+", "Shift+" or "Alt+" prefix, in any order and any case. A '+' at
  // position 0 stops the loop, so "Ctrl++" leaves "+" as the key name and yields 0.
  // "Ctrl+Shift+F5" gives 0x4000 | 0x2000 | 116 = 0x6074.
  for (;;) {
    const auto plus = rest.find('+');
    if (plus == std::string::npos || plus == 0)
      break;
    const std::string mod = rest.substr(0, plus);
    if (SameText(mod, "Ctrl"))
      mods |= scCtrl;
    else if (SameText(mod, "Shift"))
      mods |= scShift;
    else if (SameText(mod, "Alt"))
      mods |= scAlt;
    else
      return 0;
    rest = rest.substr(plus + 1);
  }
  const Word key = KeyFromName(rest);
  // Every known key fits below 0x2000 (the highest is F12 = 123), so OR-ing with the modifiers
  // loses nothing.
  return key == 0 ? 0 : static_cast<TShortCut>(mods | key);
}

std::string ShortCutToText(TShortCut sc) {
  // Only the low byte is looked up, so the modifier flags never disturb the key name. An unknown
  // key gives an empty text even when modifiers are set.
  const std::string key = KeyName(static_cast<Word>(sc & 0xFF));
  if (key.empty())
    return {};
  // The fixed order Shift, Ctrl, Alt turns 0x6074 into "Shift+Ctrl+F5", which TextToShortCut reads
  // back to 0x6074.
  std::string s;
  if (sc & scShift)
    s += "Shift+";
  if (sc & scCtrl)
    s += "Ctrl+";
  if (sc & scAlt)
    s += "Alt+";
  return s + key;
}

} // namespace vcl
