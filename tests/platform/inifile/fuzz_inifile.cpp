// Any text: setting a key and reading it back gives the value, found without regard to case.
#include "platform/inifile/inifile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  if (inifile::findValue(text, "WARII", "warloc") != inifile::findValue(text, "warii", "WARLOC"))
    std::abort();
  const std::string value = "/games/w\xe9r2/WAR2.INI";
  std::string written = inifile::withValue(text, "WARII", "warloc", value);
  if (inifile::findValue(written, "warii", "WarLoc") != value)
    std::abort();
  if (inifile::withValue(written, "WARII", "warloc", value) != written)
    std::abort();
  return 0;
}
