// libFuzzer target: a finger reply split into lines and read for its version.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "unitdata/release_version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(data[i]);
  }
  if (const auto v = release::announcedVersion(lines))
    release::isNewerThanProgram(*v);
  return 0;
}
