// The unit-data file (.udt): headed (a 62-byte header, then the tables, 5756 bytes) or plain
// (the tables alone, 5694 bytes).
//
// Header layout, little-endian, no gaps:
//   0  12  Signature    "UDTADataFile", no terminator
//   12 30  Description  text, zero bytes after a shorter one
//   42 20  Author       text, zero bytes after a shorter one
#pragma once

#include "unitdata/unit_tables.h"

#include <array>
#include <string>
#include <vector>

namespace statwright {

inline constexpr std::size_t UdtHeaderSize = 62;
inline constexpr std::size_t HeadedUdtSize = UdtHeaderSize + war2::UnitTablesSize;
inline constexpr const char *UdtSignature = "UDTADataFile";

struct TUdtHeader {
  std::array<std::uint8_t, UdtHeaderSize> Bytes{};

  // The first 12 bytes up to the first zero equal the signature exactly.
  bool Signed() const;
  std::string Description() const;
  std::string Author() const;
  void SetSignature();
  void SetDescription(const std::string &text); // cut to 30 characters
  void SetAuthor(const std::string &text);      // cut to 20 characters
};

bool isHeadedUdt(le::ConstBytes file);

struct UdtContent {
  TUdtHeader header; // the first 62 bytes, also of a plain file
  UnitTableBytes tables;
};

// Throws UnitFileError when the file is shorter than its form needs.
UdtContent readUdt(le::ConstBytes file);

std::vector<std::uint8_t> headedUdtBytes(const TUdtHeader &header, const UnitTableBytes &tables);
std::vector<std::uint8_t> plainUdtBytes(const UnitTableBytes &tables);

} // namespace statwright
