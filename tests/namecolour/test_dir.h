// A fresh folder per test, removed afterwards, and whole-file helpers.
#pragma once

#include "tests/fixtures/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

class TestDir : public ::testing::Test, protected fixtures::TestFolder {
protected:
  // A name the file system takes, but too long for the temporary file written beside it.
  static std::string longName() { return std::string(250, 'w'); }
};
