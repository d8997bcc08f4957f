// A byte-addressed file: reads and writes at absolute offsets, no stream position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gfxconv {

class BinaryFile {
public:
  enum class Mode { Read, Create };

  BinaryFile() = default;
  BinaryFile(const BinaryFile &) = delete;
  BinaryFile &operator=(const BinaryFile &) = delete;
  ~BinaryFile();

  // Opens the file (Read: an existing file, read only; Create: created or
  // truncated, for reading and writing).
  // Returns the system's message on failure, an empty text on success.
  std::string open(const std::string &name, Mode mode);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads up to out.size() bytes at offset; fewer at the end of the file.
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out);
  // Reads exactly out.size() bytes; throws when the file ends first.
  void readExactAt(std::uint64_t offset, std::span<std::uint8_t> out);

  // Writes all of data at offset with one system call (more only when the
  // system writes part of it).
  void writeAt(std::uint64_t offset, std::span<const std::uint8_t> data);
  // Writes `count` copies of row one after the other from offset, many rows per
  // system call, without a buffer larger than the row.
  void writeRepeatedAt(std::uint64_t offset, std::span<const std::uint8_t> row,
                       std::uint64_t count);

private:
  int fd_ = -1;
};

// The message of a read that the end of the file cuts off.
inline constexpr const char *ReadPastEndMessage = "Read beyond end of file.";

// Throws ReadPastEndMessage unless a read got all the bytes it wanted.
void expectWholeRead(std::size_t got, std::size_t wanted);

} // namespace gfxconv
