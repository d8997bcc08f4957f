/*
 * Runs one writer thread that takes jobs from waiting_ in order. A single mutex guards the shared
 * state, and one condition variable is notified on every change. give blocks while MaxWaiting jobs
 * wait. Owned buffers of finished writes go to spares_, and the first failure stays in failure_
 * for give or wait to throw.
 */
#include "sprite/block_writer.h"

#include <exception>
#include <stdexcept>

namespace gfxconv {

// thread_ is declared last, so every other member exists before run starts using them.
BlockWriter::BlockWriter(BinaryFile &file) : file_(file), thread_([this] { run(); }) {}

BlockWriter::~BlockWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BlockWriter::write(std::uint64_t offset, std::vector<std::uint8_t> bytes) {
  // The span is taken before the move; moving a vector keeps its buffer, so the span still points
  // at the owned bytes.
  const std::span<const std::uint8_t> view(bytes);
  give({offset, std::move(bytes), view});
}

void BlockWriter::writeKept(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  give({offset, {}, bytes});
}

void BlockWriter::give(Job job) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || waiting_.size() < MaxWaiting; });
  if (failure_)
    throwFailure();
  waiting_.push_back(std::move(job));
  lock.unlock();
  changed_.notify_all();
}

std::vector<std::uint8_t> BlockWriter::spare() {
  const std::lock_guard lock(mutex_);
  if (spares_.empty())
    return {};
  std::vector<std::uint8_t> bytes = std::move(spares_.back());
  spares_.pop_back();
  return bytes;
}

void BlockWriter::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || (waiting_.empty() && !writing_); });
  if (failure_)
    throwFailure();
}

void BlockWriter::throwFailure() {
  throw std::runtime_error(*failure_);
}

void BlockWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || (!waiting_.empty() && !failure_); });
    // Stopping with jobs still waiting goes on writing them; after a failure the rest are dropped.
    if (waiting_.empty() || failure_)
      return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    writing_ = true;
    lock.unlock();
    std::optional<std::string> failed;
    try {
      file_.writeAt(job.offset, job.bytes);
    } catch (const std::exception &e) {
      failed = e.what();
    }
    lock.lock();
    writing_ = false;
    if (failed)
      failure_ = std::move(failed);
    else if (!job.owned.empty())
      spares_.push_back(std::move(job.owned));
    changed_.notify_all();
  }
}

} // namespace gfxconv
