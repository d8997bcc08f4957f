/*
 * Converts between the packed map record and TPlugInRecord, and reads and writes the host view's
 * fields, all through the bounds-checked little-endian helpers. forEachRecordField drives three
 * visitors over the same field list. FieldReader and FieldWriter copy each field at its packed
 * offset, and recordFieldPlaces collects each field's name, offset and size. TPlugInView slices
 * the view at fixed offsets, and HostStringBlock looks up zero-terminated texts in the string
 * table.
 */
#include "hostlink/plugin_view.h"

#include "common/le_bytes.h"

#include <algorithm>

namespace {

// The overload is chosen by the field's type: a u16, a byte array copied whole, or a u16 array
// read as N consecutive little-endian words.
struct FieldReader {
  std::span<const std::uint8_t> packed;

  void operator()(std::string_view, std::size_t offset, std::uint16_t &value) const {
    value = le::u16(packed, offset);
  }
  template <std::size_t N>
  void operator()(std::string_view, std::size_t offset, std::array<std::uint8_t, N> &bytes) const {
    le::copy(packed, offset, bytes, 0, N);
  }
  template <std::size_t N>
  void operator()(std::string_view, std::size_t offset, std::array<std::uint16_t, N> &words) const {
    // Word i of StartGold sits at 7206 + 2i, so its last word is at 7236 and StartOil begins at
    // 7238.
    for (std::size_t i = 0; i < N; ++i)
      words[i] = le::u16(packed, offset + 2 * i);
  }
};

struct FieldWriter {
  std::span<std::uint8_t> packed;

  void operator()(std::string_view, std::size_t offset, std::uint16_t value) const {
    le::setU16(packed, offset, value);
  }
  template <std::size_t N>
  void operator()(std::string_view, std::size_t offset,
                  const std::array<std::uint8_t, N> &bytes) const {
    le::copy(bytes, 0, packed, offset, N);
  }
  template <std::size_t N>
  void operator()(std::string_view, std::size_t offset,
                  const std::array<std::uint16_t, N> &words) const {
    for (std::size_t i = 0; i < N; ++i)
      le::setU16(packed, offset + 2 * i, words[i]);
  }
};

} // namespace

std::vector<RecordFieldPlace> recordFieldPlaces() {
  std::vector<RecordFieldPlace> places;
  const TPlugInRecord record;
  // The size recorded is the field's sizeof, e.g. 2 for Version and 5950 for UnitData.
  forEachRecordField(record, [&](std::string_view name, std::size_t offset, const auto &field) {
    places.push_back({name, offset, sizeof(field)});
  });
  return places;
}

TPlugInRecord readPlugInRecord(std::span<const std::uint8_t> packed) {
  // The whole 7318-byte record is checked first, so a short span throws RangeError before any
  // field is read.
  le::checkRange(packed.size(), 0, TPlugInRecord::PackedSize);
  TPlugInRecord record;
  forEachRecordField(record, FieldReader{packed});
  return record;
}

void writePlugInRecord(const TPlugInRecord &record, std::span<std::uint8_t> packed) {
  // The check comes before any write, so a short span throws with its bytes left unchanged rather
  // than half written.
  le::checkRange(packed.size(), 0, TPlugInRecord::PackedSize);
  forEachRecordField(record, FieldWriter{packed});
}

std::uint32_t TPlugInView::HostWindow() const {
  return le::u32(bytes_, HostWindowOffset);
}

void TPlugInView::setHostWindow(std::uint32_t window) {
  le::setU32(bytes_, HostWindowOffset, window);
}

std::span<std::uint8_t> TPlugInView::MapRecord() const {
  le::checkRange(bytes_.size(), MapRecordOffset, TPlugInRecord::PackedSize);
  return bytes_.subspan(MapRecordOffset, TPlugInRecord::PackedSize);
}

std::span<std::uint8_t> TPlugInView::MapLayer(int number) const {
  // Number 1 gives index 0. A number of 0 or below wraps to a huge index, and 6 lies past the end,
  // so at() throws std::out_of_range for anything outside 1 to 5.
  const auto index = static_cast<std::size_t>(number - 1);
  const std::size_t offset = MapLayerOffsets.at(index);
  const std::size_t size = MapLayerSizes.at(index);
  le::checkRange(bytes_.size(), offset, size);
  return bytes_.subspan(offset, size);
}

std::array<std::uint8_t, 4> TPlugInView::SharedBytes() const {
  std::array<std::uint8_t, 4> bytes{};
  le::copy(bytes_, SharedBytesOffset, bytes, 0, bytes.size());
  return bytes;
}

void TPlugInView::setSharedBytes(const std::array<std::uint8_t, 4> &bytes) {
  le::copy(bytes, 0, bytes_, SharedBytesOffset, bytes.size());
}

std::uint32_t TPlugInView::SharedValue() const {
  return le::u32(bytes_, SharedValueOffset);
}

void TPlugInView::setSharedValue(std::uint32_t value) {
  le::setU32(bytes_, SharedValueOffset, value);
}

std::uint32_t TPlugInView::HostValue() const {
  return le::u32(bytes_, HostValueOffset);
}

std::span<std::uint8_t> TPlugInView::StringBlock() const {
  // A width of 0 checks only that the offset lies inside the view. The block takes every byte from
  // there to the end, so its length follows the view's size.
  le::checkRange(bytes_.size(), StringBlockOffset, 0);
  return bytes_.subspan(StringBlockOffset);
}

std::uint16_t HostStringBlock::Count() const {
  // A block of 0 or 1 byte has no room for the count and counts as empty.
  return block_.size() < 2 ? 0 : le::u16(block_, 0);
}

std::string HostStringBlock::text(std::uint16_t index) const {
  // Entry k's offset is stored at 2 + 2k, so index 3 reads the u16 at bytes 8 and 9.
  const std::size_t entry = 2 + 2 * std::size_t{index};
  if (index >= Count() || entry + 2 > block_.size())
    return {};
  // The offset counts from the block's start, not the view's.
  const std::size_t offset = le::u16(block_, entry);
  if (offset >= block_.size())
    return {};
  const auto first = block_.begin() + static_cast<std::ptrdiff_t>(offset);
  const auto end = std::find(first, block_.end(), std::uint8_t{0});
  // A text with no zero before the block's end gives an empty string rather than running to the
  // end.
  if (end == block_.end())
    return {};
  return std::string(first, end);
}
