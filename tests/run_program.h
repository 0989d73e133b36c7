// Runs a built program as a user would, and collects what it did.
#pragma once

#include <string>
#include <vector>

enum class stdout_kind {
  pipe,         // read by the test
  closed,       // file descriptor 1 not open at all
  full_device,  // /dev/full: every write fails with ENOSPC
  broken_pipe,  // a pipe whose reader has already gone
};

struct program_run {
  std::string out;
  std::string err;
  bool exited = false;  // false when a signal ended it
  int exit_code = -1;
  int signal = 0;
};

program_run run_program(const std::string &path,
                        const std::vector<std::string> &args,
                        stdout_kind kind = stdout_kind::pipe);
