// Any text typed into a number box.
#include "unitdata_lite/number_boxes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Each box is fed the same arbitrary bytes, and any accepted value above that box's max traps so
// the fuzzer reports the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  for (const auto &box : statwright_lite::numberBoxes()) {
    const auto value = statwright_lite::acceptedValue(box, text);
    if (value && *value > box.max)
      __builtin_trap();
  }
  return 0;
}
