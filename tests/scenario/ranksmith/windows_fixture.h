// Ranksmith's editor windows on a fresh application, behind a plain form that stands in for the
// main window, with scenarios made by the fixture builder.
#pragma once

#include "platform/vcl/testing/scripted_user.h"
#include "scenario/ranksmith_state.h"
#include "scenario/war2inf.h"
#include "scenario/war2pl.h"
#include "scenario/war2up.h"
#include "tests/fixtures/pud_builder.h"

#include <string>

using namespace ranksmith;

class RanksmithWindowsTest : public vcl::testing::FormTest {
protected:
  RanksmithWindowsTest();
  ~RanksmithWindowsTest() override;

  // Writes the scenario to a file and loads it into the shared state.
  void Load(const fixtures::PudRecipe &recipe);
  war2::TPudImage &Image() { return war2::RanksmithState.PudImage; }
  war2::TAllowData Allow() { return Image().AllowData(); }
  war2::TUpgradeData Upgrades() { return Image().UpgradeData(); }

  vcl::TForm *mainStandIn = nullptr;
  std::string path;
};
