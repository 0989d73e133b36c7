/*
 * Runs a program in a forked child and returns its output and how it ended. The pipes or file are
 * set up before the fork, so the child can put its ends on descriptors 1 and 2 before execv. The
 * parent then closes its copies, reads the pipes to their end and only then collects the exit
 * status. A pipe or temporary file that cannot be made aborts the test process.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes over fd and closes it. An end of file needs every write end closed, and a read error ends
// the loop the same way.
std::string read_all(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    data.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return data;
}

}  // namespace

program_run run_program(const std::string &path,
                        const std::vector<std::string> &args,
                        stdout_kind kind) {
  int err_pipe[2];
  int out_pipe[2] = {-1, -1};
  if (pipe(err_pipe) != 0) {
    std::abort();
  }
  if ((kind == stdout_kind::pipe || kind == stdout_kind::broken_pipe) &&
      pipe(out_pipe) != 0) {
    std::abort();
  }
  if (kind == stdout_kind::broken_pipe) {
    close(out_pipe[0]);  // the reader is gone before the program starts
    out_pipe[0] = -1;
  }
  // Already removed, so it goes when the last descriptor closes.
  std::FILE *limited_file =
      kind == stdout_kind::size_limit ? std::tmpfile() : nullptr;
  if (kind == stdout_kind::size_limit && limited_file == nullptr) {
    std::abort();
  }

  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(path.c_str()));
  for (const auto &arg : args) {
    argv.push_back(const_cast<char *>(arg.c_str()));
  }
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // A test runner may ignore these; the program must face the default.
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    dup2(err_pipe[1], 2);
    close(err_pipe[0]);
    close(err_pipe[1]);
    switch (kind) {
      case stdout_kind::pipe:
      case stdout_kind::broken_pipe:
        dup2(out_pipe[1], 1);
        if (out_pipe[0] >= 0) {
          close(out_pipe[0]);
        }
        close(out_pipe[1]);
        break;
      case stdout_kind::closed:
        close(1);
        break;
      case stdout_kind::full_device: {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, 1);
        close(full);
        break;
      }
      case stdout_kind::size_limit: {
        dup2(fileno(limited_file), 1);
        const rlimit nothing{0, 0};
        setrlimit(RLIMIT_FSIZE, &nothing);
        break;
      }
    }
    execv(path.c_str(), argv.data());
    // _exit leaves alone the stdio buffers copied from the parent, which exit would flush a second
    // time.
    _exit(127);
  }

  close(err_pipe[1]);
  if (limited_file != nullptr) {
    std::fclose(limited_file);
  }
  program_run run;
  if (kind == stdout_kind::pipe) {
    close(out_pipe[1]);
    run.out = read_all(out_pipe[0]);
  } else if (kind == stdout_kind::broken_pipe) {
    close(out_pipe[1]);
  }
  run.err = read_all(err_pipe[0]);

  int status = 0;
  // Waiting before the reads could hang, as a child blocked on a full pipe does not exit.
  waitpid(child, &status, 0);
  run.exited = WIFEXITED(status);
  // WEXITSTATUS has a meaning only after a normal exit, so a signal leaves -1 here.
  run.exit_code = run.exited ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}
