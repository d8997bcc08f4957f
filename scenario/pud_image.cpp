/*
 * Lays out the scenario image as a table of fixed offsets into one byte array, and builds every
 * accessor on that table. Each typed getter or setter goes through sectionData. sectionData looks
 * up the section's offset and data room and returns a span that starts past the 8-byte header. The
 * le:: helpers then read or write little-endian values inside that span only. A compile-time check
 * proves the table runs in enum order, with no gaps, and fills the image exactly. SetDefaultRest
 * and hasDefaultRest build the default ALOW section image and compare against it.
 */
#include "scenario/pud_image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace war2 {

namespace {

using S = PudSection;

// Each offset is the previous offset plus the 8-byte header plus the previous data room. For
// example, TYPE at 0 with 16 bytes ends at 24, where VER starts, and UDTA at 130 plus 8 plus 5950
// gives 6088 for UGRD. AIPL ends at 7414 + 8 + 16 = 7438, which is TPudImage::Size.
constexpr std::array<PudSectionInfo, PudSectionCount> Sections{{
    {S::TYPE, "TYPE", 0, 16},
    {S::VER, "VER ", 24, 2},
    {S::DESC, "DESC", 34, 32},
    {S::OWNR, "OWNR", 74, 16},
    {S::ERA, "ERA ", 98, 2},
    {S::ERAX, "ERAX", 108, 2},
    {S::DIM, "DIM ", 118, 4},
    {S::UDTA, "UDTA", 130, UnitDataLongSize},
    {S::UGRD, "UGRD", 6088, 782},
    {S::ALOW, "ALOW", 6878, 384},
    {S::SIDE, "SIDE", 7270, 16},
    {S::SGLD, "SGLD", 7294, 32},
    {S::SLBR, "SLBR", 7334, 32},
    {S::SOIL, "SOIL", 7374, 32},
    {S::AIPL, "AIPL", 7414, 16},
}};

// `at` holds where the next section image must start. An entry out of enum order, a gap or an
// overlap fails the check, and the last section must end exactly at TPudImage::Size. Resizing a
// section means shifting every offset after it, or the static_assert below stops the build.
constexpr bool sectionsPacked() {
  std::size_t at = 0;
  for (std::size_t i = 0; i < Sections.size(); ++i) {
    if (static_cast<std::size_t>(Sections[i].section) != i || Sections[i].offset != at)
      return false;
    at += TPudSectionHeader::Size + Sections[i].dataRoom;
  }
  return at == TPudImage::Size;
}
static_assert(sectionsPacked());

// Offset of a player's entry in a per-slot array: width 1 for byte fields, 2 for u16 fields, so
// slot 3 of SGLD starts at data byte 6. A slot of PlayerSlotCount or more throws before any byte
// is touched.
std::size_t slotOffset(unsigned slot, std::size_t width) {
  if (slot >= PlayerSlotCount)
    throw std::out_of_range("player slot " + std::to_string(slot));
  return slot * width;
}

} // namespace

// The range is checked before any byte is read. The four tag bytes are copied as they stand, with
// no case change and no terminator. Length is the little-endian u32 at off + 4.
TPudSectionHeader TPudSectionHeader::read(le::ConstBytes b, std::size_t off) {
  le::checkRange(b.size(), off, Size);
  TPudSectionHeader h;
  for (std::size_t i = 0; i < 4; ++i)
    h.Tag[i] = static_cast<char>(b[off + i]);
  h.Length = le::u32(b, off + 4);
  return h;
}

void TPudSectionHeader::write(le::Bytes b, std::size_t off) const {
  le::checkRange(b.size(), off, Size);
  for (std::size_t i = 0; i < 4; ++i)
    b[off + i] = static_cast<std::uint8_t>(Tag[i]);
  le::setU32(b, off + 4, Length);
}

// Takes the first four characters of a five-character literal and drops its terminator.
TPudSectionHeader TPudSectionHeader::make(const char (&tag)[5], std::uint32_t length) {
  TPudSectionHeader h;
  for (std::size_t i = 0; i < 4; ++i)
    h.Tag[i] = tag[i];
  h.Length = length;
  return h;
}

// at() throws std::out_of_range for a value past the table.
const PudSectionInfo &sectionInfo(PudSection s) {
  return Sections.at(static_cast<std::size_t>(s));
}

std::span<const PudSectionInfo> pudSections() {
  return Sections;
}

// Copies exactly four tag bytes from the table, so "VER " keeps its trailing space.
TPudSectionHeader ownHeader(PudSection s, std::uint32_t length) {
  const PudSectionInfo &info = sectionInfo(s);
  TPudSectionHeader h;
  std::copy_n(info.tag, h.Tag.size(), h.Tag.begin());
  h.Length = length;
  return h;
}

// For UDTA the default length is the whole 5950-byte room, the long form.
TPudSectionHeader ownHeader(PudSection s) {
  return ownHeader(s, static_cast<std::uint32_t>(sectionInfo(s).dataRoom));
}

// The span points into data_, so writes through it change the image itself.
le::Bytes TPudImage::sectionImage(PudSection s) {
  const auto &i = sectionInfo(s);
  return bytes().subspan(i.offset, TPudSectionHeader::Size + i.dataRoom);
}
le::ConstBytes TPudImage::sectionImage(PudSection s) const {
  const auto &i = sectionInfo(s);
  return bytes().subspan(i.offset, TPudSectionHeader::Size + i.dataRoom);
}
le::Bytes TPudImage::sectionData(PudSection s) {
  return sectionImage(s).subspan(TPudSectionHeader::Size);
}
le::ConstBytes TPudImage::sectionData(PudSection s) const {
  return sectionImage(s).subspan(TPudSectionHeader::Size);
}

TPudSectionHeader TPudImage::header(PudSection s) const {
  return TPudSectionHeader::read(sectionImage(s), 0);
}
void TPudImage::setHeader(PudSection s, const TPudSectionHeader &h) {
  h.write(sectionImage(s), 0);
}

std::uint16_t TPudImage::Version() const {
  return le::u16(sectionData(S::VER), 0);
}
void TPudImage::SetVersion(std::uint16_t v) {
  le::setU16(sectionData(S::VER), 0, v);
}

std::string TPudImage::Description() const {
  return le::text(sectionData(S::DESC), 0, 32);
}
void TPudImage::SetDescription(const std::string &s) {
  le::setText(sectionData(S::DESC), 0, 32, s);
}

std::uint8_t TPudImage::Owners(unsigned slot) const {
  return le::u8(sectionData(S::OWNR), slotOffset(slot, 1));
}
void TPudImage::SetOwners(unsigned slot, std::uint8_t v) {
  le::setU8(sectionData(S::OWNR), slotOffset(slot, 1), v);
}

std::uint16_t TPudImage::Era() const {
  return le::u16(sectionData(S::ERA), 0);
}
void TPudImage::SetEra(std::uint16_t v) {
  le::setU16(sectionData(S::ERA), 0, v);
}
std::uint16_t TPudImage::EraX() const {
  return le::u16(sectionData(S::ERAX), 0);
}
void TPudImage::SetEraX(std::uint16_t v) {
  le::setU16(sectionData(S::ERAX), 0, v);
}

std::uint16_t TPudImage::MapWidth() const {
  return le::u16(sectionData(S::DIM), 0);
}
void TPudImage::SetMapWidth(std::uint16_t v) {
  le::setU16(sectionData(S::DIM), 0, v);
}
std::uint16_t TPudImage::MapHeight() const {
  return le::u16(sectionData(S::DIM), 2);
}
void TPudImage::SetMapHeight(std::uint16_t v) {
  le::setU16(sectionData(S::DIM), 2, v);
}

std::uint8_t TPudImage::Sides(unsigned slot) const {
  return le::u8(sectionData(S::SIDE), slotOffset(slot, 1));
}
void TPudImage::SetSides(unsigned slot, std::uint8_t v) {
  le::setU8(sectionData(S::SIDE), slotOffset(slot, 1), v);
}
std::uint16_t TPudImage::StartGold(unsigned slot) const {
  return le::u16(sectionData(S::SGLD), slotOffset(slot, 2));
}
void TPudImage::SetStartGold(unsigned slot, std::uint16_t v) {
  le::setU16(sectionData(S::SGLD), slotOffset(slot, 2), v);
}
std::uint16_t TPudImage::StartLumber(unsigned slot) const {
  return le::u16(sectionData(S::SLBR), slotOffset(slot, 2));
}
void TPudImage::SetStartLumber(unsigned slot, std::uint16_t v) {
  le::setU16(sectionData(S::SLBR), slotOffset(slot, 2), v);
}
std::uint16_t TPudImage::StartOil(unsigned slot) const {
  return le::u16(sectionData(S::SOIL), slotOffset(slot, 2));
}
void TPudImage::SetStartOil(unsigned slot, std::uint16_t v) {
  le::setU16(sectionData(S::SOIL), slotOffset(slot, 2), v);
}
std::uint8_t TPudImage::AiPlayers(unsigned slot) const {
  return le::u8(sectionData(S::AIPL), slotOffset(slot, 1));
}
void TPudImage::SetAiPlayers(unsigned slot, std::uint8_t v) {
  le::setU8(sectionData(S::AIPL), slotOffset(slot, 1), v);
}

// Rewrites the header as well as the words, so an ALOW section read with another tag case or
// length becomes the own one.
void SetDefaultRest(TPudImage &image) {
  image.setHeader(S::ALOW, ownHeader(S::ALOW));
  image.AllowData().SetDefaults();
}

// Compares against a fresh zeroed image with the defaults applied, over all 392 bytes (8 header
// plus 384 data). A differing tag case or Length therefore counts as not default, even when the
// words match.
bool hasDefaultRest(const TPudImage &image) {
  TPudImage defaults;
  SetDefaultRest(defaults);
  return std::ranges::equal(image.sectionImage(S::ALOW), defaults.sectionImage(S::ALOW));
}

} // namespace war2
