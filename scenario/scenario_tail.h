// The bytes of a scenario file after AIPL. A scenario read from a file keeps them where the read
// put them, behind its sections in the file's buffer, so that a large tail is never moved.
#pragma once

#include "common/file_io.h"
#include "common/le_bytes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace war2 {

class ScenarioTail {
public:
  ScenarioTail() = default;
  // A copy of the bytes.
  explicit ScenarioTail(le::ConstBytes bytes) : buffer_(bytes.begin(), bytes.end()) {}
  // The bytes of `file` from `start` on.
  ScenarioTail(fileio::FileBytes file, std::size_t start)
      : buffer_(std::move(file)), start_(start) {}

  // A contiguous range: it passes as le::ConstBytes.
  le::ConstBytes bytes() const { return le::ConstBytes(buffer_).subspan(start_); }
  std::size_t size() const { return buffer_.size() - start_; }
  auto begin() const { return bytes().begin(); }
  auto end() const { return bytes().end(); }
  friend bool operator==(const ScenarioTail &a, const ScenarioTail &b) {
    return std::ranges::equal(a.bytes(), b.bytes());
  }

private:
  fileio::FileBytes buffer_;
  std::size_t start_ = 0;
};

} // namespace war2
