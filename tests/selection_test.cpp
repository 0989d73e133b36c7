#include "selection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "entry_block.h"

namespace {

// The generator output that follows the given number of draws.
std::uint32_t output_after_draws(std::uint32_t seed, int draws) {
  std::uint32_t state = seed;
  for (int i = 0; i < 2 * draws; ++i) {
    rng_step(state);
  }
  return rng_step(state);
}

struct selection_case {
  const char *name;
  std::string block;
  std::uint32_t seed;
  std::vector<std::uint32_t> draws;  // the seed's draws, in order
  std::size_t chosen;
};

void PrintTo(const selection_case &c, std::ostream *os) { *os << c.name; }

class SelectionOnFixture : public testing::TestWithParam<selection_case> {};

// The last draw of each case lands on an entry; every one before it must
// lead to a new draw, and no draw more may be made.
TEST_P(SelectionOnFixture, LandsWhereTheScanLeadsAfterExactlyTheseDraws) {
  const auto &c = GetParam();
  const auto n = static_cast<std::uint32_t>(c.block.size());
  std::uint32_t state = c.seed;
  for (const std::uint32_t d : c.draws) {
    EXPECT_EQ(draw_below(state, n), d);
  }
  seed_rng(c.seed);
  EXPECT_EQ(select_entry(c.block.data(), c.block.size()), c.chosen);
  EXPECT_EQ(rng_next(),
            output_after_draws(c.seed, static_cast<int>(c.draws.size())));
}

using namespace std::string_literals;

// "\0ab\0\0cd\0\0": an entry at 1, an empty slot at 4, an entry at 5 and
// the end marker at 8.
const std::string slot_block = "\0ab\0\0cd\0\0"s;
const std::string single_block = "\0abc\0\0"s;

// Each seed is the lowest whose draws are these and whose every second
// output r2 lies at most 2 above a multiple of 111, from 111 * 110 up: so
// r2 / 110 and r2 / 112 differ from r2 / 111, and each draw with either
// divisor differs too. A search written apart from this code found them;
// above each case, the outputs r1 and r2 of its draws, to check by hand.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SelectionOnFixture,
    testing::Values(
        // 31354 * (30858 / 111) % 9 = 31354 * 278 % 9 = 2
        selection_case{"two_gives_first_entry", slot_block, 1226, {2}, 1},
        // 4071 * (22534 / 111) % 9 = 4071 * 203 % 9 = 6
        selection_case{
            "empty_slot_leads_to_next_entry", slot_block, 201, {6}, 5},
        // 31063 * (18759 / 111) % 9 = 1, 19173 * (22868 / 111) % 9 = 6
        selection_case{"below_two_draws_again", slot_block, 221599, {1, 6}, 5},
        // 18835 * (17983 / 111) % 9 = 0, 9242 * (18760 / 111) % 9 = 2
        selection_case{"zero_draws_again", slot_block, 42918, {0, 2}, 1},
        // 12002 * (13875 / 111) % 9 = 4, 31147 * (22868 / 111) % 9 = 2
        selection_case{
            "scan_to_empty_slot_draws_again", slot_block, 2262060, {4, 2}, 1},
        // 17879 * (22534 / 111) % 9 = 7, 187 * (31637 / 111) % 9 = 6
        selection_case{
            "scan_to_end_marker_draws_again", slot_block, 53229, {7, 6}, 5},
        // 10559 * (26307 / 111) % 6 = 3, 15499 * (28528 / 111) % 6 = 5,
        // 29804 * (13431 / 111) % 6 = 2
        selection_case{
            "single_entry_only_two", single_block, 1697269291, {3, 5, 2}, 1}),
    [](const auto &param_info) { return std::string(param_info.param.name); });

TEST(ScanFromDraw, EveryDrawOfAFixtureBlock) {
  const std::size_t expected[] = {0, 0, 1, 4, 4, 4, 5, 8, 8};
  for (std::size_t d = 0; d < slot_block.size(); ++d) {
    EXPECT_EQ(scan_from_draw(slot_block.data(), d), expected[d]) << "d=" << d;
  }
}

// The word-wise scan must end where the byte scan ends, whatever byte of
// a word the NUL falls on and however near the block's end the scan runs.
TEST(ScanFromDraw, WordWiseScanEndsWhereTheByteScanEnds) {
  std::string ragged_block = "\0"s;
  for (std::size_t length = 1; length <= 17; ++length) {
    ragged_block += std::string(length, '\x80') + '\0';
  }
  ragged_block += '\0';
  const std::string blocks[] = {slot_block, single_block, ragged_block,
                                std::string(entry_block, entry_block_size)};
  for (const auto &block : blocks) {
    for (std::size_t d = 0; d < block.size(); ++d) {
      ASSERT_EQ(scan_words_from_draw(block.data(), block.size(), d),
                scan_from_draw(block.data(), d))
          << "d=" << d << " of a block of " << block.size();
    }
  }
}

TEST(Generator, OutputsFromKnownSeeds) {
  seed_rng(1);
  for (const std::uint32_t want : {346U, 130U, 10982U, 1090U, 11656U, 7117U}) {
    EXPECT_EQ(rng_next(), want);
  }
  seed_rng(0);
  for (const std::uint32_t want : {0U, 346U, 130U, 10982U}) {
    EXPECT_EQ(rng_next(), want);
  }
}

TEST(Generator, DrawCombinesTwoOutputs) {
  seed_rng(1);
  EXPECT_EQ(random_below(33417), 346U);    // 346 * (130 / 111)
  EXPECT_EQ(random_below(33417), 32004U);  // 10982 * 9 mod 33417
}

TEST(Generator, SecondOutputBelow111GivesZero) {
  std::uint32_t seed = 0;
  for (;; ++seed) {
    std::uint32_t state = seed;
    const std::uint32_t first = rng_step(state);
    if (first != 0 && rng_step(state) < 111) {
      break;
    }
  }
  seed_rng(seed);
  EXPECT_EQ(random_below(33417), 0U);
}

}  // namespace
