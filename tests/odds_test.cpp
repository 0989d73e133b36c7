// The odds report, checked seed by seed against the selection worked out
// apart from the code, and against figures known in advance.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "entry_block.h"
#include "entry_offsets.h"
#include "reference_selection.h"
#include "run_program.h"

namespace {

using namespace std::string_literals;

const std::string odds_program = MORVALET_ODDS;

// Entries of 16, 2, 16, 39 and 5 bytes, with an empty slot after the
// second, so one entry is reached from a single position.
const std::string fixture_block =
    "\0"
    "Why?\n  Because.\n\0"
    "A\n\0"
    "\0"
    "After the slot.\n\0"
    "A longer entry,\n  drawn into from more\n\0"
    "End.\n\0"
    "\0"s;

struct report_row {
  std::uint64_t bytes;
  std::uint64_t seeds;
  std::string share;
};

// The rows of a report, which open with the entry's number, its bytes,
// its seeds and its share.
std::vector<report_row> rows_of(const std::string &report) {
  std::vector<report_row> rows;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::uint64_t number = 0;
    report_row row{};
    if (fields >> number >> row.bytes >> row.seeds >> row.share &&
        number == rows.size() + 1) {
      rows.push_back(row);
    }
  }
  return rows;
}

// The rest of the report's line that opens with "LABEL: ".
std::string summary(const std::string &report, const std::string &label) {
  const std::size_t at = report.find("\n" + label + ": ");
  if (at == std::string::npos) {
    return "(no " + label + ")";
  }
  const std::size_t start = at + label.size() + 3;
  return report.substr(start, report.find('\n', start) - start);
}

// What a "most likely" or "least likely" line names: "entry E, P% (C
// seeds)".
struct named_entry {
  std::size_t number = 0;
  std::uint64_t seeds = 0;
};

named_entry entry_named(const std::string &line) {
  std::istringstream fields(line);
  std::string word;
  named_entry named;
  fields >> word >> named.number;
  fields.ignore(static_cast<std::streamsize>(line.size()), '(');
  fields >> named.seeds;
  if (word != "entry" || !fields) {
    return {};
  }
  return named;
}

// What the seeds of a range come to, worked out apart from the report.
struct range_tally {
  std::vector<std::uint64_t> seeds_per_entry;
  std::uint64_t draws = 0;
  unsigned most_draws = 0;
  std::uint64_t seed_of_most_draws = 0;  // the lowest that needs them
};

range_tally tally_by_reference(const std::string &block, std::uint64_t first,
                               std::uint64_t last) {
  const std::vector<std::size_t> offsets = entry_offsets(block);
  std::vector<std::size_t> entry_at(block.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    entry_at[offsets[i]] = i;
  }
  range_tally tally{.seeds_per_entry =
                        std::vector<std::uint64_t>(offsets.size())};
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    const reference_pick pick =
        reference_selection(block, static_cast<std::uint32_t>(seed));
    ++tally.seeds_per_entry[entry_at[pick.offset]];
    tally.draws += pick.draws;
    if (pick.draws > tally.most_draws) {
      tally.most_draws = pick.draws;
      tally.seed_of_most_draws = seed;
    }
  }
  return tally;
}

// Checks a report of the seeds first to last against the reference.
void expect_selection_counts(const std::string &report,
                             const std::string &block, std::uint64_t first,
                             std::uint64_t last) {
  const range_tally tally = tally_by_reference(block, first, last);
  const std::vector<std::uint64_t> &want = tally.seeds_per_entry;
  const std::vector<std::size_t> offsets = entry_offsets(block);
  const std::vector<report_row> rows = rows_of(report);
  ASSERT_EQ(rows.size(), want.size()) << report;
  std::size_t never_printed = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].seeds, want[i]) << "entry " << i + 1 << "\n" << report;
    EXPECT_EQ(rows[i].bytes, block.find('\0', offsets[i]) - offsets[i])
        << "entry " << i + 1;
    if (want[i] == 0) {
      ++never_printed;
    }
  }
  EXPECT_EQ(
      std::strtoull(summary(report, "entries that no seed prints").c_str(),
                    nullptr, 10),
      never_printed)
      << report;

  // The most likely entry has the largest count and the least likely the
  // smallest that is not 0; in a tie either entry will do.
  std::uint64_t most = 0;
  std::uint64_t least = UINT64_MAX;
  for (const std::uint64_t count : want) {
    most = std::max(most, count);
    if (count != 0) {
      least = std::min(least, count);
    }
  }
  const std::pair<const char *, std::uint64_t> named_counts[] = {
      {"most likely", most}, {"least likely", least}};
  for (const auto &[label, count] : named_counts) {
    const named_entry named = entry_named(summary(report, label));
    ASSERT_GE(named.number, 1U) << label << "\n" << report;
    ASSERT_LE(named.number, want.size()) << label << "\n" << report;
    EXPECT_EQ(want[named.number - 1], count) << label << "\n" << report;
    EXPECT_EQ(named.seeds, count) << label << "\n" << report;
  }
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f",
                static_cast<double>(most) / static_cast<double>(least));
  EXPECT_EQ(summary(report, "ratio of most to least likely"), ratio) << report;

  char draws[80];
  std::snprintf(
      draws, sizeof draws, "mean %.4f, largest %u (seed %" PRIu64 ")",
      static_cast<double>(tally.draws) / static_cast<double>(last - first + 1),
      tally.most_draws, tally.seed_of_most_draws);
  EXPECT_EQ(summary(report, "draws per seed"), draws) << report;
}

// A file of its own for each test that hands the report a block.
class OddsReport : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvalet-block-XXXXXX")
            .string();
    const int fd = mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = pattern;
  }
  void TearDown() override { std::filesystem::remove(path_); }

  void write_block(const std::string &block) const {
    std::ofstream(path_, std::ios::binary) << block;
  }
  program_run report(const std::string &seeds) const {
    return run_program(odds_program, {"--block", path_, "--seeds", seeds});
  }

  std::string path_;
};

TEST_F(OddsReport, CountsWhatEachSeedPrints) {
  write_block(fixture_block);
  // A million seeds, a million more up to the last seed, and one alone.
  const std::uint64_t ranges[][2] = {
      {1000000, 1999999}, {4293967296, 4294967295}, {77, 77}};
  for (const auto &[first, last] : ranges) {
    const std::string seeds =
        std::to_string(first) + "-" + std::to_string(last);
    SCOPED_TRACE(seeds);
    const program_run run = report(seeds);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    expect_selection_counts(run.out, fixture_block, first, last);
  }
}

// Two ranges worked out seed by seed apart from the code; the twenty
// seeds of the first are few enough to check by hand. Seeds 2366 and 2372
// both need three draws, and the last seed alone needs two.
TEST_F(OddsReport, SummarisesFixtureRangesAsWorkedOut) {
  write_block(fixture_block);
  const std::pair<const char *, const char *> ranges[] = {
      {"2353-2372",
       "most likely: entry 5, 45.0000% (9 seeds)\n"
       "least likely: entry 1, 5.0000% (1 seed)\n"
       "ratio of most to least likely: 9.00\n"
       "draws per seed: mean 1.3500, largest 3 (seed 2366)\n"
       "entries that no seed prints: 1 (entries 3)\n"},
      {"4294967295-4294967295",
       "most likely: entry 5, 100.0000% (1 seed)\n"
       "least likely: entry 5, 100.0000% (1 seed)\n"
       "ratio of most to least likely: 1.00\n"
       "draws per seed: mean 2.0000, largest 2 (seed 4294967295)\n"
       "entries that no seed prints: 4 (entries 1, 2, 3, 4)\n"},
  };
  for (const auto &[seeds, tail] : ranges) {
    const program_run run = report(seeds);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(summary(run.out, "entries"), "5, empty slots: 1") << seeds;
    // 0 and 1, the three that scan from entry 2 into the empty slot, and
    // the five on the text of entry 5, which the end marker follows.
    EXPECT_EQ(summary(run.out, "draws that lead to a new draw"),
              "10 of the 86 values")
        << seeds;
    const std::size_t at = run.out.find("\nmost likely: ");
    EXPECT_EQ(at == std::string::npos ? run.out : run.out.substr(at + 1), tail)
        << seeds;
  }
}

// The rows for a program to read: the same entries, seeds and shares as
// the report's rows, and the bytes before each as the fixture lays them
// out (the first entry and the one after the empty slot have none).
TEST_F(OddsReport, WritesTheRowsTabSeparated) {
  write_block(fixture_block);
  const std::string seeds = "2353-2372";
  const program_run shown = report(seeds);
  const program_run table =
      run_program(odds_program, {"--block", path_, "--seeds", seeds, "--tsv"});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  ASSERT_EQ(table.exit_code, 0) << table.err;
  EXPECT_EQ(table.err, "");

  struct hand_row {
    std::uint64_t bytes;
    std::uint64_t bytes_before;
  };
  const hand_row hand[] = {{16, 0}, {2, 16}, {16, 0}, {39, 16}, {5, 39}};
  const std::vector<report_row> shown_rows = rows_of(shown.out);
  ASSERT_EQ(shown_rows.size(), std::size(hand)) << shown.out;

  std::istringstream lines(table.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "entry\tbytes\tbytes_before\tseeds\tshare");
  std::uint64_t seeds_counted = 0;
  for (std::size_t i = 0; i < std::size(hand); ++i) {
    ASSERT_TRUE(std::getline(lines, line)) << table.out;
    const report_row &shown_row = shown_rows[i];
    char want[128];
    std::snprintf(want, sizeof want,
                  "%zu\t%" PRIu64 "\t%" PRIu64 "\t%" PRIu64 "\t%.6f", i + 1,
                  hand[i].bytes, hand[i].bytes_before, shown_row.seeds,
                  static_cast<double>(shown_row.seeds) * 100.0 / 20.0);
    EXPECT_EQ(line, want) << "entry " << i + 1;
    EXPECT_EQ(shown_row.bytes, hand[i].bytes) << "entry " << i + 1;
    // The share rounded as the report shows it.
    const std::size_t share_at = line.rfind('\t') + 1;
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.4f%%",
                  std::strtod(line.c_str() + share_at, nullptr));
    EXPECT_EQ(rounded, shown_row.share) << "entry " << i + 1;
    seeds_counted += shown_row.seeds;
  }
  EXPECT_EQ(seeds_counted, 20U);
  // Nothing but the rows: no summary after them.
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST(OddsReportBuiltIn, CountsWhatEachSeedPrints) {
  const program_run run = run_program(odds_program, {"--seeds", "0-199999"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  expect_selection_counts(run.out, std::string(entry_block, entry_block_size),
                          0, 199999);
}

TEST_F(OddsReport, ShowsTheFirstLineCutToEightyColumns) {
  const std::string long_line = std::string(75, 'x') + "\n";
  write_block("\0"s + long_line + "  more\n\0Short.\n\0\0"s);
  const program_run run = report("0-999");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 80U) << line;
    if (line.find("xxx") != std::string::npos ||
        line.find("Short.") != std::string::npos) {
      rows.push_back(line);
    }
  }
  ASSERT_EQ(rows.size(), 2U) << run.out;
  EXPECT_EQ(rows[0].size(), 80U);
  EXPECT_EQ(rows[0].substr(rows[0].size() - 6), "xxx...");
  EXPECT_EQ(rows[1].substr(rows[1].size() - 7), " Short.");
}

TEST(OddsReportOptions, RejectsBadOptionsWithUsage) {
  const std::vector<std::string> bad[] = {
      {"--seeds", "5-3"}, {"--seeds", "0-4294967296"}, {"--seeds", "12"},
      {"--seeds", "-5"},  {"--seeds", "1-2x"},         {"--seeds"},
      {"--block"},        {"--colour", "3"},
  };
  for (const auto &args : bad) {
    const program_run run = run_program(odds_program, args);
    const std::string label =
        args.size() == 1 ? args[0] : args[0] + " " + args[1];
    EXPECT_EQ(run.exit_code, 2) << label;
    EXPECT_NE(run.err.find("usage: morvalet-odds"), std::string::npos)
        << label << ": " << run.err;
    EXPECT_EQ(run.out, "") << label;
  }
}

// The fixture's report fits in the stream's buffer, so only its last
// flush fails; the built-in block's is larger, and writes fail on the way.
TEST_F(OddsReport, FailsWhenItsOutputCannotBeWritten) {
  write_block(fixture_block);
  const std::pair<std::vector<std::string>, stdout_kind> runs[] = {
      {{"--block", path_, "--seeds", "0-9"}, stdout_kind::full_device},
      {{"--seeds", "0-9"}, stdout_kind::full_device},
      {{"--block", path_, "--seeds", "0-9"}, stdout_kind::closed},
      {{"--help"}, stdout_kind::full_device},
      {{"--help"}, stdout_kind::closed},
  };
  for (const auto &[args, kind] : runs) {
    const program_run run = run_program(odds_program, args, kind);
    const std::string label =
        args[0] + " to stdout kind " + std::to_string(static_cast<int>(kind));
    EXPECT_EQ(run.exit_code, 1) << label;
    EXPECT_NE(
        run.err.find("morvalet-odds: error: standard output cannot be written"),
        std::string::npos)
        << label << ": " << run.err;
  }
}

TEST_F(OddsReport, NamesTheFileAndWhatBreaksTheLayout) {
  const std::pair<std::string, std::string> faults[] = {
      {"\0ab\n\0"s, "does not end in two NULs"},
      {"\0ab\n\0\0\0"s, "ends in 3 NULs"},
      {"ab\n\0\0"s, "byte 0 is not NUL"},
      {"\0\0ab\n\0\0"s, "byte 1 is NUL"},
      {"\0\0\0"s, "only 3 bytes"},
  };
  for (const auto &[block, what] : faults) {
    write_block(block);
    const program_run run = report("0-9");
    EXPECT_EQ(run.exit_code, 1) << what;
    EXPECT_NE(run.err.find(path_ + ": error: " + what), std::string::npos)
        << what << ": " << run.err;
    EXPECT_EQ(run.out, "") << what;
  }
  std::filesystem::remove(path_);
  const program_run run = report("0-9");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find(path_ + ": error: cannot be read"), std::string::npos)
      << run.err;
}

}  // namespace
