/*
 * Implements the class library's number parsing, ASCII case and trimming helpers, and path
 * splitting on '/', '\\' and ':'. TryStrToInt holds the integer rules; StrToInt and StrToIntDef
 * only turn its failure into an EConvertError or a default. Every path helper finds the last
 * separator the same way, and ChangeFileExt builds on ExtractFileExt.
 */
#include "platform/vcl/sysutils.h"

#include "common/ascii.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vcl {

std::string IntToStr(long long value) {
  return std::to_string(value);
}

// Only spaces, not tabs, are skipped in front, and anything after the digits fails, trailing
// blanks included. Decimal text must fit int32, while hex after '$' may use all 32 bits, so
// "$FFFFFFFF" gives -1.
bool TryStrToInt(const std::string &text, std::int32_t &value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size())
    return false;
  std::uint64_t v = 0;
  if (text[i] == '$') {
    ++i;
    if (i >= text.size())
      return false;
    for (; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (!std::isxdigit(c))
        return false;
      v = v * 16 +
          static_cast<std::uint64_t>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
      // Checked after each digit, so v never nears uint64 overflow; leading zeros are fine, but
      // any value above 32 bits fails.
      if (v > 0xFFFFFFFFull)
        return false;
    }
    auto pattern = static_cast<std::uint32_t>(v);
    // Negation wraps modulo 2^32 on the unsigned pattern, so "-$1" gives -1 and "-$80000000" gives
    // INT32_MIN.
    if (negative)
      pattern = 0u - pattern;
    value = static_cast<std::int32_t>(pattern);
    return true;
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isdigit(c))
      return false;
    v = v * 10 + (c - '0');
    // 2147483648 gets through so that "-2147483648" parses; the sign check after the loop rejects
    // it when positive.
    if (v > 2147483648ull)
      return false;
  }
  if (!negative && v > 2147483647ull)
    return false;
  // Negating in int64 keeps 2147483648 representable before the narrowing cast.
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v))
                   : static_cast<std::int32_t>(v);
  return true;
}

std::int32_t StrToInt(const std::string &text) {
  std::int32_t v = 0;
  if (!TryStrToInt(text, v))
    throw EConvertError("'" + text + "' is not a valid integer value");
  return v;
}

std::int32_t StrToIntDef(const std::string &text, std::int32_t def) {
  std::int32_t v = 0;
  return TryStrToInt(text, v) ? v : def;
}

double StrToFloat(const std::string &text) {
  // Unlike the integer parse, surrounding blanks are trimmed. The classic locale fixes '.' as the
  // decimal point, and the eof check rejects trailing text such as "1.5x".
  const std::string t = Trim(text);
  bool ok = !t.empty();
  double v = 0;
  if (ok) {
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    in >> v;
    ok = !in.fail() && in.peek() == std::char_traits<char>::eof();
  }
  if (!ok)
    throw EConvertError("'" + text + "' is not a valid floating point value");
  return v;
}

std::string Trim(const std::string &text) {
  std::size_t b = 0, e = text.size();
  // Every byte up to space counts as blank, so tabs, CR, LF and NUL go; bytes above 127 stay.
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
    ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
    --e;
  return text.substr(b, e - b);
}

std::string UpperCase(const std::string &text) {
  std::string s = text;
  for (char &c : s)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string LowerCase(const std::string &text) {
  std::string s = text;
  for (char &c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool SameText(const std::string &a, const std::string &b) {
  return ascii::equalsIgnoringCase(a, b);
}

bool FileExists(const std::string &path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

namespace {
std::size_t LastSeparator(const std::string &path) {
  return path.find_last_of("/\\:");
}
} // namespace

std::string ExtractFilePath(const std::string &path) {
  const auto p = LastSeparator(path);
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtractFileName(const std::string &path) {
  const auto p = LastSeparator(path);
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFileExt(const std::string &path) {
  // A dot before the last separator belongs to a folder, so "a.b/c" has no extension.
  const auto dot = path.find_last_of('.');
  const auto sep = LastSeparator(path);
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
    return {};
  return path.substr(dot);
}

std::string ChangeFileExt(const std::string &path, const std::string &ext) {
  const std::string old = ExtractFileExt(path);
  // Cuts exactly the old extension: "x/a.txt" with ".bak" gives "x/a.bak", and a path without one
  // just gets ext appended.
  return path.substr(0, path.size() - old.size()) + ext;
}

} // namespace vcl
