// Conversion and string helpers with the class library's rules and messages.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/types.h"

namespace vcl {

std::string IntToStr(long long value);
// Leading blanks, an optional sign, then decimal digits or "$" and hex digits
// (taken as a 32-bit pattern); nothing may follow. Throws EConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string &text);
std::int32_t StrToIntDef(const std::string &text, std::int32_t def);
bool TryStrToInt(const std::string &text, std::int32_t &value);
// Throws EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const std::string &text);

std::string Trim(const std::string &text);
std::string UpperCase(const std::string &text); // ASCII letters only
std::string LowerCase(const std::string &text);
bool SameText(const std::string &a, const std::string &b); // ASCII case-insensitive

bool FileExists(const std::string &path);
std::string ExtractFilePath(const std::string &path); // up to and including the last separator
std::string ExtractFileName(const std::string &path);
std::string ExtractFileExt(const std::string &path); // with the dot, or empty
std::string ChangeFileExt(const std::string &path, const std::string &ext);

} // namespace vcl
