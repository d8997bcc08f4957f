// A player name with colour codes, as the user types it and as the name list keeps it.
//
// A digit 1 to 4 is a colour code (1 red, 2 white, 3 gray, 4 black) unless the character
// directly before it is "~"; the first character has none, so a digit there is always a code.
// "~" is dropped from the game's form and not counted; other digits are plain text. Characters
// before the first code carry no code (NameColour::Uncoded, shown yellow).
//
//   ColorName name("1Blood2Lust");
//   name.refusals();   // the boxes that refuse the name for the list, in order; empty: add it
//   name.gameForm();   // "\x03" "Blood" "\x04" "Lust": the bytes written into WAR2.INI
//
// check() looks only at the first CheckedLength characters: it counts those that are not "~"
// (codes included) and finds the last code. A name may be added when at most MaxCounted were
// counted and the last code, if any, is not black. An empty name passes the check, but the
// window adds nothing for it and shows no box.
//
// Use Name and the preview work on a list entry's first UsedLength characters: used().
// The name entry takes at most TypedMaxLength typed characters.
//
// Text is 8-bit, one byte per character, throughout the model and its files: the window converts
// with Latin-1 both ways (QString::fromLatin1 / toLatin1) so that every byte comes back unchanged.
#pragma once

#include "namecolour/texts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace namecolour {

// The values of the codes are the code digits.
enum class NameColour { Uncoded = 0, Red = 1, White = 2, Gray = 3, Black = 4 };

class ColorName {
public:
  static constexpr std::size_t CheckedLength = 25;
  static constexpr std::size_t MaxCounted = 11;
  static constexpr std::size_t UsedLength = 200;
  static constexpr std::size_t TypedMaxLength = 20;
  static constexpr char PlainMark = '~';

  explicit ColorName(std::string_view text) : text_(text) {}

  const std::string &text() const { return text_; }

  // The colour that the character at i switches to, when it is a code.
  std::optional<NameColour> codeAt(std::size_t i) const;

  struct Check {
    std::size_t counted = 0;
    std::optional<NameColour> lastCode;
    bool lastIsBlack() const { return lastCode == NameColour::Black; }
    bool tooLong() const { return counted > MaxCounted; }
  };
  Check check() const;

  // The boxes that keep the name out of the list: the colour box first, then the length box.
  std::vector<BoxMessage> refusals() const;

  // Every code digit 1, 2, 3, 4 becomes the byte 3, 4, 5, 6 and every "~" is removed.
  std::string gameForm() const;

  // The name up to its first UsedLength characters.
  ColorName used() const { return ColorName(std::string_view(text_).substr(0, UsedLength)); }

private:
  std::string text_;
};

} // namespace namecolour
