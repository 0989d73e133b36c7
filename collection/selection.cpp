#include "selection.h"

#include <cstring>
#include <ctime>

#include "entry_block.h"

namespace {

std::uint32_t rng_state;

// Taking one from every byte of a word sets the top bit of a NUL, which
// it did not have; in a word without a NUL no byte ends up that way, so
// the test is exact.
constexpr std::uint64_t low_bits = 0x0101010101010101U;
constexpr std::uint64_t high_bits = 0x8080808080808080U;

constexpr bool holds_nul(std::uint64_t word) {
  return ((word - low_bits) & ~word & high_bits) != 0;
}

}  // namespace

void seed_rng(std::uint32_t seed) { rng_state = seed; }

void seed_from_clock() {
  // A failed clock gives -1, which becomes the seed 0xFFFFFFFF like any
  // other value.
  seed_rng(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::uint32_t rng_next() { return rng_step(rng_state); }

std::uint32_t random_below(std::uint32_t n) { return draw_below(rng_state, n); }

std::size_t scan_words_from_draw(const char *block, std::size_t block_size,
                                 std::size_t d) {
  if (d < 2) {
    return 0;
  }
  std::size_t q = d - 2;
  std::uint64_t word = 0;
  while (q + sizeof word <= block_size) {
    std::memcpy(&word, block + q, sizeof word);
    if (holds_nul(word)) {
      break;
    }
    q += sizeof word;
  }
  // The byte scan finishes in the word that holds the NUL, or in the last
  // bytes of the block.
  return scan_from_draw(block, q + 2);
}

std::size_t select_entry(const char *block, std::size_t block_size) {
  const auto bound = static_cast<std::uint32_t>(block_size);
  std::size_t p = 0;
  while (block[p] == '\0') {
    p = scan_words_from_draw(block, block_size, random_below(bound));
  }
  return p;
}

std::size_t select_entry() {
  return select_entry(entry_block, entry_block_size);
}
