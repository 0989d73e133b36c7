// Runs a built program as a user would, and collects what it did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class stdout_kind : std::uint8_t {
  pipe,         // read by the test
  closed,       // file descriptor 1 not open at all
  full_device,  // /dev/full: every write fails with ENOSPC
  broken_pipe,  // a pipe whose reader has already gone
#ifdef _WIN32
  console,  // the test's own console (a pseudo-terminal under wine)
#else
  size_limit,  // a file, under a file-size limit of 0 bytes: EFBIG, SIGXFSZ
#endif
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

// What a text-mode standard output sends for text: on Windows each "\n"
// goes out as CR LF, elsewhere every byte as it is.
inline std::string in_text_mode(const std::string &text) {
#ifdef _WIN32
  std::string sent;
  for (const char c : text) {
    if (c == '\n') {
      sent += '\r';
    }
    sent += c;
  }
  return sent;
#else
  return text;
#endif
}
