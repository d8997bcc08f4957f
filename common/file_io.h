// Whole-file reads and safe whole-file writes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readAll(const std::string &path);

// The same as 8-bit text, byte for byte.
std::optional<std::string> readText(const std::string &path);

bool canOpenForReading(const std::string &path);

// Writes to a new file in the target's folder and renames it over the target
// only when every byte was written and flushed, so a failed write leaves the
// user's file as it was. Returns false on any failure.
bool writeAllReplacing(const std::string &path, std::span<const std::uint8_t> data);
bool writeTextReplacing(const std::string &path, std::string_view text);

} // namespace fileio
