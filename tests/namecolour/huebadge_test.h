// Fixture of Huebadge's window tests: a fresh folder per test that the program takes as its own
// (col.ini and wc2names.txt lie there), and helpers to start the window and read files.
#pragma once

#include "namecolour/kali.h"
#include "platform/vcl/testing/scripted_user.h"
#include "tests/fixtures/test_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

using namespace huebadge;

class HuebadgeTest : public vcl::testing::FormTest, protected fixtures::TestFolder {
protected:
  void SetUp() override { vcl::Application->SetCommandLine({path("Huebadge")}); }

  // Starts the program as its entry does and shows the window.
  TForm1 *Start() {
    vcl::Application->SetTitle("Huebadge");
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    return Form1;
  }

  static bool exists(const std::string &file) { return std::filesystem::exists(file); }

  // The message boxes shown so far (beeps and dialogs left out).
  std::vector<vcl::testing::BoxRecord> MessageBoxes() const {
    return user.BoxesOf(vcl::testing::RecordKind::MessageBox);
  }
};
