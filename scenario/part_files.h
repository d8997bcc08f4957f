// Part files of the scenario editor: single parts of the scenario image saved to and loaded
// from small files.
//
// API summary
//   PartKind               UnitFile (.unt), UnitPart (.un), UpgradePart (.up), PlayerPart (.pl),
//                          AllowPart (.alo; 384-byte .alw files on input).
//   partFileBytes(image, kind)      the file a save writes. Every section image in it carries its
//                          section's own tag and length: a UDTA image keeps its Length when it
//                          is 5696 or 5950 and gets 5950 otherwise (zero headers of plug-in mode).
//   readPartFile(image, kind, bytes)
//                          takes a file over the image. A file whose headers are not the
//                          sections' own, or that ends before the bytes its headers count, is
//                          refused (EPartFileError) and the image is left as it was. Returns
//                          false, changing nothing, for an allowance file that is neither 392
//                          nor 384 bytes long.
//   savePartFile / loadPartFile     the same on a file (common/file_io.h's save; only regular
//                          files up to PartFileSizeLimit are read).
//   openPart / savePart    the model part of the menu commands, with the UseDefaults words
//                          kept beside the image (scenario/kept_use_defaults.h).
//   PartMessages::...      refusal texts.
#pragma once

#include "common/le_bytes.h"
#include "scenario/kept_use_defaults.h"
#include "scenario/pud_image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace war2 {

// A part file is refused or cannot be read or written; what() is the text to show.
class EPartFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class PartKind : std::uint8_t { UnitFile, UnitPart, UpgradePart, PlayerPart, AllowPart };

inline constexpr std::size_t UnitFileSize = 6478;      // UseDefaults + tables, then UGRD data
inline constexpr std::size_t UnitPartFileSize = 5958;  // the whole UDTA image
inline constexpr std::size_t ShortUnitPartSize = 5704; // header, UseDefaults, tables
inline constexpr std::size_t UpgradePartFileSize = 790;
inline constexpr std::size_t PlayerPartFileSize = 192;
inline constexpr std::size_t AllowPartFileSize = 392;
inline constexpr std::size_t AllowDataFileSize = 384; // TAllowData without a header
// No part file, nor the default-data file, comes near this; a larger file is refused unread.
inline constexpr std::size_t PartFileSizeLimit = 1 << 20;

std::vector<std::uint8_t> partFileBytes(const TPudImage &image, PartKind kind);
bool readPartFile(TPudImage &image, PartKind kind, le::ConstBytes file);

// Throws EPartFileError naming the file when it cannot be written; the old file stays.
void savePartFile(const TPudImage &image, PartKind kind, const std::string &path);
// Throws EPartFileError when the file cannot be read or is refused; the image stays.
bool loadPartFile(TPudImage &image, PartKind kind, const std::string &path);

// The sections whose data a part file of the kind replaces when it is opened.
std::vector<UseDefaultsSection> sectionsTaken(PartKind kind);

// Open command: `chosen` is the dialog's file, nullopt when it was cancelled. Returns true when
// a file was taken; the words of the sections it replaced are taken with it. A refused file
// throws and leaves the image and the words as they were.
bool openPart(TPudImage &image, TKeptUseDefaults &kept, PartKind kind,
              const std::optional<std::string> &chosen);
// Save command: when the chosen file exists, askOverwrite(name) decides; false leaves it.
// Returns true when the file was written, with the words a scenario save writes. A write
// failure throws.
bool savePart(const TPudImage &image, const TKeptUseDefaults &kept, PartKind kind,
              const std::optional<std::string> &chosen,
              const std::function<bool(const std::string &)> &askOverwrite);

namespace PartMessages {
// "unit file", "unit part", ...
std::string partName(PartKind kind);
// The header is not the section's own.
std::string wrongHeader(PartKind kind);
// The file ends before the bytes its headers count.
std::string cutOff(PartKind kind);
std::string cannotOpen(const std::string &path, const std::string &reason);
std::string cannotWrite(PartKind kind, const std::string &path, const std::string &reason);
} // namespace PartMessages

} // namespace war2
