// Writes blocks of a file on a thread of its own, in the order they are given, so that the
// caller goes on with its work while the system takes the bytes. The first failure stops the
// writing; the next call of the caller throws it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "sprite/binary_file.h"

namespace gfxconv {

class BlockWriter {
public:
  explicit BlockWriter(BinaryFile &file);
  // Waits for the writes given; a failure among them is dropped.
  ~BlockWriter();
  BlockWriter(const BlockWriter &) = delete;
  BlockWriter &operator=(const BlockWriter &) = delete;

  // Writes `bytes` at offset, taking them over; waits while MaxWaiting writes wait already.
  // Throws the failure of an earlier write (std::runtime_error).
  void write(std::uint64_t offset, std::vector<std::uint8_t> bytes);
  // Writes bytes that stay unchanged and in place until wait() has returned.
  void writeKept(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // The bytes of a finished write, for the next block (empty when there are none).
  std::vector<std::uint8_t> spare();
  // Waits until every write given is done; throws the first failure.
  void wait();

  static constexpr std::size_t MaxWaiting = 2;

private:
  struct Job {
    std::uint64_t offset;
    std::vector<std::uint8_t> owned;
    std::span<const std::uint8_t> bytes;
  };
  void give(Job job);
  void throwFailure();
  void run();

  BinaryFile &file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  bool writing_ = false, stopping_ = false;
  std::optional<std::string> failure_;
  std::vector<std::vector<std::uint8_t>> spares_;
  std::thread thread_;
};

} // namespace gfxconv
