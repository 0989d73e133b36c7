// The generator and the choice of one entry of a block.
#pragma once

#include <cstddef>
#include <cstdint>

// One step of the 32-bit linear congruential generator; the output is
// bits 16 to 30 of the new state, 0 to 32767.
constexpr std::uint32_t rng_step(std::uint32_t &state) {
  state = state * 22695477U + 1U;
  return (state >> 16U) & 0x7FFFU;
}

// Two outputs made into a position below n (n > 0). The product is at
// most 32767 * 295, so it never overflows 32 bits.
constexpr std::uint32_t draw_below(std::uint32_t &state, std::uint32_t n) {
  const std::uint32_t first = rng_step(state);
  const std::uint32_t second = rng_step(state);
  return first * (second / 111U) % n;
}

// Where a draw of d leads in a block: the offset just past the first NUL
// at or after d - 2, or 0 when d is below 2. The byte there is NUL when
// the draw found no entry. The block must end in two NULs.
constexpr std::size_t scan_from_draw(const char *block, std::size_t d) {
  if (d < 2) {
    return 0;
  }
  std::size_t q = d - 2;
  while (block[q] != '\0') {
    ++q;
  }
  return q + 1;
}

// The same scan in a block of block_size bytes, eight bytes at a time
// while a whole word still lies inside the block: the scan is the longest
// step of a run's own work.
std::size_t scan_words_from_draw(const char *block, std::size_t block_size,
                                 std::size_t d);

// The process-wide generator.
void seed_rng(std::uint32_t seed);
void seed_from_clock();
std::uint32_t rng_next();
std::uint32_t random_below(std::uint32_t n);

// The offset of an entry of the block, drawn with the process-wide
// generator until a draw lands on one. The block must keep the layout of
// the entry block and hold at least one entry.
std::size_t select_entry(const char *block, std::size_t block_size);

// The same, on the built-in entry block.
std::size_t select_entry();
