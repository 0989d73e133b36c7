// The Windows console, which shows escape sequences as text unless told
// otherwise.
#pragma once

// Has a console on standard output act on the colours' escape sequences
// (Windows 10 and later). Standard output that is a pipe or a file, or a
// console that refuses, is left as it is.
void enable_escape_sequences();
