// The scenario image: the section images that the scenario editor keeps, packed in a fixed
// order with room for the long unit data.
//
// API summary
//   TPudSectionHeader{Tag, Length}, read(bytes, off) / write(bytes, off)   8-byte framing.
//   PudSection             TYPE, VER, DESC, OWNR, ERA, ERAX, DIM, UDTA, UGRD, ALOW, SIDE, SGLD,
//                          SLBR, SOIL, AIPL (the image order).
//   PudSectionInfo, sectionInfo(s), pudSections()
//                          tag, offset of the section image in TPudImage, data room.
//   ownHeader(s[, length]) the section's own tag with its data room's (or the given) length.
//   TPudImage              7438 bytes, zero when made.
//     bytes()                          the whole image.
//     sectionImage(s), sectionData(s)  header + data room / data room alone (UDTA: 5950).
//     header(s), setHeader(s, h)
//     TypeData()                       the 16 TYPE bytes.
//     Version, Era, EraX, MapWidth, MapHeight            u16, with Set...
//     Description / SetDescription     text up to the first zero byte of 32 (set pads zeros).
//     Owners, Sides, AiPlayers (slot)  byte per slot 0..15, with Set...
//     StartGold, StartLumber, StartOil (slot)            u16 per slot, with Set...
//     UnitData(), UpgradeData(), AllowData()             views over the data rooms.
//                          UnitData() spans the whole 5950-byte room; its ExtendedTail() is part
//                          of the scenario only while the UDTA Length is 5950.
//   SetDefaultRest(image)  the default ALOW section image ("ALOW", 384, default words).
//   hasDefaultRest(image)  the ALOW section image, header and all 384 data bytes, is that one.
#pragma once

#include "common/le_bytes.h"
#include "scenario/section_data.h"
#include "scenario/unit_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace war2 {

struct TPudSectionHeader {
  static constexpr std::size_t Size = 8;
  std::array<char, 4> Tag{}; // raw bytes, not terminated
  std::uint32_t Length = 0;

  static TPudSectionHeader read(le::ConstBytes b, std::size_t off);
  void write(le::Bytes b, std::size_t off) const;
  std::string tag() const { return std::string(Tag.data(), Tag.size()); }
  static TPudSectionHeader make(const char (&tag)[5], std::uint32_t length);
  bool operator==(const TPudSectionHeader &) const = default;
};

enum class PudSection : std::uint8_t {
  TYPE,
  VER,
  DESC,
  OWNR,
  ERA,
  ERAX,
  DIM,
  UDTA,
  UGRD,
  ALOW,
  SIDE,
  SGLD,
  SLBR,
  SOIL,
  AIPL,
};
inline constexpr std::size_t PudSectionCount = 15;

struct PudSectionInfo {
  PudSection section;
  const char *tag;      // "TYPE", "VER ", ...
  std::size_t offset;   // of the section image in TPudImage
  std::size_t dataRoom; // data bytes after the header (UDTA: the 5950-byte room)
};

const PudSectionInfo &sectionInfo(PudSection s);
std::span<const PudSectionInfo> pudSections();
// The section's own header: its tag and, unless given, the length of its data room.
TPudSectionHeader ownHeader(PudSection s);
TPudSectionHeader ownHeader(PudSection s, std::uint32_t length);

class TPudImage {
public:
  static constexpr std::size_t Size = 7438;

  le::Bytes bytes() { return data_; }
  le::ConstBytes bytes() const { return data_; }

  le::Bytes sectionImage(PudSection s);
  le::ConstBytes sectionImage(PudSection s) const;
  le::Bytes sectionData(PudSection s);
  le::ConstBytes sectionData(PudSection s) const;
  TPudSectionHeader header(PudSection s) const;
  void setHeader(PudSection s, const TPudSectionHeader &h);

  le::Bytes TypeData() { return sectionData(PudSection::TYPE); }
  le::ConstBytes TypeData() const { return sectionData(PudSection::TYPE); }

  std::uint16_t Version() const;
  void SetVersion(std::uint16_t v);
  std::string Description() const;
  void SetDescription(const std::string &s);
  std::uint8_t Owners(unsigned slot) const;
  void SetOwners(unsigned slot, std::uint8_t v);
  std::uint16_t Era() const;
  void SetEra(std::uint16_t v);
  std::uint16_t EraX() const;
  void SetEraX(std::uint16_t v);
  std::uint16_t MapWidth() const;
  void SetMapWidth(std::uint16_t v);
  std::uint16_t MapHeight() const;
  void SetMapHeight(std::uint16_t v);

  TUnitData UnitData() { return TUnitData(sectionData(PudSection::UDTA)); }
  TUpgradeData UpgradeData() { return TUpgradeData(sectionData(PudSection::UGRD)); }
  TAllowData AllowData() { return TAllowData(sectionData(PudSection::ALOW)); }

  std::uint8_t Sides(unsigned slot) const;
  void SetSides(unsigned slot, std::uint8_t v);
  std::uint16_t StartGold(unsigned slot) const;
  void SetStartGold(unsigned slot, std::uint16_t v);
  std::uint16_t StartLumber(unsigned slot) const;
  void SetStartLumber(unsigned slot, std::uint16_t v);
  std::uint16_t StartOil(unsigned slot) const;
  void SetStartOil(unsigned slot, std::uint16_t v);
  std::uint8_t AiPlayers(unsigned slot) const;
  void SetAiPlayers(unsigned slot, std::uint8_t v);

  bool operator==(const TPudImage &) const = default;

private:
  std::array<std::uint8_t, Size> data_{};
};

void SetDefaultRest(TPudImage &image);
bool hasDefaultRest(const TPudImage &image);

} // namespace war2
