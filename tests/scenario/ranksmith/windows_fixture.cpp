#include "tests/scenario/ranksmith/windows_fixture.h"

#include "scenario/pud_file.h"

#include <filesystem>

RanksmithWindowsTest::RanksmithWindowsTest() {
  war2::RanksmithState = {};
  vcl::Application->CreateForm(mainStandIn);
  vcl::Application->CreateForm(infoform);
  vcl::Application->CreateForm(playerform);
  vcl::Application->CreateForm(upgradeform);
  mainStandIn->Show();
  const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name() + ".pud";
  for (char &c : name)
    if (c == '/')
      c = '_';
  path = (std::filesystem::path(::testing::TempDir()) / name).string();
}

RanksmithWindowsTest::~RanksmithWindowsTest() {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  war2::RanksmithState = {};
}

void RanksmithWindowsTest::Load(const fixtures::PudRecipe &recipe) {
  fixtures::writePudFile(path, recipe);
  war2::loadScenario(war2::RanksmithState, path);
}
