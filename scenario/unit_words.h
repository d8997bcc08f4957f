// Names and words of the unit-data record, as the three editors show them.
//
// API summary
//   CanTargetBit, UnitFlagBit   bit numbers by name (TargetLand = 0 ..., LandUnit = 0 ...).
//   canTargetBits()             3 entries: name, Ranksmith caption, Statwright caption.
//   unitFlagBits()              32 entries: name and the caption in Ranksmith, Statwright and
//                               Statwright Lite (nullptr where that editor has no box).
//   missileNamesRanksmith(), missileNamesStatwright()          30 words, value = position.
//   domainNames()                                              "Land", "Air", "Sea".
//   rightButtonActionsRanksmith(), rightButtonActionsStatwright()
//                                                              6 words, position = value - 1.
//   unitTypeNamesRanksmith()                                   110 names, position = type.
#pragma once

#include <span>

namespace war2 {

enum CanTargetBit : unsigned { TargetLand = 0, TargetSea = 1, TargetAir = 2 };

enum UnitFlagBit : unsigned {
  LandUnit = 0,
  FlyingUnit,
  ExplodingDeath,
  WaterUnit,
  Critter,
  Building,
  Submarine,
  CanSeeSubmarines,
  PeonBehavior,
  OilTransport,
  TransportUnit,
  ContainsOil,
  GoldDepot,
  Reserved13,
  GroundAttack,
  Undead,
  ShoreBuilding,
  SpellCaster,
  LumberDepot,
  CanAttack,
  OffensiveTower,
  OilPatch,
  GoldMine,
  Hero,
  OilDepot,
  Volatile,
  MageBehavior,
  Organic,
  Reserved28,
  Reserved29,
  Reserved30,
  Reserved31,
};

struct TargetBitWords {
  const char *name;
  const char *ranksmith;
  const char *statwright; // also Statwright Lite
};

struct FlagBitWords {
  const char *name;
  const char *ranksmith;
  const char *statwright;     // nullptr: no box
  const char *statwrightLite; // nullptr: no box
};

std::span<const TargetBitWords> canTargetBits();
std::span<const FlagBitWords> unitFlagBits();
std::span<const char *const> missileNamesRanksmith();
std::span<const char *const> missileNamesStatwright();
std::span<const char *const> domainNames();
std::span<const char *const> rightButtonActionsRanksmith();
std::span<const char *const> rightButtonActionsStatwright();
std::span<const char *const> unitTypeNamesRanksmith();

} // namespace war2
