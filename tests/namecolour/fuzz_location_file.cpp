// Any bytes as col.ini: the location read is the file's "warloc" of "[WARII]" (found as the
// INI rules find it) cut to its longest length, or "unknown"; a location set is read back, and
// setting it again changes no byte.
#include "namecolour/location_file.h"
#include "platform/inifile/inifile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

struct Setup {
  std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/fuzz_location_file-" + std::to_string(::getpid()) + "-col.ini";
  ~Setup() { std::remove(file.c_str()); }
};

std::string content(const std::string &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const Setup setup;
  const std::string text(reinterpret_cast<const char *>(data), size);
  std::ofstream(setup.file, std::ios::binary | std::ios::trunc) << text;
  using namecolour::LocationFile;
  const LocationFile col(setup.file);

  std::string expected = inifile::findValue(text, LocationFile::Section, LocationFile::Key)
                             .value_or(std::string(LocationFile::Unknown));
  if (expected.size() > LocationFile::MaxLength)
    expected.resize(LocationFile::MaxLength);
  if (col.location() != expected)
    std::abort();

  const std::string chosen = "/games/war2/WAR2.INI";
  col.setLocation(chosen);
  if (col.location() != chosen)
    std::abort();
  const std::string once = content(setup.file);
  col.setLocation(chosen);
  if (content(setup.file) != once)
    std::abort();
  return 0;
}
