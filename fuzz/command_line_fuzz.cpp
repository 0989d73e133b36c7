// The command line, through the code that main runs. Each NUL of the input
// ends one argument, and bytes after the last NUL make one more, so every
// argument vector can be reached. Whatever the arguments, the one write
// must be the usage text, or an entry of the block either bare or wrapped
// in the colour that the only argument names.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "colours.h"
#include "command_line.h"
#include "entry_block.h"
#include "entry_offsets.h"
#include "finding.h"
#include "pieces.h"
#include "usage.h"

namespace {

std::unordered_set<std::string_view> entries_of_block() {
  std::unordered_set<std::string_view> entries;
  for (const std::size_t p : entry_offsets({entry_block, entry_block_size})) {
    entries.emplace(entry_block + p);
  }
  return entries;
}

std::string usage_text() {
  const int length = std::snprintf(nullptr, 0, usage_format, version_label);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), usage_format, version_label);
  text.pop_back();
  return text;
}

// The colour that the arguments ask for, 0 for none and -1 for the usage
// text. strtoll reads a number as atoi does, by its own code; where it
// differs, beyond 32 bits, both values lie outside 1 to 15.
int colour_asked(const std::vector<std::string> &args) {
  if (args.empty()) {
    return 0;
  }
  if (args.size() > 1) {
    return -1;
  }
  const long long value = std::strtoll(args[0].c_str(), nullptr, 10);
  return value >= 1 && value <= colour_count ? static_cast<int>(value) : -1;
}

std::string run(const std::vector<std::string> &args) {
  std::vector<const char *> argv{"morvalet"};
  for (const auto &arg : args) {
    argv.push_back(arg.c_str());
  }
  argv.push_back(nullptr);
  char *buffer = nullptr;
  std::size_t length = 0;
  std::FILE *out = open_memstream(&buffer, &length);
  check(out != nullptr, "a memory stream opens");
  const int status =
      run_command_line(static_cast<int>(args.size() + 1), argv.data(), out);
  check(status == 0, "the run returns 0");
  std::fclose(out);
  std::string written(buffer, length);
  std::free(buffer);
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  static const auto entries = entries_of_block();
  static const std::string usage = usage_text();

  const auto pieces = pieces_ended_by(
      std::string_view(reinterpret_cast<const char *>(data), size), '\0');
  const std::vector<std::string> args(pieces.begin(), pieces.end());
  const std::string written = run(args);
  const int colour = colour_asked(args);
  if (colour < 0) {
    check(written == usage, "the usage text, whole and alone");
    return 0;
  }
  const std::string_view prefix = colour == 0 ? "" : colour_codes[colour];
  const std::string_view suffix = colour == 0 ? "" : colour_reset;
  const std::string_view text = written;
  check(text.size() >= prefix.size() + suffix.size() &&
            text.starts_with(prefix) && text.ends_with(suffix),
        "the colour's prefix and suffix");
  const std::string_view entry =
      text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  check(entries.contains(entry), "one whole entry of the block");
  return 0;
}
