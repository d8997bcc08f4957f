/*
 * Builds the unit allowance window by handing TAllowanceForm a table of boxes and a layout; once
 * the form is created it starts at the first player.
 */
#include "scenario/war2rest.h"

namespace ranksmith {

using namespace war2;

namespace {

// Fourteen boxes, numbered 0 to 12 and 14, each with two captions; number 13 gets no box.
constexpr TAllowanceBox UnitBoxes[] = {
    {0, "footman", "grunt"},         {1, "peasant", "peon"},
    {2, "ballista", "catapult"},     {3, "knight", "ogre"},
    {4, "archer", "axe thrower"},    {5, "mage", "death knight"},
    {6, "oil tanker", "oil tanker"}, {7, "destroyer", "destroyer"},
    {8, "transport", "transport"},   {9, "battleship", "juggernault"},
    {10, "submarine", "turtle"},     {11, "flying machine", "zeppelin"},
    {12, "gryphon rider", "dragon"}, {14, "demolition squad", "sapper"},
};

constexpr TAllowanceLayout UnitLayout{
    "Units properties", 352, 252, 390, 248, 24, 97, 113, 0, 14, UnitBoxes,
};

} // namespace

TRestForm *RestForm = nullptr;

TRestForm::TRestForm(vcl::TComponent *owner) : TAllowanceForm(owner, "RestForm", UnitLayout) {
  OnCreate = [this](vcl::TObject *s) { FormCreate(s); };
}

void TRestForm::FormCreate(vcl::TObject *) {
  StartAtFirstPlayer();
}

} // namespace ranksmith
