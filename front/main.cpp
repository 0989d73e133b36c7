#include <csignal>
#include <cstdio>

#include "command_line.h"
#ifdef _WIN32
#include "windows_console.h"
#endif

int main(int argc, char **argv) {
  // A reader that has gone away, or a file-size limit that the output
  // would pass, must not kill the run: the failed write is ignored like
  // any other and the exit status stays 0.
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef _WIN32
  // The stream stays buffered and goes out in one piece at exit: the
  // Windows runtime writes an unbuffered stream a string at a time.
  enable_escape_sequences();
#else
  // Unbuffered, the one formatted write of a run still leaves in one
  // piece, from the write's own stack buffer, and stdio never allocates a
  // stream buffer: that set up the whole allocator for a few hundred bytes.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
#endif
  return run_command_line(argc, argv, stdout);
}
