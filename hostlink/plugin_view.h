// The host's shared view and the map record inside it.
//
//   TPlugInRecord         the map record with named fields (the link's own copy)
//   forEachRecordField    visits the sixteen fields in record order with their
//                         name and packed offset; the copies go field by field
//   TPlugInView           accessors over the packed bytes of the whole view
//   HostStringBlock       the host's string table at the end of the view
//
// All reads and writes go through common/le_bytes.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TPlugInRecord {
  std::array<std::uint8_t, 16> TypeData{};
  std::uint16_t Version = 0;
  std::array<std::uint8_t, 32> Description{};
  std::array<std::uint8_t, 16> Owners{};
  std::uint16_t Era = 0;
  std::uint16_t EraX = 0;
  std::uint16_t MapWidth = 0;
  std::uint16_t MapHeight = 0;
  std::array<std::uint8_t, 5950> UnitData{};
  std::array<std::uint8_t, 782> UpgradeData{};
  std::array<std::uint8_t, 384> AllowData{};
  std::array<std::uint8_t, 16> Sides{};
  std::array<std::uint16_t, 16> StartGold{};
  std::array<std::uint16_t, 16> StartOil{};
  std::array<std::uint16_t, 16> StartLumber{};
  std::array<std::uint8_t, 16> AiPlayers{};

  // Size of the packed record in the view.
  static constexpr std::size_t PackedSize = 7318;

  bool operator==(const TPlugInRecord &) const = default;
};

// Calls visit(name, packedOffset, field) for each field in record order.
template <class Record, class Visit> void forEachRecordField(Record &record, Visit &&visit) {
  visit(std::string_view("TypeData"), std::size_t{0}, record.TypeData);
  visit(std::string_view("Version"), std::size_t{16}, record.Version);
  visit(std::string_view("Description"), std::size_t{18}, record.Description);
  visit(std::string_view("Owners"), std::size_t{50}, record.Owners);
  visit(std::string_view("Era"), std::size_t{66}, record.Era);
  visit(std::string_view("EraX"), std::size_t{68}, record.EraX);
  visit(std::string_view("MapWidth"), std::size_t{70}, record.MapWidth);
  visit(std::string_view("MapHeight"), std::size_t{72}, record.MapHeight);
  visit(std::string_view("UnitData"), std::size_t{74}, record.UnitData);
  visit(std::string_view("UpgradeData"), std::size_t{6024}, record.UpgradeData);
  visit(std::string_view("AllowData"), std::size_t{6806}, record.AllowData);
  visit(std::string_view("Sides"), std::size_t{7190}, record.Sides);
  visit(std::string_view("StartGold"), std::size_t{7206}, record.StartGold);
  visit(std::string_view("StartOil"), std::size_t{7238}, record.StartOil);
  visit(std::string_view("StartLumber"), std::size_t{7270}, record.StartLumber);
  visit(std::string_view("AiPlayers"), std::size_t{7302}, record.AiPlayers);
}

struct RecordFieldPlace {
  std::string_view name;
  std::size_t offset; // in the packed record
  std::size_t size;
};
// The packed places of the sixteen fields, in record order.
std::vector<RecordFieldPlace> recordFieldPlaces();

// Reads and writes the packed record field by field.
TPlugInRecord readPlugInRecord(std::span<const std::uint8_t> packed);
void writePlugInRecord(const TPlugInRecord &record, std::span<std::uint8_t> packed);

// Accessors over the bytes of a whole view. The view must be at least
// MinimumSize bytes long; the string block runs to its end.
class TPlugInView {
public:
  static constexpr std::size_t HostWindowOffset = 0;
  static constexpr std::size_t MapRecordOffset = 4;
  static constexpr std::array<std::size_t, 5> MapLayerOffsets{7322, 40090, 72858, 89242, 122010};
  static constexpr std::array<std::size_t, 5> MapLayerSizes{32768, 32768, 16384, 32768, 4800};
  static constexpr std::size_t SharedBytesOffset = 126810;
  static constexpr std::size_t SharedValueOffset = 126814;
  static constexpr std::size_t HostValueOffset = 126818;
  static constexpr std::size_t StringBlockOffset = 126822;
  // Everything up to and including the string block's count.
  static constexpr std::size_t MinimumSize = StringBlockOffset + 2;

  explicit TPlugInView(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t HostWindow() const;
  void setHostWindow(std::uint32_t window);
  std::span<std::uint8_t> MapRecord() const;
  // Layer 1 to 5.
  std::span<std::uint8_t> MapLayer(int number) const;
  std::array<std::uint8_t, 4> SharedBytes() const;
  void setSharedBytes(const std::array<std::uint8_t, 4> &bytes);
  std::uint32_t SharedValue() const;
  void setSharedValue(std::uint32_t value);
  std::uint32_t HostValue() const;
  std::span<std::uint8_t> StringBlock() const;

private:
  std::span<std::uint8_t> bytes_;
};

// The host's string table: a u16 count, a u16 offset per entry from the
// block's start, and zero-terminated 8-bit texts.
class HostStringBlock {
public:
  explicit HostStringBlock(std::span<const std::uint8_t> block) : block_(block) {}

  // 0 when the block is too short to hold the count.
  std::uint16_t Count() const;
  // The entry's text; empty when the index is not below Count, or when the
  // entry's offset or the end of its text lies outside the block.
  std::string text(std::uint16_t index) const;

private:
  std::span<const std::uint8_t> block_;
};
