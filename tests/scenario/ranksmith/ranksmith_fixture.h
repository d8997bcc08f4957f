// Shared set-up of the main-window suites: a fresh unit state, a folder of
// synthetic scenarios, and the main window started as the program does.
#pragma once

#include "platform/vcl/testing/scripted_user.h"
#include "scenario/ranksmith.h"
#include "scenario/ranksmith_windows.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2rest.h"
#include "scenario/war2up.h"
#include "tests/fixtures/pud_builder.h"
#include "tests/fixtures/test_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ranksmith;

class RanksmithTest : public vcl::testing::FormTest, protected fixtures::TestFolder {
protected:
  RanksmithTest() {
    war2::RanksmithState = {};
    UnitClip = {};
    ClipValid = false;
  }

  std::string writePud(const std::string &name, const fixtures::PudRecipe &recipe) const {
    const std::string p = path(name);
    fixtures::writePudFile(p, recipe);
    return p;
  }

  // Starts the program with these arguments (after the program's name) and
  // shows its main window, as the event loop does.
  Twar2form *start(const std::vector<std::string> &args) {
    std::vector<std::string> line{"Ranksmith"};
    line.insert(line.end(), args.begin(), args.end());
    vcl::Application->SetCommandLine(line);
    vcl::Application->SetTitle("Ranksmith-Win");
    vcl::Application->CreateForm(war2form);
    war2form->Show();
    return war2form;
  }

  // The program's seven windows, created in the program's order.
  Twar2form *startProgram() {
    Twar2form *f = startWith({});
    createRanksmithWindows();
    return f;
  }

  // Starts with a scenario from the command line.
  Twar2form *startWith(const fixtures::PudRecipe &recipe, const std::string &name = "start.pud") {
    return start({writePud(name, recipe)});
  }

  // Values of unit type 0 that its controls can show, so that storing it untouched changes
  // nothing.
  static std::vector<fixtures::UnitValue> showableUnitZero() {
    using war2::UnitField;
    return {{UnitField::HasMagic, 0, 1},          {UnitField::Selectable, 0, 0},
            {UnitField::WeaponsUpgradable, 0, 1}, {UnitField::ArmorUpgradable, 0, 0},
            {UnitField::Missile, 0, 3},           {UnitField::UnitType, 0, 1},
            {UnitField::RightButtonAction, 0, 2}};
  }

  static std::uint32_t stored(war2::UnitField f, unsigned unit) {
    return war2::RanksmithState.PudImage.UnitData().get(f, unit);
  }
  static void setStored(war2::UnitField f, unsigned unit, std::uint32_t v) {
    war2::RanksmithState.PudImage.UnitData().set(f, unit, v);
  }

  // Picks the list entry of a unit type (which stores the one shown before).
  void pick(unsigned unit) { user.Select(war2form->ListBox1, static_cast<int>(unit)); }
};
