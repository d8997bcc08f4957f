/*
 * Gives checked little-endian access to the UGRD upgrade record and the ALOW allowance record as
 * views over bytes the caller keeps. Each constructor checks the span's length once. Each access
 * turns a field and an index into a byte offset through entry(), which rejects an index past the
 * table. It then reads or writes through the le helpers at the field's width.
 */
#include "scenario/section_data.h"

#include "scenario/bit_routines.h"

#include <array>
#include <stdexcept>
#include <string>

namespace war2 {

namespace {

// Returns the span unchanged so it can sit in a member initializer; a longer span passes and stays
// whole in the view.
le::Bytes checkedSize(le::Bytes b, std::size_t size, const char *what) {
  if (b.size() < size)
    throw std::invalid_argument(std::string(what) + " of " + std::to_string(b.size()) +
                                " bytes, at least " + std::to_string(size) + " needed");
  return b;
}

// Offset of element i in a table of count elements of the given width, e.g. GoldCost (offset 54,
// width 2) for upgrade 3 gives 54 + 3*2 = 60.
std::size_t entry(std::size_t table, unsigned i, std::size_t width, unsigned count) {
  if (i >= count)
    throw std::out_of_range("index " + std::to_string(i) + " of " + std::to_string(count));
  return table + i * width;
}

// describe() indexes this by the UpgradeField value, so rows must stay in enum order; each field
// has 52 entries back to back, e.g. UpgradeTime fills 2..53, GoldCost starts at 54, and Flags ends
// at 574 + 52*4 = 782, the record size.
constexpr std::array<UpgradeFieldDesc, 7> UpgradeFieldTable{{
    {UpgradeField::UpgradeTime, "UpgradeTime", 2, 1},
    {UpgradeField::GoldCost, "GoldCost", 54, 2},
    {UpgradeField::LumberCost, "LumberCost", 158, 2},
    {UpgradeField::OilCost, "OilCost", 262, 2},
    {UpgradeField::Icon, "Icon", 366, 2},
    {UpgradeField::Group, "Group", 470, 2},
    {UpgradeField::Flags, "Flags", 574, 4},
}};

} // namespace

const UpgradeFieldDesc &describe(UpgradeField f) {
  return UpgradeFieldTable.at(static_cast<std::size_t>(f));
}

TUpgradeData::TUpgradeData(le::Bytes data) : bytes_(checkedSize(data, Size, "upgrade data")) {}

std::uint16_t TUpgradeData::UseDefaults() const {
  return le::u16(bytes_, 0);
}
void TUpgradeData::SetUseDefaults(std::uint16_t v) {
  le::setU16(bytes_, 0, v);
}

std::uint32_t TUpgradeData::get(UpgradeField f, unsigned i) const {
  const UpgradeFieldDesc &d = describe(f);
  return le::uint(bytes_, entry(d.offset, i, d.width, Count), d.width);
}
void TUpgradeData::set(UpgradeField f, unsigned i, std::uint32_t v) {
  const UpgradeFieldDesc &d = describe(f);
  le::setUint(bytes_, entry(d.offset, i, d.width, Count), d.width, v);
}

TAllowData::TAllowData(le::Bytes data) : bytes_(checkedSize(data, Size, "allowance data")) {}

// Sets follow each other with 16 u32 words each: set 2, slot 5 sits at 2*64 + 5*4 = 148, and six
// sets fill the 384 bytes.
std::size_t TAllowData::offsetOf(AllowSet set, unsigned slot) {
  auto s = static_cast<unsigned>(set);
  if (s >= 6)
    throw std::out_of_range("no such allowance set");
  return entry(s * PlayerSlotCount * 4, slot, 4, PlayerSlotCount);
}

std::uint32_t TAllowData::get(AllowSet set, unsigned slot) const {
  return le::u32(bytes_, offsetOf(set, slot));
}

void TAllowData::set(AllowSet set, unsigned slot, std::uint32_t v) {
  le::setU32(bytes_, offsetOf(set, slot), v);
}

bool TAllowData::bit(AllowSet set, unsigned slot, unsigned n) const {
  if (n >= 32)
    throw std::out_of_range("bit " + std::to_string(n) + " of a 32-bit set");
  return (get(set, slot) & Bitno(n)) != 0;
}

// Reads the whole word, changes one bit and stores the word back, so the other 31 bits keep their
// values.
void TAllowData::setBit(AllowSet set, unsigned slot, unsigned n, bool on) {
  if (n >= 32)
    throw std::out_of_range("bit " + std::to_string(n) + " of a 32-bit set");
  std::uint32_t word = get(set, slot);
  if (on)
    SetBit32(word, n);
  else
    UnSetBit32(word, n);
  this->set(set, slot, word);
}

void TAllowData::SetDefaults() {
  for (unsigned s = 0; s < 6; ++s)
    for (unsigned slot = 0; slot < PlayerSlotCount; ++slot)
      set(static_cast<AllowSet>(s), slot, Defaults[s]);
}

} // namespace war2
