/*
 * Turns parts of the scenario image into small files and back. partFileBytes joins section images,
 * each under its section's own header, or for a unit file the bare UDTA and UGRD data.
 * readPartFile hands a file to one reader per kind, which checks headers and sizes and then copies
 * into the image. loadPartFile and savePartFile add the disk and turn its errors into
 * EPartFileError with a PartMessages text. openPart and savePart join these to the UseDefaults
 * words kept in TKeptUseDefaults.
 */
#include "scenario/part_files.h"

#include "common/file_io.h"
#include "scenario/use_defaults_rule.h"

#include <algorithm>
#include <array>

namespace war2 {

namespace {

using S = PudSection;

// In a player part, these six section images are written and read back to back in this order.
constexpr std::array<S, 6> PlayerSections{S::OWNR, S::SIDE, S::SGLD, S::SLBR, S::SOIL, S::AIPL};

bool isUnitDataLength(std::uint32_t length) {
  return length == UnitDataShortSize || length == UnitDataLongSize;
}

// The header a saved section image carries.
TPudSectionHeader savedHeader(const TPudImage &image, S s) {
  if (s == S::UDTA) {
    std::uint32_t length = image.header(S::UDTA).Length;
    return ownHeader(s, isUnitDataLength(length) ? length
                                                 : static_cast<std::uint32_t>(UnitDataLongSize));
  }
  return ownHeader(s);
}

void appendImage(std::vector<std::uint8_t> &out, const TPudImage &image, S s) {
  le::ConstBytes section = image.sectionImage(s);
  std::size_t at = out.size();
  out.insert(out.end(), section.begin(), section.end());
  // The header is written over the appended bytes afterwards, so the file carries the section's
  // own tag and length whatever the image's header holds.
  savedHeader(image, s).write(out, at);
}

void append(std::vector<std::uint8_t> &out, le::ConstBytes b) {
  out.insert(out.end(), b.begin(), b.end());
}

// Whether the file holds, at `off`, the header of section s as a saved part carries it.
bool hasOwnHeader(le::ConstBytes file, std::size_t off, S s) {
  // This is checked first, so a file too short for a header counts as having the wrong header
  // rather than as cut off.
  if (file.size() < off + TPudSectionHeader::Size)
    return false;
  TPudSectionHeader h = TPudSectionHeader::read(file, off);
  if (h.Tag != ownHeader(s).Tag)
    return false;
  if (s == S::UDTA)
    return isUnitDataLength(h.Length);
  // Other sections must carry exactly their data room; only UDTA has two allowed lengths.
  return h.Length == sectionInfo(s).dataRoom;
}

void requireSize(le::ConstBytes file, std::size_t size, PartKind kind) {
  if (file.size() < size)
    throw EPartFileError(PartMessages::cutOff(kind));
}

void readUnitFile(TPudImage &image, le::ConstBytes file) {
  requireSize(file, UnitFileSize, PartKind::UnitFile);
  // A unit file has no headers: UnitDataShortSize bytes of UDTA data, then TUpgradeData::Size
  // bytes of UGRD data, which is the layout partFileBytes writes.
  le::copy(file, 0, image.sectionData(S::UDTA), 0, UnitDataShortSize);
  le::copy(file, UnitDataShortSize, image.sectionData(S::UGRD), 0, TUpgradeData::Size);
}

void readUnitPart(TPudImage &image, le::ConstBytes file) {
  if (!hasOwnHeader(file, 0, S::UDTA))
    throw EPartFileError(PartMessages::wrongHeader(PartKind::UnitPart));
  // The file must hold the header plus the length it names; then up to a whole UDTA image is
  // copied, so a short part leaves the image's bytes past the file's end as they were.
  requireSize(file, TPudSectionHeader::Size + TPudSectionHeader::read(file, 0).Length,
              PartKind::UnitPart);
  le::copy(file, 0, image.sectionImage(S::UDTA), 0, std::min(file.size(), UnitPartFileSize));
}

void readUpgradePart(TPudImage &image, le::ConstBytes file) {
  if (!hasOwnHeader(file, 0, S::UGRD))
    throw EPartFileError(PartMessages::wrongHeader(PartKind::UpgradePart));
  requireSize(file, UpgradePartFileSize, PartKind::UpgradePart);
  le::copy(file, 0, image.sectionImage(S::UGRD), 0, UpgradePartFileSize);
}

void readPlayerPart(TPudImage &image, le::ConstBytes file) {
  requireSize(file, PlayerPartFileSize, PartKind::PlayerPart);
  // The first pass only checks: every header must match before the second pass copies, so a bad
  // fourth section leaves the first three untouched.
  std::size_t off = 0;
  for (S s : PlayerSections) {
    if (!hasOwnHeader(file, off, s))
      throw EPartFileError(PartMessages::wrongHeader(PartKind::PlayerPart));
    off += image.sectionImage(s).size();
  }
  off = 0;
  for (S s : PlayerSections) {
    le::Bytes section = image.sectionImage(s);
    le::copy(file, off, section, 0, section.size());
    off += section.size();
  }
}

bool readAllowPart(TPudImage &image, le::ConstBytes file) {
  // A full part carries its own header; a bare data file gets SetDefaultRest first and then its
  // data.
  if (file.size() == AllowPartFileSize) {
    if (!hasOwnHeader(file, 0, S::ALOW))
      throw EPartFileError(PartMessages::wrongHeader(PartKind::AllowPart));
    le::copy(file, 0, image.sectionImage(S::ALOW), 0, AllowPartFileSize);
    return true;
  }
  if (file.size() == AllowDataFileSize) {
    SetDefaultRest(image);
    le::copy(file, 0, image.sectionData(S::ALOW), 0, AllowDataFileSize);
    return true;
  }
  // Any other size is not an allowance file: the result is false, and the image stays as it was.
  return false;
}

} // namespace

std::vector<std::uint8_t> partFileBytes(const TPudImage &image, PartKind kind) {
  std::vector<std::uint8_t> out;
  switch (kind) {
  case PartKind::UnitFile:
    append(out, image.sectionData(S::UDTA).first(UnitDataShortSize));
    append(out, image.sectionData(S::UGRD));
    break;
  case PartKind::UnitPart:
    appendImage(out, image, S::UDTA);
    break;
  case PartKind::UpgradePart:
    appendImage(out, image, S::UGRD);
    break;
  case PartKind::PlayerPart:
    for (S s : PlayerSections)
      appendImage(out, image, s);
    break;
  case PartKind::AllowPart:
    appendImage(out, image, S::ALOW);
    break;
  }
  return out;
}

bool readPartFile(TPudImage &image, PartKind kind, le::ConstBytes file) {
  // Every reader checks the whole file before it copies a byte.
  switch (kind) {
  case PartKind::UnitFile:
    readUnitFile(image, file);
    return true;
  case PartKind::UnitPart:
    readUnitPart(image, file);
    return true;
  case PartKind::UpgradePart:
    readUpgradePart(image, file);
    return true;
  case PartKind::PlayerPart:
    readPlayerPart(image, file);
    return true;
  case PartKind::AllowPart:
    return readAllowPart(image, file);
  }
  // Reached only for a value outside PartKind.
  return false;
}

void savePartFile(const TPudImage &image, PartKind kind, const std::string &path) {
  try {
    fileio::save(path, partFileBytes(image, kind));
  } catch (const fileio::ESaveError &e) {
    throw EPartFileError(PartMessages::cannotWrite(kind, path, e.what()));
  }
}

bool loadPartFile(TPudImage &image, PartKind kind, const std::string &path) {
  std::vector<std::uint8_t> file;
  try {
    file = fileio::readFile(path, PartFileSizeLimit);
  } catch (const fileio::EReadError &e) {
    // Any EReadError becomes an EPartFileError naming the path and its reason.
    throw EPartFileError(PartMessages::cannotOpen(path, e.what()));
  }
  return readPartFile(image, kind, file);
}

std::vector<UseDefaultsSection> sectionsTaken(PartKind kind) {
  switch (kind) {
  case PartKind::UnitFile:
    return {UseDefaultsSection::Unit, UseDefaultsSection::Upgrade};
  case PartKind::UnitPart:
    return {UseDefaultsSection::Unit};
  case PartKind::UpgradePart:
    return {UseDefaultsSection::Upgrade};
  case PartKind::PlayerPart:
  case PartKind::AllowPart:
    break;
  }
  // Player and allowance parts hold no unit or upgrade data, so no word is taken.
  return {};
}

bool openPart(TPudImage &image, TKeptUseDefaults &kept, PartKind kind,
              const std::optional<std::string> &chosen) {
  // A cancelled dialog, or an allowance file of the wrong size, returns false before any word is
  // taken.
  if (!chosen || !loadPartFile(image, kind, *chosen))
    return false;
  // The image holds the file's words here.
  for (UseDefaultsSection s : sectionsTaken(kind))
    kept.take(image, s,
              takenUseDefaults(s, imageUseDefaults(image, s), useDefaultsTables(image, s)));
  return true;
}

bool savePart(const TPudImage &image, const TKeptUseDefaults &kept, PartKind kind,
              const std::optional<std::string> &chosen,
              const std::function<bool(const std::string &)> &askOverwrite) {
  // The question is asked only for a file that exists; a missing file is written without it.
  if (!chosen || (fileio::exists(*chosen) && !askOverwrite(*chosen)))
    return false;
  // applied works on a copy: the image keeps word 0 while the file gets the words a save writes.
  savePartFile(kept.applied(image), kind, *chosen);
  return true;
}

namespace PartMessages {

std::string partName(PartKind kind) {
  switch (kind) {
  case PartKind::UnitFile:
    return "unit file";
  case PartKind::UnitPart:
    return "unit part";
  case PartKind::UpgradePart:
    return "upgrade part";
  case PartKind::PlayerPart:
    return "player part";
  case PartKind::AllowPart:
    break;
  }
  // AllowPart leaves the switch and takes this return.
  return "allow part";
}

std::string wrongHeader(PartKind kind) {
  std::string lead = "Cannot load the " + partName(kind) + ": the file does not hold ";
  switch (kind) {
  case PartKind::UnitPart:
    return lead + "a UDTA section of 5696 or 5950 bytes.";
  case PartKind::UpgradePart:
    return lead + "a UGRD section of 782 bytes.";
  case PartKind::PlayerPart:
    return lead + "the OWNR, SIDE, SGLD, SLBR, SOIL and AIPL sections.";
  case PartKind::AllowPart:
    return lead + "an ALOW section of 384 bytes.";
  case PartKind::UnitFile:
    break;
  }
  // UnitFile takes the generic ending.
  return lead + "unit and upgrade data.";
}

std::string cutOff(PartKind kind) {
  return "Cannot load the " + partName(kind) + ": the file ends before its data are complete.";
}

std::string cannotOpen(const std::string &path, const std::string &reason) {
  return "Cannot open the file " + path + ": " + reason + ".";
}

std::string cannotWrite(PartKind kind, const std::string &path, const std::string &reason) {
  return "Cannot save the " + partName(kind) + " to " + path + ": " + reason + ".";
}

} // namespace PartMessages

} // namespace war2
