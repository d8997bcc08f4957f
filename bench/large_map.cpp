#include "bench/large_map.h"

#include "tests/fixtures/pud_builder.h"

namespace bench {

void writeLargeMap(const std::string &path) {
  fixtures::PudRecipe recipe;
  recipe.tailLength = LargeMapSize - fixtures::buildPud(recipe).size();
  fixtures::writePudFile(path, recipe);
}

} // namespace bench
