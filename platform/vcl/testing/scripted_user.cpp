#include "platform/vcl/testing/scripted_user.h"

#include <memory>

namespace vcl::testing {

FormTest::FormTest()
    : app_(std::make_unique<TApplication>()), user_ptr_(std::make_unique<ScriptedUser>()),
      user(*user_ptr_) {}

FormTest::~FormTest() {
  app_.reset(); // forms go first, while the script still answers
  user_ptr_.reset();
}

} // namespace vcl::testing
