// Any bytes as the scenario the test host takes its record from (--pud): refused with
// EPudError, or a record that packs into the view and reads back the same, with the era in
// EraX when the map has no ERAX section.
#include "scenario/pud_file.h"
#include "tools/testhost/scenario_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const le::ConstBytes file(data, size);
  TPlugInRecord record;
  try {
    record = testhost::recordFromScenario(file);
  } catch (const war2::EPudError &) {
    return 0;
  }
  std::array<std::uint8_t, TPlugInRecord::PackedSize> packed{};
  writePlugInRecord(record, packed);
  if (!(readPlugInRecord(packed) == record))
    std::abort();
  if (!war2::readPud(file, war2::TPudImage{}).HasErax && record.EraX != record.Era)
    std::abort();
  return 0;
}
