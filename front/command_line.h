// The command line and the one write of a run.
#pragma once

#include <cstdint>
#include <cstdio>

// Reads a number the way atoi does: leading white space, an optional sign,
// then decimal digits up to the first other character; no digit gives 0.
// A value beyond the signed 32-bit range comes back as INT32_MAX or
// INT32_MIN, so it is out of range for any caller and never overflows.
std::int32_t parse_colour(const char *text);

// What the command line asks for: a colour from 1 to 15, 0 for an entry
// without colour, or usage_run for the usage text.
constexpr int usage_run = -1;
int colour_of_run(int argc, const char *const *argv);

// The whole run after process start: either the usage text or one entry,
// bare or in colour, in one formatted write to out. Always returns 0.
int run_command_line(int argc, const char *const *argv, std::FILE *out);
