/*
 * Maps each UDTA per-unit field to its place in the record and reads or writes single entries. The
 * Fields table gives each field's offset, width, stride and count. placeOf turns a field and a
 * unit type into a byte offset, moving it 2 bytes back when the span starts at the tables rather
 * than at UseDefaults. UnitRecordView adds a length check made once in its constructor, plus bit
 * helpers for Flags and CanTarget. TUnitData and TUnitTables differ only in their start and
 * minimum length.
 */
#include "scenario/unit_data.h"

#include <array>
#include <stdexcept>
#include <string>

namespace war2 {

namespace {

using F = UnitField;
// Entry count of every field except RightButtonAction, which has 58.
constexpr unsigned N = UnitTypeCount;

// Offsets in TUnitData; the tables follow each other without gaps from 2 to 5696.
constexpr std::array<UnitFieldDesc, UnitFieldCount> Fields{{
    {F::OverlapFrame, "OverlapFrame", 2, 2, 2, N},
    {F::SightRange, "SightRange", 1238, 4, 4, N},
    {F::HitPoints, "HitPoints", 1678, 2, 2, N},
    {F::HasMagic, "HasMagic", 1898, 1, 1, N},
    {F::BuildTime, "BuildTime", 2008, 1, 1, N},
    {F::GoldCost, "GoldCost", 2118, 1, 1, N},
    {F::LumberCost, "LumberCost", 2228, 1, 1, N},
    {F::OilCost, "OilCost", 2338, 1, 1, N},
    {F::TileSizeWidth, "TileSize.Width", 2448, 2, 4, N},
    {F::TileSizeHeight, "TileSize.Height", 2450, 2, 4, N},
    {F::BoxSizeWidth, "BoxSize.Width", 2888, 2, 4, N},
    {F::BoxSizeHeight, "BoxSize.Height", 2890, 2, 4, N},
    {F::AttackRange, "AttackRange", 3328, 1, 1, N},
    {F::ComputerReactRange, "ComputerReactRange", 3438, 1, 1, N},
    {F::HumanReactRange, "HumanReactRange", 3548, 1, 1, N},
    {F::Armor, "Armor", 3658, 1, 1, N},
    {F::Selectable, "Selectable", 3768, 1, 1, N},
    {F::Priority, "Priority", 3878, 1, 1, N},
    {F::BasicDamage, "BasicDamage", 3988, 1, 1, N},
    {F::PiercingDamage, "PiercingDamage", 4098, 1, 1, N},
    {F::WeaponsUpgradable, "WeaponsUpgradable", 4208, 1, 1, N},
    {F::ArmorUpgradable, "ArmorUpgradable", 4318, 1, 1, N},
    {F::Missile, "Missile", 4428, 1, 1, N},
    {F::UnitType, "UnitType", 4538, 1, 1, N},
    {F::DecayRate, "DecayRate", 4648, 1, 1, N},
    {F::AnnoyFactor, "AnnoyFactor", 4758, 1, 1, N},
    {F::RightButtonAction, "RightButtonAction", 4868, 1, 1, RightButtonUnitCount},
    {F::ScoreValue, "ScoreValue", 4926, 2, 2, N},
    {F::CanTarget, "CanTarget", 5146, 1, 1, N},
    {F::Flags, "Flags", 5256, 4, 4, N},
}};

// describe() indexes Fields by the enum value, so the static_assert stops the build if a row is
// moved out of enum order.
constexpr bool fieldsInEnumOrder() {
  for (std::size_t i = 0; i < Fields.size(); ++i)
    if (static_cast<std::size_t>(Fields[i].field) != i)
      return false;
  return true;
}
static_assert(fieldsInEnumOrder());

// Example: TileSizeHeight of unit 3 in a TUnitTables span gives 2450 + 3*4 - 2 = 2460; the two
// TileSize halves share stride 4, so Width and Height interleave. The count check makes
// RightButtonAction throw for unit 58 and up.
std::size_t placeOf(UnitRecordStart start, UnitField f, unsigned unit) {
  const UnitFieldDesc &d = describe(f);
  if (unit >= d.count)
    throw std::out_of_range(std::string(d.name) + " has no entry for unit type " +
                            std::to_string(unit));
  return d.offset + unit * d.stride - static_cast<std::size_t>(start);
}

} // namespace

const UnitFieldDesc &describe(UnitField f) {
  return Fields.at(static_cast<std::size_t>(f));
}

std::span<const UnitFieldDesc> unitFields() {
  return Fields;
}

std::uint32_t readUnitField(le::ConstBytes record, UnitRecordStart start, UnitField f,
                            unsigned unit) {
  return le::uint(record, placeOf(start, f, unit), describe(f).width);
}

void writeUnitField(le::Bytes record, UnitRecordStart start, UnitField f, unsigned unit,
                    std::uint32_t value) {
  le::setUint(record, placeOf(start, f, unit), describe(f).width, value);
}

// Only the length is checked here: 5696 for TUnitData and 5694 for TUnitTables, which is where
// Flags, the last field, ends (5256 + 110*4 = 5696 in TUnitData terms).
UnitRecordView::UnitRecordView(le::Bytes bytes, UnitRecordStart start, std::size_t minSize)
    : bytes_(bytes), start_(start) {
  if (bytes.size() < minSize)
    throw std::invalid_argument("unit data of " + std::to_string(bytes.size()) +
                                " bytes, at least " + std::to_string(minSize) + " needed");
}

std::uint32_t UnitRecordView::get(UnitField f, unsigned unit) const {
  return readUnitField(bytes_, start_, f, unit);
}

void UnitRecordView::set(UnitField f, unsigned unit, std::uint32_t value) {
  writeUnitField(bytes_, start_, f, unit, value);
}

namespace {
// Mask for one bit of a field that is width bits wide, e.g. bit 3 gives 0x8; bit 8 of the 8-bit
// CanTarget throws.
std::uint32_t bitMask(unsigned bit, unsigned width) {
  if (bit >= width)
    throw std::out_of_range("bit " + std::to_string(bit) + " of a " + std::to_string(width) +
                            "-bit field");
  return std::uint32_t{1} << bit;
}
} // namespace

bool UnitRecordView::flag(unsigned unit, unsigned bit) const {
  return (get(UnitField::Flags, unit) & bitMask(bit, 32)) != 0;
}

// Reads, changes and writes back the whole Flags word so the other bits keep their values.
void UnitRecordView::setFlag(unsigned unit, unsigned bit, bool on) {
  std::uint32_t m = bitMask(bit, 32), v = get(UnitField::Flags, unit);
  set(UnitField::Flags, unit, on ? (v | m) : (v & ~m));
}

bool UnitRecordView::target(unsigned unit, unsigned bit) const {
  return (get(UnitField::CanTarget, unit) & bitMask(bit, 8)) != 0;
}

void UnitRecordView::setTarget(unsigned unit, unsigned bit, bool on) {
  std::uint32_t m = bitMask(bit, 8), v = get(UnitField::CanTarget, unit);
  set(UnitField::CanTarget, unit, on ? (v | m) : (v & ~m));
}

// Offset 2 in TUnitData terms, shifted by start_, so the subspan starts at 0 for a TUnitTables
// view.
le::Bytes UnitRecordView::Tables() const {
  return bytes_.subspan(UnitTablesOffset - static_cast<std::size_t>(start_), UnitTablesSize);
}

// 1016 bytes from offset 222, filling the gap between the end of OverlapFrame (2 + 110*2 = 222)
// and SightRange at 1238.
le::Bytes UnitRecordView::ReservedWords() const {
  return bytes_.subspan(ReservedWordsOffset - static_cast<std::size_t>(start_),
                        ReservedWordsCount * 2);
}

TUnitData::TUnitData(le::Bytes data)
    : UnitRecordView(data, UnitRecordStart::UnitData, UnitDataShortSize) {}

// UseDefaults sits at offset 0, before the tables, so only TUnitData has it.
std::uint16_t TUnitData::UseDefaults() const {
  return le::u16(bytes_, 0);
}

void TUnitData::SetUseDefaults(std::uint16_t v) {
  le::setU16(bytes_, 0, v);
}

// Empty for a 5696-byte span, 254 bytes for the 5950-byte form.
le::Bytes TUnitData::ExtendedTail() const {
  return bytes_.subspan(UnitDataShortSize);
}

TUnitTables::TUnitTables(le::Bytes tables)
    : UnitRecordView(tables, UnitRecordStart::UnitTables, UnitTablesSize) {}

} // namespace war2
