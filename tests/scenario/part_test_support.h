// Scenario images, a fresh folder per test and synthetic default-data files.
#pragma once

#include "common/le_bytes.h"
#include "scenario/pud_file.h"
#include "tests/fixtures/pud_builder.h"
#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace parts_test {

using Bytes = std::vector<std::uint8_t>;

// An image read from a synthetic scenario: pattern-filled data, both UseDefaults words 1.
inline war2::TPudImage scenarioImage(std::uint32_t udtaLength, std::uint8_t seed = 1) {
  fixtures::PudRecipe recipe;
  recipe.udtaLength = udtaLength;
  recipe.seed = seed;
  recipe.aiPlayers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  war2::TPudImage image = war2::readPud(fixtures::buildPud(recipe), war2::TPudImage{}).PudImage;
  image.UnitData().SetUseDefaults(1);
  image.UpgradeData().SetUseDefaults(1);
  return image;
}

// The same data with every section header zero, as plug-in mode leaves the image.
inline war2::TPudImage headerlessImage(std::uint8_t seed = 1) {
  war2::TPudImage image = scenarioImage(5950, seed);
  for (const auto &info : war2::pudSections())
    image.setHeader(info.section, war2::TPudSectionHeader{});
  return image;
}

inline Bytes copyOf(le::ConstBytes b) {
  return Bytes(b.begin(), b.end());
}

class TempDir : public ::testing::Test, protected fixtures::TestFolder {};

} // namespace parts_test
