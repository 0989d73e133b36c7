// The Windows console, which shows escape sequences as text unless told
// otherwise.
#pragma once

// Has a console on standard output act on the colours' escape sequences
// (Windows 10 and later). Standard output that is a pipe or a file, a
// console that refuses, or one that acts on them already is left as it is.
void enable_escape_sequences();

// Gives the console back the mode that enable_escape_sequences found, if
// it changed it.
void restore_console_mode();
