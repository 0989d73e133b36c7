#include <csignal>
#include <cstdio>

#include "command_line.h"

int main(int argc, char **argv) {
  // A reader that has gone away must not kill the run: the failed write is
  // ignored like any other and the exit status stays 0.
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
  return run_command_line(argc, argv, stdout);
}
