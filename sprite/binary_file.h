// A byte-addressed file of the converter: the positioned reads and writes of
// platform/fileio, and reads that must get every byte they ask for.
#pragma once

#include "platform/fileio/positioned_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace gfxconv {

class BinaryFile : public fileio::PositionedFile {
public:
  // Reads exactly out.size() bytes; throws when the file ends first.
  void readExactAt(std::uint64_t offset, std::span<std::uint8_t> out);
};

// The message of a read that the end of the file cuts off.
inline constexpr const char *ReadPastEndMessage = "Read beyond end of file.";

// Throws ReadPastEndMessage unless a read got all the bytes it wanted.
void expectWholeRead(std::size_t got, std::size_t wanted);

} // namespace gfxconv
