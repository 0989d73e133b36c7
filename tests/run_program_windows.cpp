// run_program on Windows: the program started with CreateProcess, its
// standard output and error read through pipes.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>

#include "run_program.h"

namespace {

// One argument as the C runtime's parser reads it back: in double quotes,
// each quote escaped, and the backslashes before a quote doubled.
std::string quoted(const std::string &arg) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + '"';
}

struct pipe_ends {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

// A pipe whose write end the child inherits.
pipe_ends make_pipe() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  pipe_ends ends;
  if (CreatePipe(&ends.read, &ends.write, &inherit, 0) == 0 ||
      SetHandleInformation(ends.read, HANDLE_FLAG_INHERIT, 0) == 0) {
    std::abort();
  }
  return ends;
}

std::string read_all(HANDLE from) {
  std::string data;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
    data.append(buffer, got);
  }
  CloseHandle(from);
  return data;
}

// Windows has no device that fails every write; under wine the build
// machine's /dev/full is on drive Z:.
HANDLE open_full_device() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE full = CreateFileA("Z:\\dev\\full", GENERIC_WRITE, 0, &inherit,
                                  OPEN_EXISTING, 0, nullptr);
  if (full == INVALID_HANDLE_VALUE) {
    std::abort();
  }
  return full;
}

// The screen buffer of the console that the test runs in.
HANDLE open_console() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE console = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) {
    std::abort();
  }
  return console;
}

}  // namespace

program_run run_program(const std::string &path,
                        const std::vector<std::string> &args,
                        stdout_kind kind) {
  std::string command_line = quoted(path);
  for (const auto &arg : args) {
    command_line += ' ' + quoted(arg);
  }

  const pipe_ends err = make_pipe();
  pipe_ends out;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdError = err.write;
  switch (kind) {
    case stdout_kind::pipe:
    case stdout_kind::broken_pipe:
      out = make_pipe();
      startup.hStdOutput = out.write;
      break;
    case stdout_kind::closed:
      startup.hStdOutput = nullptr;
      break;
    case stdout_kind::full_device:
      startup.hStdOutput = open_full_device();
      break;
    case stdout_kind::console:
      startup.hStdOutput = open_console();
      break;
  }
  if (kind == stdout_kind::broken_pipe) {
    CloseHandle(out.read);  // the reader is gone before the program starts
    out.read = nullptr;
  }

  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &startup, &process) == 0) {
    std::abort();
  }
  CloseHandle(process.hThread);
  CloseHandle(err.write);
  if (startup.hStdOutput != nullptr) {
    CloseHandle(startup.hStdOutput);
  }

  program_run run;
  if (out.read != nullptr) {
    run.out = read_all(out.read);
  }
  run.err = read_all(err.read);

  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  // No signals: a crash ends the process with an exception code instead.
  run.exited = true;
  run.exit_code = static_cast<int>(code);
  return run;
}
