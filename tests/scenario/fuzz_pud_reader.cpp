// Any input is either refused with EPudFormatError or read; what was read writes back to a
// file that reads again to the same image and tail.
#include "scenario/pud_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  war2::PudContents first;
  try {
    first = war2::readPud(std::span(data, size), war2::TPudImage{});
  } catch (const war2::EPudFormatError &) {
    return 0;
  }
  std::vector<std::uint8_t> written =
      war2::writePud(first.PudImage, first.HasErax, first.AlowPlace, first.Tail);
  war2::PudContents second = war2::readPud(written, first.PudImage);
  if (!(second.PudImage == first.PudImage) || second.Tail != first.Tail ||
      second.HasErax != first.HasErax || second.AlowPlace != first.AlowPlace)
    std::abort();
  return 0;
}
