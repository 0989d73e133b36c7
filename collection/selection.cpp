#include "selection.h"

#include <ctime>

#include "entry_block.h"

namespace {

std::uint32_t rng_state;

}  // namespace

void seed_rng(std::uint32_t seed) { rng_state = seed; }

void seed_from_clock() {
  // A failed clock gives -1, which becomes the seed 0xFFFFFFFF like any
  // other value.
  seed_rng(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::uint32_t rng_next() { return rng_step(rng_state); }

std::uint32_t random_below(std::uint32_t n) { return draw_below(rng_state, n); }

std::size_t select_entry(const char *block, std::size_t block_size) {
  const auto bound = static_cast<std::uint32_t>(block_size);
  std::size_t p = 0;
  while (block[p] == '\0') {
    p = scan_from_draw(block, random_below(bound));
  }
  return p;
}

std::size_t select_entry() {
  return select_entry(entry_block, entry_block_size);
}
