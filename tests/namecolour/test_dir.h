// A fresh folder per test, removed afterwards, and whole-file helpers.
#pragma once

#include "tests/fixtures/file_modes.h"
#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

class TestDir : public ::testing::Test, protected fixtures::TestFolder {
protected:
  // A file that no save can replace while the user is held to file modes (root under a
  // fixtures::FileModesBindRoot).
  std::string unsavable(std::string_view content) const {
    return fixtures::readOnlyFile(dir() / "locked", "file", content);
  }
};
