#include "command_line.h"

#include <algorithm>

#include "colours.h"
#include "entry_block.h"
#include "selection.h"
#include "usage.h"

namespace {

constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One past the largest magnitude of a signed 32-bit value; digits beyond
// it cannot change the outcome, so the value stops growing there.
constexpr std::int64_t magnitude_cap = std::int64_t{1} << 31U;

}  // namespace

// The run's one formatted write. On Windows std::fprintf is MinGW's own
// printf, which hands the stream one byte at a time, and a C runtime that
// writes a buffered stream out at each line end (wine's does) turns that
// into a write per line; the runtime's own fprintf fills the stream's
// buffer in one piece.
#ifdef _WIN32
#define MORVALET_FPRINTF __ms_fprintf
#else
#define MORVALET_FPRINTF std::fprintf
#endif

std::int32_t parse_colour(const char *text) {
  while (is_space(*text)) {
    ++text;
  }
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  std::int64_t magnitude = 0;
  for (; is_digit(*text); ++text) {
    magnitude = std::min((magnitude * 10) + (*text - '0'), magnitude_cap);
  }
  if (negative) {
    return static_cast<std::int32_t>(-magnitude);
  }
  return static_cast<std::int32_t>(
      magnitude < magnitude_cap ? magnitude : magnitude_cap - 1);
}

int colour_of_run(int argc, const char *const *argv) {
  if (argc < 2) {
    return 0;
  }
  const std::int32_t wanted = parse_colour(argv[1]);
  if (wanted < 1 || wanted > colour_count || argc > 2) {
    return usage_run;
  }
  return wanted;
}

int run_command_line(int argc, const char *const *argv, std::FILE *out) {
  const int colour = colour_of_run(argc, argv);
  if (colour == usage_run) {
    MORVALET_FPRINTF(out, usage_format, version_label);
    return 0;
  }
  seed_from_clock();
  const char *entry = entry_block + select_entry();
  const char *prefix = colour == 0 ? "" : colour_codes[colour];
  const char *suffix = colour == 0 ? "" : colour_reset;
  MORVALET_FPRINTF(out, "%s%s%s", prefix, entry, suffix);
  return 0;
}
