// morvalet-odds [--block FILE] [--seeds FIRST-LAST] [--tsv]: runs the
// selection for every seed of the range (all 2^32 clock values by default)
// on the built-in block or a raw block file, and reports how many seeds
// print each entry and how many draws the seeds need; or, with --tsv, only
// the rows, tab-separated, for a program to read.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "entry_block.h"
#include "entry_offsets.h"
#include "selection.h"

namespace {

constexpr char usage[] =
    "usage: morvalet-odds [--block FILE] [--seeds FIRST-LAST] [--tsv]\n"
    "  --block FILE        a raw entry block instead of the built-in one\n"
    "  --seeds FIRST-LAST  only the seeds FIRST to LAST, inclusive\n"
    "                      (0 to 4294967295)\n"
    "  --tsv               only the rows, tab-separated under a header line:\n"
    "                      the entry's number, its bytes, the bytes of the\n"
    "                      entry directly before it (0 after the block's\n"
    "                      start or an empty slot), the seeds that print it\n"
    "                      and their share in percent\n";

constexpr std::uint64_t last_seed = UINT32_MAX;

// A draw is at most 32767 * (32767 / 111) before it is reduced modulo N.
constexpr std::size_t largest_draw = std::size_t{32767} * (32767 / 111);

constexpr std::int32_t draw_again = -1;

constexpr int report_width = 80;
constexpr int bar_width = 10;

// Enough seeds that taking the next chunk costs nothing, few enough that
// the threads finish together and the progress moves.
constexpr std::uint64_t chunk_seeds = std::uint64_t{1} << 16U;

struct options {
  const char *block_file = nullptr;  // the built-in block when null
  std::uint64_t first_seed = 0;
  std::uint64_t last_seed = ::last_seed;
  bool tab_separated = false;
};

struct entry {
  std::size_t offset;
  std::size_t length;
};

// What the seeds of a range came to.
struct tally {
  std::vector<std::uint64_t> seeds_per_entry;
  std::uint64_t draws = 0;
  std::uint32_t most_draws = 0;
  std::uint32_t seed_of_most_draws = 0;  // the lowest seed that needs them
};

int usage_error(const std::string &what) {
  std::fprintf(stderr, "morvalet-odds: %s\n%s", what.c_str(), usage);
  return 2;
}

int fail(const std::string &message) {
  std::fprintf(stderr, "morvalet-odds: %s\n", message.c_str());
  return 1;
}

// Whatever went to standard output must have got there: a report or a
// help text cut short by a full disk or a closed stream is a failure.
int output_written(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    return fail("error: standard output cannot be written");
  }
  return status;
}

std::optional<std::uint64_t> parse_seed(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() ||
      end != text.data() + text.size() || value > last_seed) {
    return std::nullopt;
  }
  return value;
}

bool parse_seed_range(std::string_view text, options &chosen) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    return false;
  }
  const auto first = parse_seed(text.substr(0, dash));
  const auto last = parse_seed(text.substr(dash + 1));
  if (!first || !last || *first > *last) {
    return false;
  }
  chosen.first_seed = *first;
  chosen.last_seed = *last;
  return true;
}

// The options, or the exit status when the command line was not
// acceptable or asked for help.
std::optional<int> parse_options(int argc, char **argv, options &chosen) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (option == "--tsv") {
      chosen.tab_separated = true;
      continue;
    }
    if (option != "--block" && option != "--seeds") {
      return usage_error("unknown option '" + std::string(option) + "'");
    }
    if (i + 1 == argc) {
      return usage_error(std::string(option) + " needs a value");
    }
    const char *value = argv[++i];
    if (option == "--block") {
      chosen.block_file = value;
    } else if (!parse_seed_range(value, chosen)) {
      return usage_error(
          "--seeds wants FIRST-LAST, two seeds from 0 to 4294967295 with "
          "FIRST <= LAST, not '" +
          std::string(value) + "'");
    }
  }
  return std::nullopt;
}

std::optional<std::string> read_file(const char *path) {
  std::FILE *file = std::fopen(path, "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  std::string contents;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    contents.append(buffer, got);
  }
  // The caller reports errno, which the read set and fclose must not
  // overwrite.
  const bool failed = std::ferror(file) != 0;
  const int read_error = errno;
  std::fclose(file);
  if (failed) {
    errno = read_error;
    return std::nullopt;
  }
  return contents;
}

// What keeps a block from the layout that the selection relies on, if
// anything.
std::optional<std::string> layout_fault(std::string_view block) {
  const std::size_t n = block.size();
  if (n < 4) {
    return "only " + std::to_string(n) +
           " bytes; a block needs at least 4: a NUL, an entry, its "
           "terminator and the end marker";
  }
  if (n > UINT32_MAX) {
    return std::to_string(n) + " bytes, more than a 32-bit draw can cover";
  }
  if (block[0] != '\0') {
    return "byte 0 is not NUL; a block opens with a NUL";
  }
  if (block[1] == '\0') {
    return "byte 1 is NUL; the first entry must start at offset 1";
  }
  if (block[n - 2] != '\0' || block[n - 1] != '\0') {
    return "does not end in two NULs (the last entry's terminator and the "
           "end marker)";
  }
  if (block[n - 3] == '\0') {
    return "ends in " + std::to_string(n - block.find_last_not_of('\0') - 1) +
           " NULs; the end marker must follow the last entry's terminator "
           "directly";
  }
  return std::nullopt;
}

std::vector<entry> entries_of(std::string_view block) {
  std::vector<entry> entries;
  for (const std::size_t p : entry_offsets(block)) {
    entries.push_back({p, block.find('\0', p) - p});
  }
  return entries;
}

std::size_t empty_slots_of(std::string_view block) {
  std::size_t slots = 0;
  for (std::size_t p = 1; p + 1 < block.size(); ++p) {
    if (block[p] == '\0' && block[p - 1] == '\0') {
      ++slots;
    }
  }
  return slots;
}

// For each draw d, the index of the entry it selects, or draw_again.
// Larger draws than largest_draw never occur and get no place.
std::vector<std::int32_t> draw_leads(std::string_view block,
                                     const std::vector<entry> &entries) {
  std::vector<std::int32_t> leads(std::min(block.size(), largest_draw + 1));
  std::int32_t lead = draw_again;
  for (std::size_t d = 0; d < leads.size(); ++d) {
    // The scan from d - 2 ends where the scan from d - 3 ended, unless
    // that one stopped at once on a NUL at d - 3.
    if (d < 3 || block[d - 3] == '\0') {
      // The block ends in two NULs, which end every scan within it.
      // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
      const std::size_t p = scan_from_draw(block.data(), d);
      const auto found =
          std::ranges::lower_bound(entries, p, {}, &entry::offset);
      lead = block[p] == '\0'
                 ? draw_again
                 : static_cast<std::int32_t>(found - entries.begin());
    }
    leads[d] = lead;
  }
  return leads;
}

void count_seeds(const std::vector<std::int32_t> &leads, std::uint32_t bound,
                 std::uint64_t first, std::uint64_t last, tally &counted) {
  std::uint64_t draws = 0;
  std::uint32_t most_draws = counted.most_draws;
  std::uint32_t seed_of_most_draws = counted.seed_of_most_draws;
  // A 64-bit seed, so a range that ends at the last seed ends at all.
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    auto state = static_cast<std::uint32_t>(seed);
    std::uint32_t seed_draws = 0;
    std::int32_t lead = draw_again;
    while (lead == draw_again) {
      lead = leads[draw_below(state, bound)];
      ++seed_draws;
    }
    ++counted.seeds_per_entry[static_cast<std::size_t>(lead)];
    draws += seed_draws;
    if (seed_draws > most_draws) {
      most_draws = seed_draws;
      seed_of_most_draws = static_cast<std::uint32_t>(seed);
    }
  }
  counted.draws += draws;
  counted.most_draws = most_draws;
  counted.seed_of_most_draws = seed_of_most_draws;
}

void add_tally(tally &total, const tally &part) {
  for (std::size_t i = 0; i < part.seeds_per_entry.size(); ++i) {
    total.seeds_per_entry[i] += part.seeds_per_entry[i];
  }
  total.draws += part.draws;
  if (part.most_draws > total.most_draws ||
      (part.most_draws == total.most_draws &&
       part.seed_of_most_draws < total.seed_of_most_draws)) {
    total.most_draws = part.most_draws;
    total.seed_of_most_draws = part.seed_of_most_draws;
  }
}

// Every seed of the range, in chunks that the threads take in turn.
tally count_all_seeds(const std::vector<std::int32_t> &leads,
                      std::uint32_t bound, std::size_t entry_count,
                      const options &chosen) {
  const std::uint64_t seeds = chosen.last_seed - chosen.first_seed + 1;
  const std::uint64_t chunks = (seeds + chunk_seeds - 1) / chunk_seeds;
  std::atomic<std::uint64_t> next_chunk{0};
  std::atomic<std::uint64_t> chunks_done{0};
  tally total{.seeds_per_entry = std::vector<std::uint64_t>(entry_count)};
  std::mutex total_lock;

  auto work = [&] {
    tally mine{.seeds_per_entry = std::vector<std::uint64_t>(entry_count)};
    for (std::uint64_t chunk = next_chunk++; chunk < chunks;
         chunk = next_chunk++) {
      const std::uint64_t first = chosen.first_seed + (chunk * chunk_seeds);
      count_seeds(leads, bound, first,
                  std::min(first + chunk_seeds - 1, chosen.last_seed), mine);
      ++chunks_done;
    }
    const std::lock_guard hold(total_lock);
    add_tally(total, mine);
  };
  const auto cores = std::max(1U, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (std::uint64_t i = 0; i < std::min<std::uint64_t>(cores, chunks); ++i) {
    threads.emplace_back(work);
  }

  if (isatty(STDERR_FILENO) != 0) {
    while (chunks_done < chunks) {
      std::fprintf(stderr, "\rmorvalet-odds: %3d%% of %" PRIu64 " seeds",
                   static_cast<int>(100 * chunks_done / chunks), seeds);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::fprintf(stderr, "\r%*s\r", report_width - 1, "");
  }
  for (auto &thread : threads) {
    thread.join();
  }
  return total;
}

double percent(std::uint64_t part, std::uint64_t whole) {
  return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// The first line of an entry, made printable and cut to room columns.
std::string first_line(std::string_view text, std::size_t room) {
  std::string line(text.substr(0, text.find('\n')));
  for (char &c : line) {
    c = c >= ' ' && c <= '~' ? c : '?';
  }
  if (line.size() > room) {
    line.resize(room < 3 ? room : room - 3);
    line.append(room < 3 ? room - line.size() : 3, '.');
  }
  return line;
}

// One row: number, bytes, seeds, share and bar, then as much of the
// first line as the width leaves.
void print_row(std::size_t number, std::string_view text, std::uint64_t count,
               std::uint64_t most_count, std::uint64_t seeds) {
  // In proportion to the most likely entry, and never empty for an entry
  // that some seed prints.
  const std::uint64_t scaled =
      (std::uint64_t{bar_width} * count + most_count / 2) / most_count;
  const std::uint64_t bar = count != 0 && scaled == 0 ? 1 : scaled;
  char row[report_width + 1];
  const int used =
      std::snprintf(row, sizeof row, "%5zu %5zu %10" PRIu64 " %8.4f%% %-*s ",
                    number, text.size(), count, percent(count, seeds),
                    bar_width, std::string(bar, '#').c_str());
  const auto room = static_cast<std::size_t>(std::max(0, report_width - used));
  std::printf("%s%s\n", row, first_line(text, room).c_str());
}

void print_report(std::string_view block, const std::vector<entry> &entries,
                  const std::vector<std::int32_t> &leads, const tally &counted,
                  const options &chosen) {
  const std::uint64_t seeds = chosen.last_seed - chosen.first_seed + 1;
  const auto &counts = counted.seeds_per_entry;
  const auto most = static_cast<std::size_t>(std::ranges::max_element(counts) -
                                             counts.begin());
  // Among the entries that some seed prints; those that none prints are
  // listed on their own.
  std::size_t least = most;
  std::vector<std::size_t> never_printed;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) {
      never_printed.push_back(i);
    } else if (counts[i] < counts[least]) {
      least = i;
    }
  }

  std::printf("block: %s, %zu bytes\n",
              chosen.block_file == nullptr ? "built in" : chosen.block_file,
              block.size());
  std::printf("entries: %zu, empty slots: %zu\n", entries.size(),
              empty_slots_of(block));
  std::printf("seeds: %" PRIu64 " to %" PRIu64 ", %" PRIu64 " in all\n",
              chosen.first_seed, chosen.last_seed, seeds);
  std::printf("draws that lead to a new draw: %td of the %zu values\n\n",
              std::ranges::count(leads, draw_again), leads.size());

  std::printf("%5s %5s %10s %9s %-*s %s\n", "entry", "bytes", "seeds", "share",
              bar_width, "bar", "first line");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    print_row(i + 1, block.substr(entries[i].offset, entries[i].length),
              counts[i], counts[most], seeds);
  }

  std::printf("\n");
  for (const auto &[label, i] : {std::pair{"most", most}, {"least", least}}) {
    std::printf("%s likely: entry %zu, %.4f%% (%" PRIu64 " %s)\n", label, i + 1,
                percent(counts[i], seeds), counts[i],
                counts[i] == 1 ? "seed" : "seeds");
  }
  std::printf(
      "ratio of most to least likely: %.2f\n",
      static_cast<double>(counts[most]) / static_cast<double>(counts[least]));
  std::printf("draws per seed: mean %.4f, largest %" PRIu32 " (seed %" PRIu32
              ")\n",
              static_cast<double>(counted.draws) / static_cast<double>(seeds),
              counted.most_draws, counted.seed_of_most_draws);
  std::printf("entries that no seed prints: %zu", never_printed.size());
  for (std::size_t i = 0; i < never_printed.size(); ++i) {
    std::printf("%s%zu", i == 0 ? " (entries " : ", ", never_printed[i] + 1);
  }
  std::printf("%s\n", never_printed.empty() ? "" : ")");
}

// The rows alone, for a program to read. An entry's chance follows the
// bytes of the entry directly before it; the first entry and one after an
// empty slot are reached from a single NUL, so theirs count as 0.
void print_table(const std::vector<entry> &entries, const tally &counted,
                 const options &chosen) {
  const std::uint64_t seeds = chosen.last_seed - chosen.first_seed + 1;
  std::printf("entry\tbytes\tbytes_before\tseeds\tshare\n");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool follows_an_entry =
        i > 0 &&
        entries[i - 1].offset + entries[i - 1].length + 1 == entries[i].offset;
    std::printf("%zu\t%zu\t%zu\t%" PRIu64 "\t%.6f\n", i + 1, entries[i].length,
                follows_an_entry ? entries[i - 1].length : 0,
                counted.seeds_per_entry[i],
                percent(counted.seeds_per_entry[i], seeds));
  }
}

}  // namespace

int main(int argc, char **argv) {
  options chosen;
  if (const auto status = parse_options(argc, argv, chosen)) {
    return output_written(*status);
  }

  std::string block_file_contents;
  std::string_view block(entry_block, entry_block_size);
  const char *block_name = "the built-in block";
  if (chosen.block_file != nullptr) {
    auto contents = read_file(chosen.block_file);
    if (!contents) {
      return fail(std::string(chosen.block_file) +
                  ": error: cannot be read: " + std::strerror(errno));
    }
    block_file_contents = std::move(*contents);
    block = block_file_contents;
    block_name = chosen.block_file;
  }
  if (const auto fault = layout_fault(block)) {
    return fail(std::string(block_name) + ": error: " + *fault);
  }

  const std::vector<entry> entries = entries_of(block);
  const std::vector<std::int32_t> leads = draw_leads(block, entries);
  const tally counted = count_all_seeds(
      leads, static_cast<std::uint32_t>(block.size()), entries.size(), chosen);
  if (chosen.tab_separated) {
    print_table(entries, counted, chosen);
  } else {
    print_report(block, entries, leads, counted, chosen);
  }
  return output_written(0);
}
