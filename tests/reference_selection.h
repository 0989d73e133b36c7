// The selection worked out again from its definition, for the tests that
// check the program and the odds report: it calls none of the code it
// checks, so a fault there cannot agree with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct reference_pick {
  std::size_t offset;  // where the chosen entry begins
  unsigned draws;
};

// Each draw is r1 * (r2 / 111) mod N from two outputs of the generator
// (state * 22695477 + 1, bits 16 to 30); it leads to the byte after the
// first NUL at or after the draw less two, and is made again when that
// byte is NUL too or the draw is below 2.
inline reference_pick reference_selection(std::string_view block,
                                          std::uint32_t seed) {
  std::uint32_t state = seed;
  const auto output = [&state] {
    state = state * 22695477U + 1U;
    return state >> 16U & 0x7FFFU;
  };
  const auto n = static_cast<std::uint32_t>(block.size());
  for (unsigned draws = 1;; ++draws) {
    const std::uint32_t r1 = output();
    const std::uint32_t d = r1 * (output() / 111U) % n;
    if (d >= 2) {
      const std::size_t p = block.find('\0', d - 2) + 1;
      if (block[p] != '\0') {
        return {.offset = p, .draws = draws};
      }
    }
  }
}
