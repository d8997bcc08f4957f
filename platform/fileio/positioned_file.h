// A file read and written at absolute offsets, with no stream position: the positioned reads
// and writes of the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fileio {

class PositionedFile {
public:
  enum class Mode { Read, Create };

  PositionedFile() = default;
  PositionedFile(const PositionedFile &) = delete;
  PositionedFile &operator=(const PositionedFile &) = delete;
  ~PositionedFile();

  // Opens the file (Read: an existing file, read only; Create: created or
  // truncated, for reading and writing).
  // Returns the system's message on failure, an empty text on success.
  std::string open(const std::string &name, Mode mode);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads up to out.size() bytes at offset; fewer at the end of the file. Throws
  // std::runtime_error with the system's message.
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out);

  // Writes all of data at offset with one system call (more only when the
  // system writes part of it).
  void writeAt(std::uint64_t offset, std::span<const std::uint8_t> data);

private:
  int fd_ = -1;
};

} // namespace fileio
