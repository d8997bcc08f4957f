/*
 * Reads and edits INI text held in strings, comparing section and key names case-insensitively
 * after trimming spaces and tabs. locate splits the text into lines once and records the first
 * matching section header, the first matching key line inside it and the section's last non-blank
 * line. findValue reads the value from that key line, and withValue builds a new text that either
 * changes just the value or inserts lines. IniFile reads the whole file on every call and, when
 * writing, replaces the file with the edited text.
 */
#include "platform/inifile/inifile.h"

#include "common/ascii.h"
#include "common/file_io.h"
#include "common/text_lines.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace inifile {

WriteError::WriteError(const std::string &path)
    : std::runtime_error("Unable to write to " + path), path_(path) {}

namespace {

// Inserted lines always end with CRLF, whatever line ends the existing text uses.
constexpr std::string_view LineEnd = "\r\n";

using Line = textlines::LineSpan;

std::string_view trim(std::string_view s) {
  constexpr std::string_view blanks = " \t";
  std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos)
    return {};
  // For "  a b \t": b is 2 and the last non-blank is at 4, so the length is 4-2+1=3 and the result
  // is "a b".
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  return ascii::equalsIgnoringCase(trim(a), trim(b));
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view text) {
  std::string_view t = trim(text);
  if (t.empty() || t.front() != '[')
    return std::nullopt;
  std::size_t close = t.find(']');
  // The name runs from after '[' to the first ']', and anything after ']' is ignored; without any
  // ']' the rest of the line is the name, so "[Main" still names Main.
  return t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
}

// Where a section and a key stand in the file.
struct Place {
  std::vector<Line> lines;
  std::optional<std::size_t> section; // header line
  std::optional<std::size_t> key;     // entry line inside the section
  std::size_t lastFilled = 0;         // last non-blank line of the section (the header at least)
};

Place locate(std::string_view all, std::string_view section, std::string_view key) {
  Place p;
  p.lines = textlines::lineSpans(all);
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    std::string_view text = all.substr(p.lines[i].begin, p.lines[i].length);
    std::optional<std::string_view> name = sectionName(text);
    if (!p.section) {
      if (name && sameName(*name, section)) {
        p.section = i;
        p.lastFilled = i;
      }
      continue;
    }
    // The next header ends the matching section, so a later section with the same name is never
    // searched.
    if (name)
      break;
    if (!trim(text).empty())
      p.lastFilled = i;
    std::size_t eq = text.find('=');
    // Only the first matching key counts. A line without '=' is never a key, and the text before
    // the first '=' is trimmed before comparing.
    if (!p.key && eq != std::string_view::npos && sameName(text.substr(0, eq), key))
      p.key = i;
  }
  return p;
}

} // namespace

std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  Place p = locate(text, section, key);
  if (!p.key)
    return std::nullopt;
  const Line &line = p.lines[*p.key];
  std::string_view entry = text.substr(line.begin, line.length);
  // The value begins after the first '=', so any later '=' signs stay part of the value.
  std::string_view value = trim(entry.substr(entry.find('=') + 1));
  // A value wrapped in a matching pair of double or single quotes loses that pair: "'x y'" gives x
  // y, while "'x" keeps its quote.
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\''))
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::string withValue(std::string_view all, std::string_view section, std::string_view key,
                      std::string_view value) {
  Place p = locate(all, section, key);
  std::string out;
  if (p.key) {
    const Line &line = p.lines[*p.key];
    // Everything through the '=' is kept, so the key's spelling and spacing stay as written; the
    // old value up to the line end, including blanks after '=', is replaced.
    std::size_t valueStart = all.find('=', line.begin) + 1;
    out = all.substr(0, valueStart);
    out += value;
    out += all.substr(line.begin + line.length);
  } else if (p.section) {
    // A new key goes right after the section's last non-blank line, so blank lines before the next
    // section stay below the new entry.
    const Line &after = p.lines[p.lastFilled];
    out = all.substr(0, after.next());
    // If that line ends the text with no line end, one is added first so the new entry starts on a
    // line of its own.
    if (after.endLength == 0)
      out += LineEnd;
    out.append(key).append("=").append(value).append(LineEnd);
    out += all.substr(after.next());
  } else {
    out = all;
    // The same applies at the end of the text before a new section is appended; an empty text gets
    // no leading line end.
    if (!p.lines.empty() && p.lines.back().endLength == 0)
      out += LineEnd;
    out.append("[").append(section).append("]").append(LineEnd);
    out.append(key).append("=").append(value).append(LineEnd);
  }
  return out;
}

namespace {
// Far above any settings file; a larger one is not read.
constexpr std::uint64_t SizeLimit = 16 << 20;
} // namespace

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  std::optional<std::string> all = fileio::readText(path_, SizeLimit);
  std::optional<std::string> value = all ? findValue(*all, section, key) : std::nullopt;
  return value ? *value : std::string(defaultValue);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  std::optional<std::string> read = fileio::readText(path_, SizeLimit);
  std::error_code ec;
  if (!read && std::filesystem::exists(path_, ec))
    throw WriteError(path_); // never replace a file whose content could not be read
  // A missing file starts from empty text, so the result is just the new section header and its
  // entry.
  std::string out = withValue(read.value_or(std::string()), section, key, value);
  if (!fileio::writeTextReplacing(path_, out))
    throw WriteError(path_);
}

} // namespace inifile
