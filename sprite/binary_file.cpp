/*
 * Implements the exact reads: a positioned read that gets fewer bytes than requested throws.
 */
#include "sprite/binary_file.h"

#include <stdexcept>

namespace gfxconv {

void expectWholeRead(std::size_t got, std::size_t wanted) {
  if (got != wanted)
    throw std::runtime_error(ReadPastEndMessage);
}

void BinaryFile::readExactAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  expectWholeRead(readAt(offset, out), out.size());
}

} // namespace gfxconv
