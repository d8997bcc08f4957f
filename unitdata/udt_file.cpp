/*
 * Reads and builds unit-data files: a header of signature, description and author followed by the
 * tables, or the tables alone. readUdt tells the two forms apart by the signature and takes the
 * tables after the header or at byte 0. The byte builders join a header and tables again for
 * saving.
 */
#include "unitdata/udt_file.h"

#include <algorithm>

namespace statwright {

namespace {
constexpr std::size_t SignatureSize = 12;
constexpr std::size_t DescriptionOffset = 12, DescriptionSize = 30;
constexpr std::size_t AuthorOffset = 42, AuthorSize = 20;
} // namespace

bool TUdtHeader::Signed() const {
  return isHeadedUdt(Bytes);
}

std::string TUdtHeader::Description() const {
  return le::text(Bytes, DescriptionOffset, DescriptionSize);
}

std::string TUdtHeader::Author() const {
  return le::text(Bytes, AuthorOffset, AuthorSize);
}

void TUdtHeader::SetSignature() {
  std::copy_n(UdtSignature, SignatureSize, Bytes.begin());
}

void TUdtHeader::SetDescription(const std::string &text) {
  le::setText(Bytes, DescriptionOffset, DescriptionSize, text);
}

void TUdtHeader::SetAuthor(const std::string &text) {
  le::setText(Bytes, AuthorOffset, AuthorSize, text);
}

bool isHeadedUdt(le::ConstBytes file) {
  // The size check keeps a file shorter than the signature from being read past its end.
  return file.size() >= SignatureSize && le::text(file, 0, SignatureSize) == UdtSignature;
}

UdtContent readUdt(le::ConstBytes file) {
  UdtContent content;
  const bool headed = isHeadedUdt(file);
  content.tables = tablesAt(file, headed ? UdtHeaderSize : 0, TooShortMessage);
  // In a plain file these 62 bytes are the start of the tables, and they are copied into the
  // header all the same.
  std::copy_n(file.begin(), UdtHeaderSize, content.header.Bytes.begin());
  return content;
}

std::vector<std::uint8_t> headedUdtBytes(const TUdtHeader &header, const UnitTableBytes &tables) {
  std::vector<std::uint8_t> out(header.Bytes.begin(), header.Bytes.end());
  out.insert(out.end(), tables.begin(), tables.end());
  return out;
}

std::vector<std::uint8_t> plainUdtBytes(const UnitTableBytes &tables) {
  return {tables.begin(), tables.end()};
}

} // namespace statwright
