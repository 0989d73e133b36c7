// The built morvalet binary, run as a user runs it.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "entry_block.h"
#include "reference_selection.h"
#include "run_program.h"

namespace {

const std::string program = MORVALET_BINARY;

// The last sentence has no newline after it, and the test compares the output exactly.
const std::string usage_text =
    "\n"
    "Morvalet\t(OS/2 version 1)\n"
    "Written by the Morvalet authors.\n"
    "To get in touch, see the README that comes with the program.\n"
    "\n"
    "The jokes were written for this program by its authors;\n"
    "none of them is borrowed.\n"
    "\n"
    "USAGE:\tMorvalet [c]\tWhere c is a color value between 1 and 15.\n"
    "\t\t\tYour terminal must be capable of understanding ANSI\n"
    "\t\t\tescape sequences to use this option.";

void expect_clean_exit(const program_run &run, const std::string &label) {
  EXPECT_TRUE(run.exited) << label << ": killed by signal " << run.signal;
  EXPECT_EQ(run.exit_code, 0) << label;
  EXPECT_EQ(run.err, "") << label;
}

// The entry that a run started in the given clock second prints, worked
// out apart from the program's own selection.
std::string entry_for_second(std::time_t second) {
  // The seed is the low 32 bits of the clock: second 4294967301 would give seed 5.
  const auto seed = static_cast<std::uint32_t>(second);
  // The block holds NULs, so the selection gets it with its size; the string built from a bare
  // pointer stops at the NUL that ends the entry.
  return entry_block +
         reference_selection({entry_block, entry_block_size}, seed).offset;
}

// Runs the program until one run starts and ends in the same second, and
// gives what it printed with the entry expected for that second.
std::pair<std::string, std::string> run_within_one_second(
    const std::vector<std::string> &args) {
  for (;;) {
    // If the clock reads 100 before and 101 after, the program may have seen either, so the output
    // is dropped and the program run again.
    const std::time_t before = std::time(nullptr);
    const program_run run = run_program(program, args);
    const std::time_t after = std::time(nullptr);
    expect_clean_exit(run, args.empty() ? "(none)" : args[0]);
    if (before == after) {
      return {run.out, entry_for_second(before)};
    }
  }
}

TEST(Program, PrintsTheEntryOfTheClockSecondInEachColour) {
  // Indexed by colour, empty for no argument. The digit after the 3 is the colour's low three bits
  // with the first and third swapped: 1 gives 34, 4 gives 31.
  const char *prefixes[] = {"",
                            "\033[0;34;2m",
                            "\033[0;32;2m",
                            "\033[0;36;2m",
                            "\033[0;31;2m",
                            "\033[0;35;2m",
                            "\033[0;33;2m",
                            "\033[0;37;2m",
                            "\033[0;30;1m",
                            "\033[0;34;1m",
                            "\033[0;32;1m",
                            "\033[0;36;1m",
                            "\033[0;31;1m",
                            "\033[0;35;1m",
                            "\033[0;33;1m",
                            "\033[0;37;1m"};
  for (int colour = 0; colour <= 15; ++colour) {
    std::vector<std::string> args;
    if (colour > 0) {
      args.push_back(std::to_string(colour));
    }
    const auto [printed, entry] = run_within_one_second(args);
    const std::string suffix = colour > 0 ? "\033[0m" : "";
    EXPECT_EQ(printed, prefixes[colour] + in_text_mode(entry) + suffix)
        << colour;
  }
}

TEST(Program, PrintsTheUsageTextForAnyOtherCommandLine) {
  // 0 and 16 lie just outside the range, and 4294967301 is 2^32 + 5, which would pass for 5 if cut
  // to 32 bits. The literal after \x80 is split because the escape would otherwise take in the 5.
  const std::vector<std::vector<std::string>> command_lines = {
      {"0"},
      {"16"},
      {"-3"},
      {"abc"},
      {""},
      {"3", "4"},
      {"\x80"
       "5"},
      {"4294967301"},
      {"5", "5"},
      {"99999999999"},
  };
  for (const auto &args : command_lines) {
    const program_run run = run_program(program, args);
    expect_clean_exit(run, args[0]);
    EXPECT_EQ(run.out, in_text_mode(usage_text)) << args[0];
  }
}

TEST(Program, IgnoresEveryFailedWrite) {
  const stdout_kind faults[] = {
      stdout_kind::closed,
      stdout_kind::full_device,
      stdout_kind::broken_pipe,
#ifndef _WIN32
      stdout_kind::size_limit,
#endif
  };
  // One command line for each kind of output: a plain entry, a coloured entry and the usage text.
  const std::vector<std::vector<std::string>> command_lines = {
      {}, {"5"}, {"0"}};
  for (const auto fault : faults) {
    for (const auto &args : command_lines) {
      const program_run run = run_program(program, args, fault);
      // No output is collected for these kinds, so only the ending and standard error are checked;
      // death by SIGPIPE or SIGXFSZ shows as exited being false.
      expect_clean_exit(
          run, "stdout fault " + std::to_string(static_cast<int>(fault)) +
                   " with " + std::to_string(args.size()) + " arguments");
    }
  }
}

}  // namespace
