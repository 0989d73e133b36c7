#include "windows_console.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The mode found, kept only when it was changed.
bool mode_changed = false;
DWORD mode_found = 0;

}  // namespace

void enable_escape_sequences() {
  // Only a console has a mode, so on a pipe or a file GetConsoleMode fails
  // and there is nothing to do. A console older than Windows 10 refuses
  // the flag and shows the sequences as text, as it always has; Windows
  // Terminal has it set already.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(out, &mode) == 0 ||
      (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
    return;
  }
  if (SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
    mode_changed = true;
    mode_found = mode;
  }
}

void restore_console_mode() {
  if (mode_changed) {
    SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), mode_found);
    mode_changed = false;
  }
}
