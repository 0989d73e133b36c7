// The program on a Windows console: every run, coloured or not, leaves the
// console's mode as it found it, with escape sequences on or off. Whether a
// coloured run turned them on in between does not show under wine, whose
// console keeps the sequences either way. These need a console, so they run on
// a terminal of their own (under wine, a pseudo-terminal).
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

const std::string program = MORVALET_BINARY;

class Console : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    console_ = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console_, INVALID_HANDLE_VALUE) << "no console";
  }
  void TearDown() override { CloseHandle(console_); }

  DWORD mode() const {
    DWORD mode = 0;
    EXPECT_NE(GetConsoleMode(console_, &mode), 0);
    return mode;
  }

  HANDLE console_ = INVALID_HANDLE_VALUE;
};

// With the handling of escape sequences off, as on an older console, and
// on, as in Windows Terminal.
TEST_P(Console, EveryRunLeavesTheModeAsItWas) {
  const DWORD sequences = ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  const DWORD found = GetParam() ? mode() | sequences : mode() & ~sequences;
  ASSERT_NE(SetConsoleMode(console_, found), 0);
  const std::vector<std::vector<std::string>> command_lines = {
      {}, {"5"}, {"0"}, {"15"}};
  for (const auto &args : command_lines) {
    const program_run run = run_program(program, args, stdout_kind::console);
    const std::string label = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(run.exit_code, 0) << label;
    EXPECT_EQ(run.err, "") << label;
    EXPECT_EQ(mode(), found) << label;
  }
}

INSTANTIATE_TEST_SUITE_P(SequencesOffAndOn, Console, testing::Bool());

}  // namespace
