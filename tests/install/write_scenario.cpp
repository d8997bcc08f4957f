// Writes a synthetic scenario, as the test suites build them, to the path given.
#include "tests/fixtures/pud_builder.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  try {
    fixtures::writePudFile(argv[1], fixtures::PudRecipe{});
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
