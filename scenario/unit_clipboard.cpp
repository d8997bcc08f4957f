/*
 * Copies one unit type's values between a unit-data view and a TUnitClip. A single field list
 * drives both directions, so storing and pasting cover the same fields. RightButtonAction is
 * handled apart because only unit types below 58 have an entry for it.
 */
#include "scenario/unit_clipboard.h"

#include <type_traits>

namespace war2 {

namespace {

// Every clipboard field but RightButtonAction, with the field it copies.
template <class Clip, class F> void forEachClipField(Clip &c, F &&f) {
  f(UnitField::SightRange, c.SightRange);
  f(UnitField::HitPoints, c.HitPoints);
  f(UnitField::HasMagic, c.HasMagic);
  f(UnitField::BuildTime, c.BuildTime);
  f(UnitField::GoldCost, c.GoldCost);
  f(UnitField::LumberCost, c.LumberCost);
  f(UnitField::OilCost, c.OilCost);
  f(UnitField::TileSizeWidth, c.TileSizeWidth);
  f(UnitField::TileSizeHeight, c.TileSizeHeight);
  f(UnitField::BoxSizeWidth, c.BoxSizeWidth);
  f(UnitField::BoxSizeHeight, c.BoxSizeHeight);
  f(UnitField::AttackRange, c.AttackRange);
  f(UnitField::ComputerReactRange, c.ComputerReactRange);
  f(UnitField::HumanReactRange, c.HumanReactRange);
  f(UnitField::Armor, c.Armor);
  f(UnitField::Selectable, c.Selectable);
  f(UnitField::Priority, c.Priority);
  f(UnitField::BasicDamage, c.BasicDamage);
  f(UnitField::PiercingDamage, c.PiercingDamage);
  f(UnitField::WeaponsUpgradable, c.WeaponsUpgradable);
  f(UnitField::ArmorUpgradable, c.ArmorUpgradable);
  f(UnitField::Missile, c.Missile);
  f(UnitField::UnitType, c.UnitType);
  f(UnitField::DecayRate, c.DecayRate);
  f(UnitField::AnnoyFactor, c.AnnoyFactor);
  f(UnitField::ScoreValue, c.ScoreValue);
  f(UnitField::CanTarget, c.CanTarget);
  f(UnitField::Flags, c.Flags);
}

bool hasAction(unsigned unit) {
  return unit < RightButtonUnitCount;
}

} // namespace

TUnitClip storeUnitClip(const UnitRecordView &ud, unsigned unit) {
  TUnitClip clip;
  // get() returns a u32 and the cast brings it to the member's own type, e.g. u8 for Armor, u32
  // for HitPoints.
  forEachClipField(clip, [&](UnitField f, auto &value) {
    value = static_cast<std::remove_reference_t<decltype(value)>>(ud.get(f, unit));
  });
  // For other unit types the member keeps its default 0; asking the view for their entry would
  // throw std::out_of_range.
  if (hasAction(unit))
    clip.RightButtonAction = static_cast<std::uint8_t>(ud.get(UnitField::RightButtonAction, unit));
  return clip;
}

void pasteUnitClip(const TUnitClip &clip, UnitRecordView &ud, unsigned unit) {
  // Each member is widened back to u32; set() then cuts it to the field's width in the record.
  forEachClipField(clip, [&](UnitField f, const auto &value) {
    ud.set(f, unit, static_cast<std::uint32_t>(value));
  });
  // Skipping the other types leaves their bytes untouched and avoids the out_of_range throw from
  // set().
  if (hasAction(unit))
    ud.set(UnitField::RightButtonAction, unit, clip.RightButtonAction);
}

} // namespace war2
