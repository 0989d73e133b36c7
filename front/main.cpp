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
  // Only a coloured run needs the console to act on escape sequences, and
  // the console is left as it was found once the output has gone out. The
  // stream stays buffered and goes out in one piece at the flush: the
  // Windows runtime writes an unbuffered stream a string at a time.
  if (colour_of_run(argc, argv) > 0) {
    enable_escape_sequences();
  }
  run_command_line(argc, argv, stdout);
  std::fflush(stdout);
  restore_console_mode();
  return 0;
#else
  // The whole output, a few hundred bytes, fits in a buffer of our own and
  // leaves in one write when the stream is flushed at exit. Unbuffered, a
  // newer C library writes a formatted string in pieces of 128 bytes; left
  // to itself, stdio would set up the whole allocator for its buffer.
  static char output_buffer[BUFSIZ];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
  return run_command_line(argc, argv, stdout);
#endif
}
