/*
 * Writes a map whose tail length is the wanted size minus the length the recipe builds before the
 * tail is set.
 */
#include "bench/large_map.h"

#include "tests/fixtures/pud_builder.h"

namespace bench {

void writeLargeMap(const std::string &path, std::size_t size) {
  fixtures::PudRecipe recipe;
  recipe.withAlow = true;
  recipe.tailLength = size - fixtures::buildPud(recipe).size();
  fixtures::writePudFile(path, recipe);
}

} // namespace bench
