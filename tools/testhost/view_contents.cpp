/*
 * Builds what the test host writes into its view and compares two states of that view. viewParts
 * divides the view into named regions in view order: the host window, each record field, the map
 * layers, three 4-byte values, and the string block up to the view's end. viewChanges counts the
 * differing bytes in each region, and describe prints the result. buildStringBlock lays out a
 * string table, and syntheticStrings supplies its default texts.
 */
#include "tools/testhost/view_contents.h"

#include "common/le_bytes.h"
#include "hostlink/plugin_view.h"

#include <random>
#include <stdexcept>

namespace testhost {
namespace {

struct Part {
  std::string name;
  std::size_t offset;
  std::size_t size;
};

// The string block part runs to the view's end, so its size depends on viewSize.
std::vector<Part> viewParts(std::size_t viewSize) {
  using V = TPlugInView;
  std::vector<Part> parts{{"HostWindow", V::HostWindowOffset, 4}};
  for (const auto &field : recordFieldPlaces())
    parts.push_back({std::string(field.name), V::MapRecordOffset + field.offset, field.size});
  for (std::size_t i = 0; i < V::MapLayerOffsets.size(); ++i)
    parts.push_back(
        {"MapLayer" + std::to_string(i + 1), V::MapLayerOffsets[i], V::MapLayerSizes[i]});
  parts.push_back({"SharedBytes", V::SharedBytesOffset, 4});
  parts.push_back({"SharedValue", V::SharedValueOffset, 4});
  parts.push_back({"HostValue", V::HostValueOffset, 4});
  parts.push_back({"StringBlock", V::StringBlockOffset, viewSize - V::StringBlockOffset});
  return parts;
}

} // namespace

// Layout: a u16 count, then one u16 offset per text counted from the block's start, then the
// texts, each followed by a zero. For example, {"ab","c"} gives a 6-byte header with offsets 6 and
// 9, and a total of 11 bytes.
std::vector<std::uint8_t> buildStringBlock(const std::vector<std::string> &texts) {
  if (texts.size() > 0xFFFF)
    throw std::length_error("too many strings for a string block");
  std::vector<std::uint8_t> block(2 + 2 * texts.size());
  le::setU16(block, 0, static_cast<std::uint16_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // An entry's offset is the block's size just before its text is added, so that size must fit
    // in 16 bits.
    if (block.size() > 0xFFFF)
      throw std::length_error("string block too large for 16-bit offsets");
    le::setU16(block, 2 + 2 * i, static_cast<std::uint16_t>(block.size()));
    block.insert(block.end(), texts[i].begin(), texts[i].end());
    block.push_back(0);
  }
  return block;
}

std::vector<std::string> syntheticStrings() {
  std::vector<std::string> texts{"Tessera"};
  // Entries 1 to 104 are "Host unit 0" to "Host unit 103", and entry 105 is the extra, 106 entries
  // in all.
  for (int type = 0; type < 104; ++type)
    texts.push_back("Host unit " + std::to_string(type));
  texts.push_back("Host extra");
  return texts;
}

void fillSynthetic(std::span<std::uint8_t> view, std::uint32_t seed) {
  // Seeded mt19937, so the same seed always yields the same bytes.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t i = TPlugInView::MapRecordOffset; i < TPlugInView::StringBlockOffset; ++i)
    le::setU8(view, i, static_cast<std::uint8_t>(byte(random)));
}

std::vector<ViewChange> viewChanges(std::span<const std::uint8_t> before,
                                    std::span<const std::uint8_t> after) {
  // Both states need MinimumSize so that every fixed part lies inside them.
  if (before.size() != after.size() || before.size() < TPlugInView::MinimumSize)
    throw std::invalid_argument("views of different or too small sizes");
  std::vector<ViewChange> changes;
  for (const auto &part : viewParts(before.size())) {
    ViewChange change{part.name, 0, 0};
    for (std::size_t i = part.offset; i < part.offset + part.size; ++i) {
      if (before[i] == after[i])
        continue;
      // The post-increment records the offset only at the first differing byte. If bytes 10 and 12
      // of a part spanning 8..15 differ, the result is offset 10 and count 2.
      if (change.byteCount++ == 0)
        change.offset = i;
    }
    // Unchanged parts are left out, so identical views give an empty list.
    if (change.byteCount > 0)
      changes.push_back(change);
  }
  return changes;
}

std::string describe(const std::vector<ViewChange> &changes) {
  if (changes.empty())
    return "nothing changed\n";
  std::string text;
  for (const auto &change : changes)
    text += change.part + ": " + std::to_string(change.byteCount) +
            " byte(s) changed, first at view offset " + std::to_string(change.offset) + "\n";
  return text;
}

} // namespace testhost
