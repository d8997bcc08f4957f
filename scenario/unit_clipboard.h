// Ranksmith's one-entry unit clipboard: the values of one unit type, copied out of a unit-data
// record and pasted onto another unit type of it.
//
//   TUnitClip                     the copied values (every field but OverlapFrame)
//   storeUnitClip(ud, unit)       the values of that unit type
//   pasteUnitClip(clip, ud, unit) writes them onto that unit type
//
// RightButtonAction only exists for the unit types below RightButtonUnitCount: storing another
// type copies 0, pasting onto another type leaves its record without it.
#pragma once

#include "scenario/unit_data.h"

#include <cstdint>

namespace war2 {

struct TUnitClip {
  std::uint32_t SightRange = 0;
  std::uint32_t HitPoints = 0;
  std::uint8_t HasMagic = 0;
  std::uint8_t BuildTime = 0;
  std::uint8_t GoldCost = 0;
  std::uint8_t LumberCost = 0;
  std::uint8_t OilCost = 0;
  std::uint32_t TileSizeWidth = 0;
  std::uint32_t TileSizeHeight = 0;
  std::uint32_t BoxSizeWidth = 0;
  std::uint32_t BoxSizeHeight = 0;
  std::uint8_t AttackRange = 0;
  std::uint8_t ComputerReactRange = 0;
  std::uint8_t HumanReactRange = 0;
  std::uint8_t Armor = 0;
  std::uint8_t Selectable = 0;
  std::uint8_t Priority = 0;
  std::uint8_t BasicDamage = 0;
  std::uint8_t PiercingDamage = 0;
  std::uint8_t WeaponsUpgradable = 0;
  std::uint8_t ArmorUpgradable = 0;
  std::uint8_t Missile = 0;
  std::uint8_t UnitType = 0;
  std::uint8_t DecayRate = 0;
  std::uint8_t AnnoyFactor = 0;
  std::uint8_t RightButtonAction = 0;
  std::uint32_t ScoreValue = 0;
  std::uint8_t CanTarget = 0;
  std::uint32_t Flags = 0;

  bool operator==(const TUnitClip &) const = default;
};

TUnitClip storeUnitClip(const UnitRecordView &ud, unsigned unit);
void pasteUnitClip(const TUnitClip &clip, UnitRecordView &ud, unsigned unit);

} // namespace war2
