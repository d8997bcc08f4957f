/*
 * Reads, builds, recognizes and patches unit part files around the fixed table offset.
 * readUnitPartTables copies the tables out, unitPartBytes builds a fresh image with tag, length
 * and use-default word, takesUnitPartTables decides whether a file may take tables, and
 * putUnitPartTables rewrites only the table bytes.
 */
#include "unitdata/unit_part_file.h"

#include "scenario/use_defaults_rule.h"
#include "unitdata/udt_file.h"

namespace statwright {

UnitTableBytes readUnitPartTables(le::ConstBytes file) {
  return tablesAt(file, UnitPartTablesOffset, TooShortMessage);
}

std::vector<std::uint8_t> unitPartBytes(const UnitTableBytes &tables, bool fromDefaultData) {
  std::vector<std::uint8_t> out(UnitPartSize, 0);
  le::setText(out, 0, 4, "UDTA");
  le::setU32(out, 4, war2::UnitDataShortSize);
  le::setU16(out, 8,
             war2::savedUseDefaults(war2::UseDefaultsSection::Unit, fromDefaultData ? 1 : 0,
                                    fromDefaultData, true, tables));
  le::copy(tables, 0, out, UnitPartTablesOffset, tables.size());
  return out;
}

bool takesUnitPartTables(le::ConstBytes file) {
  // A file under 4 bytes has no tag and is accepted, so an empty file takes the tables.
  return file.size() < 4 || (le::text(file, 0, 4) == "UDTA" && !isHeadedUdt(file));
}

void putUnitPartTables(std::vector<std::uint8_t> &file, const UnitTableBytes &tables) {
  // Growing fills with zeros, so the tag, length and word bytes of a file shorter than 10 bytes
  // stay zero; no header is written here.
  if (file.size() < UnitPartSize)
    file.resize(UnitPartSize, 0);
  le::copy(tables, 0, file, UnitPartTablesOffset, tables.size());
}

} // namespace statwright
