/*
 * Checks what a command line leads to, from the reading of its number to the bytes written.
 * parse_colour is compared with a table of strings; whole runs go through run_command_line into a
 * temporary file, which is read back and matched against the usage text or the entries of the
 * block. A run that shows an entry seeds itself from the clock, so the test cannot expect a
 * particular entry, only that it is a whole one.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "entry_block.h"
#include "entry_offsets.h"
#include "selection.h"

namespace {

struct parse_case {
  const char *text;
  std::int32_t value;
};

TEST(ParseColour, ReadsLikeAtoiWithoutOverflow) {
  // The literals with \x80 and \xA0 are split because a hex escape would otherwise take in the 5
  // that follows.
  const parse_case cases[] = {
      {"5", 5},
      {"+5", 5},
      {"05", 5},
      {"5abc", 5},
      {" \t\n\v\f\r5", 5},
      {"-3", -3},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-5", 0},
      // White space only before the sign: after it, or among the digits,
      // it ends the number.
      {"+ 5", 0},
      {"- 5", 0},
      {"+\t5", 0},
      {" -\n5", 0},
      {" \t+5", 5},
      {"\v-5", -5},
      {"1 5", 1},
      {"- +5", 0},
      {"\x80"
       "5",
       0},
      {"\xA0"
       "5",
       0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MAX},
      {"4294967301", INT32_MAX},  // the low 32 bits of this are 5
      {"-4294967301", INT32_MIN},
      {"99999999999999999999999999999999", INT32_MAX},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(parse_colour(c.text), c.value) << '"' << c.text << '"';
  }
}

// What one run of the command line writes.
std::string run_to_string(const std::vector<const char *> &args) {
  // Laid out as main receives it: program name, arguments, null pointer. The count passed on
  // leaves out the null.
  std::vector<const char *> argv{"morvalet"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(nullptr);
  std::FILE *out = std::tmpfile();
  if (out == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  EXPECT_EQ(
      run_command_line(static_cast<int>(args.size() + 1), argv.data(), out), 0);
  // Besides going back to the start, the seek is required between writing and reading on one
  // stream.
  if (std::fseek(out, 0, SEEK_SET) != 0) {
    ADD_FAILURE() << "cannot read the temporary file back";
    std::fclose(out);
    return {};
  }
  std::string written;
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
    written.push_back(static_cast<char>(c));
  }
  std::fclose(out);
  return written;
}

bool is_entry_of_block(const std::string &text) {
  return std::ranges::any_of(
      entry_offsets({entry_block, entry_block_size}),
      [&](std::size_t p) { return text == entry_block + p; });
}

struct command_case {
  std::vector<const char *> args;
  int colour;  // -1 for the usage text
};

TEST(CommandLine, ChoosesUsageOrEntryInColour) {
  // The low 32 bits of 4294967301 and of -4294967291 are both 5, so a parser that wrapped would
  // show colour 5 instead of the usage text. An empty second argument still counts as one.
  const command_case cases[] = {
      {{}, 0},
      {{"1"}, 1},
      {{"7"}, 7},
      {{"8"}, 8},
      {{"15"}, 15},
      {{"+5"}, 5},
      {{"05"}, 5},
      {{"5abc"}, 5},
      {{"  \t5"}, 5},
      {{"+ 5"}, -1},
      {{"- 5"}, -1},
      {{"0"}, -1},
      {{"16"}, -1},
      {{"-3"}, -1},
      {{"abc"}, -1},
      {{""}, -1},
      {{"\x80"
        "5"},
       -1},
      {{"4294967301"}, -1},
      {{"-4294967291"}, -1},
      {{"3", "4"}, -1},
      {{"5", ""}, -1},
      {{"0", "5"}, -1},
      {{"1", "2", "3"}, -1},
  };
  for (const auto &c : cases) {
    // From state 1 the next state is 22695477 + 1 = 22695478, and shifting that right by 16 gives
    // 346, the output expected below if the run left the generator alone.
    seed_rng(1);
    const std::string written = run_to_string(c.args);
    const std::string label = c.args.empty() ? "(none)" : c.args[0];
    if (c.colour < 0) {
      EXPECT_EQ(written.rfind("\nMorvalet\t(OS/2 version 1)\n", 0), 0U)
          << label;
      // The usage text is all that happens: no seed, no draw.
      EXPECT_EQ(rng_next(), 346U) << label;
      continue;
    }
    std::string prefix;
    std::string suffix;
    if (c.colour > 0) {
      // The PC palette's order; 1 to 7 are faint, 8 to 15 bold.
      const int foreground[] = {34, 32, 36, 31, 35, 33, 37, 30,
                                34, 32, 36, 31, 35, 33, 37};
      // Built apart from colour_codes, so a slip in that table shows up: colour 8 takes the eighth
      // number, 30, and gives "\033[0;30;1m".
      prefix = "\033[0;" + std::to_string(foreground[c.colour - 1]) +
               (c.colour <= 7 ? ";2m" : ";1m");
      suffix = "\033[0m";
    }
    // Stops the test here, since with a shorter text the subtractions below would wrap around.
    ASSERT_GE(written.size(), prefix.size() + suffix.size()) << label;
    EXPECT_EQ(written.substr(0, prefix.size()), prefix) << label;
    EXPECT_EQ(written.substr(written.size() - suffix.size()), suffix) << label;
    const std::string entry = written.substr(
        prefix.size(), written.size() - prefix.size() - suffix.size());
    EXPECT_TRUE(is_entry_of_block(entry)) << label;
  }
}

}  // namespace
