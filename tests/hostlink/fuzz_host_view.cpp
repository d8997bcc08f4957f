// The host's string table and record come from another process.
#include "hostlink/plugin_view.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 2)
    return 0;
  // The first two bytes give the index, low byte first; the rest is the string block.
  const auto index = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  const std::span<const std::uint8_t> block(data + 2, size - 2);
  const HostStringBlock strings(block);
  const auto text = strings.text(index);
  // A non-empty text for an index at or past Count() could only come from outside the table.
  if (!text.empty() && index >= strings.Count())
    __builtin_trap();
  for (std::uint16_t i = 0; i < 8; ++i)
    strings.text(i);
  if (block.size() >= TPlugInRecord::PackedSize)
    (void)readPlugInRecord(block);
  return 0;
}
