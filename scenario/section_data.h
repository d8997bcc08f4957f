// The UGRD and ALOW section data of a scenario.
//
// API summary
//   TUpgradeData(span of 782 bytes)   UseDefaults, and per upgrade 0..51: UpgradeTime (byte),
//                                     GoldCost, LumberCost, OilCost, Icon, Group (u16),
//                                     Flags (u32); Set... for each.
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

class TUpgradeData {
public:
  static constexpr std::size_t Size = 782;
  static constexpr unsigned Count = 52;

  // At least 782 bytes; throws std::invalid_argument when shorter.
  explicit TUpgradeData(le::Bytes data);

  std::uint16_t UseDefaults() const;
  void SetUseDefaults(std::uint16_t v);

  std::uint8_t UpgradeTime(unsigned i) const;
  void SetUpgradeTime(unsigned i, std::uint8_t v);
  std::uint16_t GoldCost(unsigned i) const;
  void SetGoldCost(unsigned i, std::uint16_t v);
  std::uint16_t LumberCost(unsigned i) const;
  void SetLumberCost(unsigned i, std::uint16_t v);
  std::uint16_t OilCost(unsigned i) const;
  void SetOilCost(unsigned i, std::uint16_t v);
  std::uint16_t Icon(unsigned i) const;
  void SetIcon(unsigned i, std::uint16_t v);
  std::uint16_t Group(unsigned i) const;
  void SetGroup(unsigned i, std::uint16_t v);
  std::uint32_t Flags(unsigned i) const;
  void SetFlags(unsigned i, std::uint32_t v);

  // Table offsets in the data.
  static constexpr std::size_t UpgradeTimeOffset = 2, GoldCostOffset = 54, LumberCostOffset = 158,
                               OilCostOffset = 262, IconOffset = 366, GroupOffset = 470,
                               FlagsOffset = 574;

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
