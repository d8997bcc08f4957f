// Ranksmith's number entry: the text of an edit box becomes a number, or the
// old value stays.
#pragma once

#include <string_view>

namespace war2 {

// The number that Text spells, or Default: optional leading spaces, then an
// optional sign and decimal digits (32-bit signed range), or "$" and up to
// eight significant hexadecimal digits taken as a 32-bit pattern. Nothing may
// follow.
int Str2Int(std::string_view Text, int Default);

// Value when Min <= Value <= Max, else Old.
constexpr int ChooseNum(int Value, int Min, int Max, int Old) {
  return (Value >= Min && Value <= Max) ? Value : Old;
}

} // namespace war2
