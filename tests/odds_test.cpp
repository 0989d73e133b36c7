// The odds report, checked seed by seed against the selection that the
// program itself runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "run_program.h"
#include "selection.h"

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
};

// The rows of a report, which open with the entry's number, its bytes
// and its seeds.
std::vector<report_row> rows_of(const std::string &report) {
  std::vector<report_row> rows;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::uint64_t number = 0;
    report_row row{};
    if (fields >> number >> row.bytes >> row.seeds &&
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

// How many seeds of the range print each entry, by select_entry.
std::vector<std::uint64_t> counts_by_selection(const std::string &block,
                                               std::uint64_t first,
                                               std::uint64_t last) {
  const std::vector<std::size_t> offsets = entry_offsets(block);
  std::vector<std::size_t> entry_at(block.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    entry_at[offsets[i]] = i;
  }
  std::vector<std::uint64_t> counts(offsets.size());
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    seed_rng(static_cast<std::uint32_t>(seed));
    ++counts[entry_at[select_entry(block.data(), block.size())]];
  }
  return counts;
}

// Whether select_entry, from this seed, makes exactly this many draws:
// the generator output after it must be the one after that many draws.
bool needs_draws(const std::string &block, std::uint32_t seed, unsigned draws) {
  seed_rng(seed);
  select_entry(block.data(), block.size());
  std::uint32_t state = seed;
  for (unsigned i = 0; i < 2 * draws; ++i) {
    rng_step(state);
  }
  return rng_next() == rng_step(state);
}

// Checks a report of the seeds first to last against select_entry.
void expect_selection_counts(const std::string &report,
                             const std::string &block, std::uint64_t first,
                             std::uint64_t last) {
  const std::vector<std::uint64_t> want =
      counts_by_selection(block, first, last);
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

  // "mean M, largest K (seed S)": S lies in the range and needs K draws.
  std::istringstream draws(summary(report, "draws per seed"));
  std::string word;
  unsigned largest = 0;
  std::uint64_t seed = 0;
  draws >> word >> word >> word >> largest >> word;
  ASSERT_EQ(word, "(seed") << report;
  draws >> seed;
  EXPECT_GE(seed, first);
  EXPECT_LE(seed, last);
  EXPECT_TRUE(needs_draws(block, static_cast<std::uint32_t>(seed), largest))
      << report;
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

TEST_F(OddsReport, CountsWhatSelectEntryPicksSeedBySeed) {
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

TEST(OddsReportBuiltIn, CountsWhatSelectEntryPicks) {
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
