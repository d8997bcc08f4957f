// The UGRD and ALOW section data of a scenario.
//
// API summary
//   UpgradeField, describe(f)
//                                     offset and width of the per-upgrade fields: UpgradeTime
//                                     (byte), GoldCost, LumberCost, OilCost, Icon, Group (u16),
//                                     Flags (u32).
//   TUpgradeData(span of 782 bytes)   UseDefaults, and get/set of a field per upgrade 0..51.
//   TAllowData(span of 384 bytes)     six bit sets of 16 u32 words, one per player slot:
//                                     get/set(AllowSet, slot), bit/setBit(AllowSet, slot, n),
//                                     SetDefaults() (the default words of every slot).
// Views do not own their bytes; indexes are checked (std::out_of_range).
#pragma once

#include "common/le_bytes.h"

#include <cstddef>
#include <cstdint>

namespace war2 {

inline constexpr unsigned PlayerSlotCount = 16;

// The per-upgrade fields of TUpgradeData, in record order.
enum class UpgradeField : std::uint8_t {
  UpgradeTime,
  GoldCost,
  LumberCost,
  OilCost,
  Icon,
  Group,
  Flags
};

struct UpgradeFieldDesc {
  UpgradeField field;
  const char *name;   // the field's name, e.g. "GoldCost"
  std::size_t offset; // of entry 0 in the data
  std::size_t width;  // bytes of one value: 1, 2 or 4
};

const UpgradeFieldDesc &describe(UpgradeField f);

class TUpgradeData {
public:
  static constexpr std::size_t Size = 782;
  static constexpr unsigned Count = 52;

  // At least 782 bytes; throws std::invalid_argument when shorter.
  explicit TUpgradeData(le::Bytes data);

  std::uint16_t UseDefaults() const;
  void SetUseDefaults(std::uint16_t v);

  // Upgrade i's value of the field; set() stores the value cut to the field's width.
  std::uint32_t get(UpgradeField f, unsigned i) const;
  void set(UpgradeField f, unsigned i, std::uint32_t v);

  le::Bytes bytes() const { return bytes_; }

private:
  le::Bytes bytes_;
};

enum class AllowSet : unsigned {
  UnitsAllowed = 0,
  SpellsAtStart,
  SpellsAllowed,
  SpellsResearching,
  UpgradesAllowed,
  UpgradesAcquired,
};

class TAllowData {
public:
  static constexpr std::size_t Size = 384;
  // Default words of every slot, in AllowSet order.
  static constexpr std::uint32_t Defaults[6] = {0xFFFFFFFFu, 0x00004020u, 0xFFFFFFFFu,
                                                0u,          0xFFFFFFFFu, 0u};

  // At least 384 bytes; throws std::invalid_argument when shorter.
  explicit TAllowData(le::Bytes data);

  std::uint32_t get(AllowSet set, unsigned slot) const;
  void set(AllowSet set, unsigned slot, std::uint32_t v);
  bool bit(AllowSet set, unsigned slot, unsigned n) const;
  void setBit(AllowSet set, unsigned slot, unsigned n, bool on);
  // Offset of a set's word for a slot in the data.
  static std::size_t offsetOf(AllowSet set, unsigned slot);

  void SetDefaults();

  le::Bytes bytes() const { return bytes_; }

private:
  le::Bytes bytes_;
};

} // namespace war2
