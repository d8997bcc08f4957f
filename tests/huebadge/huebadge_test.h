// Fixture of Huebadge's window tests: a fresh folder per test that the program takes as its own
// (col.ini and wc2names.txt lie there), and helpers to start the window and read files.
#pragma once

#include "namecolour/kali.h"
#include "platform/vcl/testing/scripted_user.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

class HuebadgeTest : public vcl::testing::FormTest {
protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("war2-huebadge-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    vcl::Application->SetCommandLine({path("Huebadge")});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Starts the program as its entry does and shows the window.
  TForm1 *Start() {
    vcl::Application->SetTitle("Huebadge");
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    return Form1;
  }

  std::string path(const std::string &name) const { return (dir_ / name).string(); }
  std::string put(const std::string &name, const std::string &content) const {
    std::ofstream(path(name), std::ios::binary) << content;
    return path(name);
  }
  static std::string content(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool exists(const std::string &file) { return std::filesystem::exists(file); }

  // The message boxes shown so far (beeps and dialogs left out).
  std::vector<vcl::testing::BoxRecord> MessageBoxes() const {
    return user.BoxesOf(vcl::testing::RecordKind::MessageBox);
  }

  std::filesystem::path dir_;
};
