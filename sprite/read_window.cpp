/*
 * Serves reads from a few cached windows of up to WindowSize bytes. view returns a span into a
 * window, and reloads the least recently used window from the read's offset when no window holds
 * the range. readAt copies out of view, or reads the file directly when the read is too large or
 * reaches past end_. A span from view points into a window's buffer, so a later read may overwrite
 * it.
 */
#include "sprite/read_window.h"

#include <algorithm>
#include <stdexcept>

namespace gfxconv {

ReadWindow::ReadWindow(BinaryFile &file, std::size_t windows, std::uint64_t end)
    : file_(file), end_(end), windows_(std::max<std::size_t>(1, windows)) {}

bool ReadWindow::Window::holds(std::uint64_t offset, std::size_t size) const {
  // A window holds a read that starts inside it and either ends inside it or runs into the file's
  // end, where the read returns fewer bytes.
  if (offset < start || offset > start + length)
    return false;
  return offset + size <= start + length || reachesFileEnd;
}

std::span<const std::uint8_t> ReadWindow::view(std::uint64_t offset, std::size_t size) {
  // Most reads fall wholly inside the window used last, which stays the one
  // used last.
  const Window &recent = windows_[last_];
  if (offset >= recent.start && offset - recent.start <= recent.length &&
      size <= recent.length - (offset - recent.start))
    return std::span(recent.bytes).subspan(static_cast<std::size_t>(offset - recent.start), size);
  if (size > MaxView || offset >= end_ || size > end_ - offset)
    throw std::out_of_range("a view beyond the read window");
  auto w = std::find_if(windows_.begin(), windows_.end(),
                        [&](const Window &x) { return x.holds(offset, size); });
  if (w == windows_.end()) {
    w = std::min_element(windows_.begin(), windows_.end(),
                         [](const Window &a, const Window &b) { return a.lastUse < b.lastUse; });
    // Sized so the window stops before end_: with end_ 1000, a read at 900 loads only 100 bytes.
    w->bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(WindowSize, end_ - offset)));
    w->length = 0;
    w->length = file_.readAt(offset, w->bytes);
    w->start = offset;
    // A short read means the file ended inside this window.
    w->reachesFileEnd = w->length < w->bytes.size();
  }
  w->lastUse = ++uses_;
  last_ = static_cast<std::size_t>(w - windows_.begin());
  const auto at = static_cast<std::size_t>(offset - w->start);
  return std::span<const std::uint8_t>(w->bytes).subspan(at, std::min(size, w->length - at));
}

std::size_t ReadWindow::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (out.size() > MaxView || offset >= end_ || out.size() > end_ - offset)
    return file_.readAt(offset, out);
  const std::span<const std::uint8_t> got = view(offset, out.size());
  std::copy(got.begin(), got.end(), out.begin());
  return got.size();
}

void ReadWindow::readExactAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  expectWholeRead(readAt(offset, out), out.size());
}

} // namespace gfxconv
