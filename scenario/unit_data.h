// The unit-data record: the data of a scenario's UDTA section.
//
// API summary
//   UnitField                 one enumerator per per-unit field (TileSize and BoxSize split
//                             into their Width and Height halves).
//   UnitFieldDesc, describe(f), unitFields()
//                             offset in TUnitData of entry 0, value width, entry stride and
//                             entry count of every field (RightButtonAction has 58 entries).
//   UnitRecordStart           where a span starts: at TUnitData (UseDefaults first) or at
//                             TUnitTables (offsets 2 less).
//   readUnitField / writeUnitField
//                             get/set one entry in a read-only / writable span.
//   TUnitData(span)           view over a UDTA data room (5696 or 5950 bytes, or the whole
//                             5950-byte room of a scenario image): UseDefaults, get/set by unit
//                             type, Flags and CanTarget bits, Tables(), ReservedWords(),
//                             ExtendedTail().
//   TUnitTables(span)         the same view over the 5694 table bytes alone.
//
// A view does not own its bytes; it checks its span's size once and every index on access
// (std::out_of_range). set() stores the value cut to the field's width.
#pragma once

#include "common/le_bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace war2 {

inline constexpr unsigned UnitTypeCount = 110;
// Unit types 0 to 57 have a right-button action.
inline constexpr unsigned RightButtonUnitCount = 58;

inline constexpr std::size_t UnitDataShortSize = 5696; // UseDefaults + TUnitTables
inline constexpr std::size_t UnitDataLongSize = 5950;  // ... + ExtendedTail
inline constexpr std::size_t UnitTablesOffset = 2;     // TUnitTables within TUnitData
inline constexpr std::size_t UnitTablesSize = 5694;
inline constexpr std::size_t ExtendedTailSize = UnitDataLongSize - UnitDataShortSize;
inline constexpr std::size_t ReservedWordsOffset = 222; // in TUnitData
inline constexpr std::size_t ReservedWordsCount = 508;

enum class UnitField : std::uint8_t {
  OverlapFrame,
  SightRange,
  HitPoints,
  HasMagic,
  BuildTime,
  GoldCost, // stored divided by 10
  LumberCost,
  OilCost,
  TileSizeWidth,
  TileSizeHeight,
  BoxSizeWidth,
  BoxSizeHeight,
  AttackRange,
  ComputerReactRange,
  HumanReactRange,
  Armor,
  Selectable,
  Priority,
  BasicDamage,
  PiercingDamage,
  WeaponsUpgradable,
  ArmorUpgradable,
  Missile,
  UnitType,
  DecayRate,
  AnnoyFactor,
  RightButtonAction,
  ScoreValue,
  CanTarget,
  Flags,
};
inline constexpr std::size_t UnitFieldCount = static_cast<std::size_t>(UnitField::Flags) + 1;

struct UnitFieldDesc {
  UnitField field;
  const char *name;   // the field's name, e.g. "HitPoints", "TileSize.Width"
  std::size_t offset; // of entry 0 in TUnitData
  std::size_t width;  // bytes of one value: 1, 2 or 4
  std::size_t stride; // bytes from one entry to the next
  std::size_t count;  // entries: 110, or 58 for RightButtonAction
};

const UnitFieldDesc &describe(UnitField f);
// All per-unit fields in record order.
std::span<const UnitFieldDesc> unitFields();

enum class UnitRecordStart : std::size_t { UnitData = 0, UnitTables = UnitTablesOffset };

std::uint32_t readUnitField(le::ConstBytes record, UnitRecordStart start, UnitField f,
                            unsigned unit);
void writeUnitField(le::Bytes record, UnitRecordStart start, UnitField f, unsigned unit,
                    std::uint32_t value);

// Common part of the two views.
class UnitRecordView {
public:
  std::uint32_t get(UnitField f, unsigned unit) const;
  void set(UnitField f, unsigned unit, std::uint32_t value);

  // Flags bit 0..31 (see UnitFlagBit) and CanTarget bit 0..7 (see CanTargetBit).
  bool flag(unsigned unit, unsigned bit) const;
  void setFlag(unsigned unit, unsigned bit, bool on);
  bool target(unsigned unit, unsigned bit) const;
  void setTarget(unsigned unit, unsigned bit, bool on);

  le::Bytes Tables() const;        // the 5694 table bytes
  le::Bytes ReservedWords() const; // 508 u16, carried through
  le::Bytes bytes() const { return bytes_; }

protected:
  UnitRecordView(le::Bytes bytes, UnitRecordStart start, std::size_t minSize);
  le::Bytes bytes_;
  UnitRecordStart start_;
};

class TUnitData : public UnitRecordView {
public:
  // At least 5696 bytes; throws std::invalid_argument when shorter.
  explicit TUnitData(le::Bytes data);
  std::uint16_t UseDefaults() const;
  void SetUseDefaults(std::uint16_t v);
  // The bytes after the tables: 254 in the long form, none in the short one.
  le::Bytes ExtendedTail() const;
};

class TUnitTables : public UnitRecordView {
public:
  // At least 5694 bytes; throws std::invalid_argument when shorter.
  explicit TUnitTables(le::Bytes tables);
};

} // namespace war2
