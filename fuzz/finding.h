// What every fuzz target does when a property fails.
#pragma once

#include <cstdio>
#include <cstdlib>

// Aborts, so that libFuzzer reports the input and keeps it as an artifact.
inline void check(bool holds, const char *property) {
  if (!holds) {
    std::fprintf(stderr, "property failed: %s\n", property);
    std::abort();
  }
}
