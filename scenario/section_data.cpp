#include "scenario/section_data.h"

#include "scenario/bit_routines.h"

#include <stdexcept>
#include <string>

namespace war2 {

namespace {

le::Bytes checkedSize(le::Bytes b, std::size_t size, const char *what) {
  if (b.size() < size)
    throw std::invalid_argument(std::string(what) + " of " + std::to_string(b.size()) +
                                " bytes, at least " + std::to_string(size) + " needed");
  return b;
}

std::size_t entry(std::size_t table, unsigned i, std::size_t width, unsigned count) {
  if (i >= count)
    throw std::out_of_range("index " + std::to_string(i) + " of " + std::to_string(count));
  return table + i * width;
}

} // namespace

TUpgradeData::TUpgradeData(le::Bytes data) : bytes_(checkedSize(data, Size, "upgrade data")) {}

std::uint16_t TUpgradeData::UseDefaults() const {
  return le::u16(bytes_, 0);
}
void TUpgradeData::SetUseDefaults(std::uint16_t v) {
  le::setU16(bytes_, 0, v);
}

std::uint8_t TUpgradeData::UpgradeTime(unsigned i) const {
  return le::u8(bytes_, entry(UpgradeTimeOffset, i, 1, Count));
}
void TUpgradeData::SetUpgradeTime(unsigned i, std::uint8_t v) {
  le::setU8(bytes_, entry(UpgradeTimeOffset, i, 1, Count), v);
}
std::uint16_t TUpgradeData::GoldCost(unsigned i) const {
  return le::u16(bytes_, entry(GoldCostOffset, i, 2, Count));
}
void TUpgradeData::SetGoldCost(unsigned i, std::uint16_t v) {
  le::setU16(bytes_, entry(GoldCostOffset, i, 2, Count), v);
}
std::uint16_t TUpgradeData::LumberCost(unsigned i) const {
  return le::u16(bytes_, entry(LumberCostOffset, i, 2, Count));
}
void TUpgradeData::SetLumberCost(unsigned i, std::uint16_t v) {
  le::setU16(bytes_, entry(LumberCostOffset, i, 2, Count), v);
}
std::uint16_t TUpgradeData::OilCost(unsigned i) const {
  return le::u16(bytes_, entry(OilCostOffset, i, 2, Count));
}
void TUpgradeData::SetOilCost(unsigned i, std::uint16_t v) {
  le::setU16(bytes_, entry(OilCostOffset, i, 2, Count), v);
}
std::uint16_t TUpgradeData::Icon(unsigned i) const {
  return le::u16(bytes_, entry(IconOffset, i, 2, Count));
}
void TUpgradeData::SetIcon(unsigned i, std::uint16_t v) {
  le::setU16(bytes_, entry(IconOffset, i, 2, Count), v);
}
std::uint16_t TUpgradeData::Group(unsigned i) const {
  return le::u16(bytes_, entry(GroupOffset, i, 2, Count));
}
void TUpgradeData::SetGroup(unsigned i, std::uint16_t v) {
  le::setU16(bytes_, entry(GroupOffset, i, 2, Count), v);
}
std::uint32_t TUpgradeData::Flags(unsigned i) const {
  return le::u32(bytes_, entry(FlagsOffset, i, 4, Count));
}
void TUpgradeData::SetFlags(unsigned i, std::uint32_t v) {
  le::setU32(bytes_, entry(FlagsOffset, i, 4, Count), v);
}

TAllowData::TAllowData(le::Bytes data) : bytes_(checkedSize(data, Size, "allowance data")) {}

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
