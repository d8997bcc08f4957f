/*
 * Applies the colour-code rules to one name. codeAt decides whether a position holds a code, and
 * check, refusals and gameForm each scan the text through it, so the tilde rule lives in one
 * place.
 */
#include "namecolour/colour_name.h"

namespace namecolour {

std::optional<NameColour> ColorName::codeAt(std::size_t i) const {
  if (i >= text_.size() || text_[i] < '1' || text_[i] > '4')
    return std::nullopt;
  // In "2~2vs" the digit at index 2 follows '~' and stays text, while index 0 is a code.
  if (i > 0 && text_[i - 1] == PlainMark)
    return std::nullopt;
  return static_cast<NameColour>(text_[i] - '0');
}

ColorName::Check ColorName::check() const {
  Check c;
  // Characters past the first 25 are neither counted nor searched for codes.
  for (std::size_t i = 0; i < text_.size() && i < CheckedLength; ++i) {
    if (text_[i] != PlainMark)
      ++c.counted;
    if (std::optional<NameColour> code = codeAt(i))
      c.lastCode = code;
  }
  return c;
}

std::vector<BoxMessage> ColorName::refusals() const {
  Check c = check();
  std::vector<BoxMessage> boxes;
  if (c.lastIsBlack())
    boxes.push_back(msg::LastColourBlack);
  if (c.tooLong())
    boxes.push_back(msg::NameTooLong);
  return boxes;
}

std::string ColorName::gameForm() const {
  std::string out;
  out.reserve(text_.size());
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == PlainMark)
      continue;
    if (codeAt(i))
      out += static_cast<char>(text_[i] - '1' + 3);
    else
      out += text_[i];
  }
  return out;
}

} // namespace namecolour
