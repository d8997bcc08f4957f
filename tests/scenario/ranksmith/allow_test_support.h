// Shared set-up of the allowance window tests: a plain form standing in for
// the main window, the three windows created after it in the program's order,
// and the ALOW words as one comparable array.
#pragma once

#include "platform/vcl/testing/scripted_user.h"
#include "scenario/ranksmith_state.h"
#include "scenario/war2alow.h"
#include "scenario/war2bld.h"
#include "scenario/war2rest.h"

#include <array>
#include <cstdint>
#include <random>

using namespace ranksmith;

namespace allow_test {

inline constexpr unsigned Sets = 6;
inline constexpr unsigned Slots = 16;
// Word of set s for slot p at index s * 16 + p.
using Words = std::array<std::uint32_t, Sets * Slots>;

inline std::size_t At(war2::AllowSet set, unsigned slot) {
  return static_cast<unsigned>(set) * Slots + slot;
}

inline Words AllowWords() {
  Words w{};
  const war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  for (unsigned s = 0; s < Sets; ++s)
    for (unsigned p = 0; p < Slots; ++p)
      w[s * Slots + p] = allow.get(static_cast<war2::AllowSet>(s), p);
  return w;
}

// Every word of every set and slot a different mix of set and clear bits.
inline void FillPattern(std::uint32_t seed = 7) {
  std::mt19937 g(seed);
  war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  for (unsigned s = 0; s < Sets; ++s)
    for (unsigned p = 0; p < Slots; ++p)
      allow.set(static_cast<war2::AllowSet>(s), p, static_cast<std::uint32_t>(g()));
}

inline void SetAllWords(std::uint32_t v) {
  war2::TAllowData allow = war2::RanksmithState.PudImage.AllowData();
  for (unsigned s = 0; s < Sets; ++s)
    for (unsigned p = 0; p < Slots; ++p)
      allow.set(static_cast<war2::AllowSet>(s), p, v);
}

class AllowWindowTest : public vcl::testing::FormTest {
protected:
  AllowWindowTest() {
    war2::RanksmithState = {};
    vcl::Application->CreateForm(Main);
    vcl::Application->CreateForm(ranksmith::AllowForm);
    vcl::Application->CreateForm(ranksmith::RestForm);
    vcl::Application->CreateForm(ranksmith::Buildform);
    Main->Show();
  }
  ~AllowWindowTest() override { ranksmith::RandomFillSeed = ranksmith::timeOfDayMilliseconds; }

  // Opens a window as the main window's command does.
  template <class F> F *Open(F *form) {
    form->Show();
    return form;
  }

  vcl::TForm *Main = nullptr;
};

} // namespace allow_test
