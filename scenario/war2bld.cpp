#include "scenario/war2bld.h"

namespace ranksmith {

using namespace war2;

namespace {

constexpr TAllowanceBox BuildingBoxes[] = {
    {15, "gryphon aviary", "dragon roost"},
    {16, "farm", "pig farm"},
    {17, "barracks", "barracks"},
    {18, "lumber mill", "lumber mill"},
    {19, "stables", "ogre mound"},
    {20, "mage tower", "temple of the damned"},
    {21, "foundry", "foundry"},
    {22, "oil refinery", "oil refinery"},
    {23, "gnomish inventor", "goblin alchemist"},
    {24, "church", "altar storms"},
    {25, "tower", "tower"},
    {26, "townhall", "greathall"},
    {27, "keep", "stronghold"},
    {28, "castle", "fortress"},
    {29, "blacksmith", "blacksmith"},
    {30, "shipyard", "shipyard"},
};

// Wider boxes than the units' (from further left), so that "temple of the
// damned" shows whole.
constexpr TAllowanceLayout BuildingLayout{
    "Buildings properties", 324, 235, 393, 283, 8, 136, 136, 15, 30, BuildingBoxes,
};

} // namespace

TBuildform *Buildform = nullptr;

// No creation step: the boxes get their captions and values at the first showing.
TBuildform::TBuildform(vcl::TComponent *owner)
    : TAllowanceForm(owner, "Buildform", BuildingLayout) {}

} // namespace ranksmith
