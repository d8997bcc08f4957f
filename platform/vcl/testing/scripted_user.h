// The scripted user of form tests: answers boxes and dialogs from a queue,
// records every one of them, acts on forms as a user would, and checks what
// they show.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/vcl/testing/dialog_script.h"
#include "platform/vcl/testing/render_checks.h"
#include "platform/vcl/testing/user_input.h"
#include "platform/vcl/vcl.h"

namespace vcl::testing {

class ScriptedUser : public DialogScript, public UserInput, public RenderChecks {};

// Fixture for form suites: a fresh application (and so fresh forms) and a
// scripted user per test.
class FormTest : public ::testing::Test {
protected:
  FormTest();
  ~FormTest() override;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<ScriptedUser> user_ptr_;
  ScriptedUser &user;
};

} // namespace vcl::testing
