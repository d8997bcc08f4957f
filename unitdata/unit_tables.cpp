#include "unitdata/unit_tables.h"

#include <algorithm>

namespace statwright {

UnitTableBytes tablesAt(le::ConstBytes file, std::size_t offset, const char *message) {
  if (offset > file.size() || file.size() - offset < war2::UnitTablesSize)
    throw UnitFileError(message);
  UnitTableBytes tables;
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), tables.size(), tables.begin());
  return tables;
}

} // namespace statwright
