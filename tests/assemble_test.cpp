/*
 * Checks how texts become the entry block, first through direct calls and then by running the
 * assembler as a program. The direct tests hand read_entries, describe and assemble_block small
 * strings and compare entries, fault positions and block bytes. The tests on the Assembler fixture
 * write files into a temporary folder, start the program on it, and judge it by exit code,
 * standard error and the source file it leaves. That folder is made before and removed after each
 * such test, so none sees another's output.
 */
#include "assemble.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using namespace std::string_literals;

TEST(ReadEntries, SplitsAtEmptyLinesAndKeepsLineEnds) {
  // The vector starts with an entry already in it, to show that read_entries appends to what
  // earlier files gave and does not start afresh.
  std::vector<std::string> entries{"earlier\n"};
  const auto fault =
      read_entries("a.txt",
                   "Why?\n  Because.\n\nA story\n  in two\nlines.\n"
                   "    Indented by four.\n",
                   entries);
  if (fault) {
    FAIL() << describe(*fault);
  }
  EXPECT_EQ(entries,
            (std::vector<std::string>{
                "earlier\n", "Why?\n  Because.\n",
                "A story\n  in two\nlines.\n    Indented by four.\n"}));
}

TEST(ReadEntries, AcceptsAnEmptyFileAndTheWidestAllowedLine) {
  std::vector<std::string> entries;
  EXPECT_FALSE(read_entries("empty.txt", "", entries).has_value());
  // The limit of 75 counts the characters before the line end, so this string of 76 bytes passes;
  // the table below has the same line with one more x, which fails at column 76.
  const std::string widest = std::string(75, 'x') + "\n";
  EXPECT_FALSE(read_entries("wide.txt", widest, entries).has_value());
  EXPECT_EQ(entries.size(), 1U);
}

struct fault_case {
  std::string contents;
  std::size_t line;
  // Counted from 1; 0 marks a fault that belongs to the line as a whole, such as a missing line
  // end.
  std::size_t column;
  std::string what;  // a part of the message
};

TEST(ReadEntries, NamesLineColumnAndFaultAndKeepsNothing) {
  const std::string ok = "Fine line.\n  Fine answer.\n\n";
  // The NUL case needs the s suffix, since a plain literal would be cut off at the NUL and lose
  // its line end. For trailing spaces the column is that of the first one: "Trailing" has 8
  // letters, so 9.
  const fault_case cases[] = {
      {ok + "A\ttab\n", 4, 2, "a tab (0x09)"},
      {ok + "A NUL\0\n"s, 4, 6, "a NUL byte (0x00)"},
      {ok + "Windows\r\n", 4, 8, "a carriage return (0x0D)"},
      {"Bell\x07\n", 1, 5, "a control byte (0x07)"},
      {"Delete\x7F\n", 1, 7, "a control byte (0x7F)"},
      {"Caf\xC3\xA9\n", 1, 4, "byte 0xC3, outside 7-bit ASCII"},
      {"Braces {}\n", 1, 8, "'{' (0x7B), beyond 'z'"},
      {"Tilde ~\n", 1, 7, "'~' (0x7E), beyond 'z'"},
      {"Ten %\n", 1, 5, "a '%' (0x25)"},
      {"Back\\slash\n", 1, 5, "a backslash (0x5C)"},
      {"Say \"hi\"\n", 1, 5, "a double quote (0x22)"},
      {std::string(76, 'x') + "\n", 1, 76, "76 characters, longer than 75"},
      {"Trailing  \n", 1, 9, "trailing spaces"},
      {"Only spaces\n   \n", 2, 1, "trailing spaces"},
      {"  Indented first line\n", 1, 1, "first line of an entry is indented"},
      {ok + " One space\n", 4, 1, "first line of an entry is indented"},
      {"Question\n One\n", 2, 1, "indented by 1 spaces"},
      {"Question\n   Three\n", 2, 1, "indented by 3 spaces"},
      {"Question\n      Six\n", 2, 1, "indented by 6 spaces"},
      {"No line end", 1, 0, "the last line has no line end"},
      {ok + "Last\n  no end", 5, 0, "the last line has no line end"},
      {"\nLate start\n", 1, 0, "an empty line at the start of the file"},
      {ok + "\nAfter two\n", 4, 0, "two empty lines in a row"},
      {ok, 3, 0, "an empty line at the end of the file"},
  };
  for (const auto &c : cases) {
    // A fault must leave the vector untouched, even in the cases where a good entry comes before
    // the bad line: that entry may not be added either.
    std::vector<std::string> entries{"kept\n"};
    const auto fault = read_entries("texts/x.txt", c.contents, entries);
    // An empty optional must not be dereferenced, so the case is recorded as failed and the loop
    // goes on to the next.
    if (!fault) {
      ADD_FAILURE() << "no fault found: " << c.what;
      continue;
    }
    EXPECT_EQ(fault->file, "texts/x.txt");
    EXPECT_EQ(fault->line, c.line) << c.what;
    EXPECT_EQ(fault->column, c.column) << c.what;
    EXPECT_NE(fault->what.find(c.what), std::string::npos)
        << c.what << " / " << fault->what;
    EXPECT_EQ(entries, std::vector<std::string>{"kept\n"}) << c.what;
  }
}

TEST(Describe, WritesWhereAsCompilersDo) {
  EXPECT_EQ(describe({"t/a.txt", 3, 7, "a tab (0x09)"}),
            "t/a.txt:3:7: error: a tab (0x09)");
  // Column 0 is left out of the message, along with its colon.
  EXPECT_EQ(describe({"t/a.txt", 9, 0, "the last line has no line end"}),
            "t/a.txt:9: error: the last line has no line end");
}

TEST(AssembleBlock, LaysOutTerminatorsAndEndMarker) {
  // Nine bytes: the leading NUL, "ab\n" at offset 1 with its NUL, "c\n" at offset 5 with its NUL,
  // and the end marker. The s suffix keeps the NULs in the expected string.
  EXPECT_EQ(assemble_block({"ab\n", "c\n"}), "\0ab\n\0c\n\0\0"s);
}

// A folder of its own for each test that runs the assembler.
class Assembler : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvalet-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; dir_ is set
    // only once the folder exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::create_directory(dir_ / "texts");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void write(const std::string &name, const std::string &contents) const {
    // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the
    // statement, so the file is complete before the assembler starts.
    std::ofstream(dir_ / "texts" / name, std::ios::binary) << contents;
  }
  program_run assemble() const {
    return run_program(MORVALET_ASSEMBLER,
                       {(dir_ / "texts").string(), output().string()});
  }
  // Beside the texts folder and not in it, so the output is never among the files offered as
  // texts.
  std::filesystem::path output() const { return dir_ / "entry_block.cpp"; }
  std::string read_output() const {
    std::ifstream in(output(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
};

TEST_F(Assembler, WritesTheSameSourceForTheSameTexts) {
  // Written in the opposite order to their names, while the expected source has a.txt first. The
  // tab in notes.md would be a fault if that file were read.
  write("b.txt", "Second file\n  first entry.\n");
  write("a.txt", "First file.\n\n1984 was a year.\n");
  write("notes.md", "ignored\ttab\n");
  const program_run first = assemble();
  EXPECT_EQ(first.exit_code, 0) << first.err;
  // The entry that starts with a digit matters here: in one literal, "\0" followed by 1984 would
  // be read as the octal escape \01 and then 984. Three octal digits in a literal of their own
  // rule that out.
  const std::string source = read_output();
  EXPECT_NE(source.find("    \"First file.\\n\"\n"
                        "    \"\\000\"\n"
                        "    \"1984 was a year.\\n\"\n"
                        "    \"\\000\"\n"
                        "    \"Second file\\n\"\n"),
            std::string::npos)
      << source;
  EXPECT_EQ(assemble().exit_code, 0);
  EXPECT_EQ(read_output(), source);
}

// Left beside the texts by editors, each with a byte that would stop the
// build if it were read: a lock file that links to nowhere, an autosave, a
// backup, a swap file; a folder and a link to nowhere with a text's name.
TEST_F(Assembler, LeavesAnEditorsFilesAlone) {
  write("a.txt", "First entry.\n");
  ASSERT_EQ(assemble().exit_code, 0);
  // What a.txt alone gives; the run with the other files present must produce exactly this.
  const std::string source = read_output();

  const std::filesystem::path texts = dir_ / "texts";
  std::filesystem::create_symlink("someone@host.1234:1700000000",
                                  texts / ".#a.txt");
  std::filesystem::create_symlink("gone.txt", texts / "b.txt");
  std::filesystem::create_directory(texts / "c.txt");
  write("#a.txt#", "Auto\tsaved.\n");
  // This name and .e.txt below do end in .txt, so only their first character tells them from
  // texts.
  write("#b.txt", "Auto\tsaved.\n");
  write("a.txt~", "Back\tup.\n");
  write("d.txt~", "Back\tup.\n");
  write(".a.txt.swp", "\x01\x02");
  write(".e.txt", "Hidden\ttab.\n");
  const program_run run = assemble();
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(read_output(), source);
}

// A link to a text elsewhere is read as the text itself.
TEST_F(Assembler, ReadsALinkToAText) {
  write("a.txt", "First entry.\n");
  std::filesystem::create_directory(dir_ / "elsewhere");
  // The target has no .txt ending and lies outside the texts folder, so it can be reached only
  // through the link, whose own name marks it as a text.
  std::ofstream(dir_ / "elsewhere" / "kept", std::ios::binary)
      << "Linked entry.\n";
  std::filesystem::create_symlink(dir_ / "elsewhere" / "kept",
                                  dir_ / "texts" / "b.txt");
  const program_run run = assemble();
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(read_output().find("    \"First entry.\\n\"\n"
                               "    \"\\000\"\n"
                               "    \"Linked entry.\\n\"\n"),
            std::string::npos)
      << read_output();
}

TEST_F(Assembler, StopsOnATabNamingFileAndLineAndWritesNothing) {
  write("a.txt", "Good.\n\nA\ttab.\n");
  const program_run run = assemble();
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.err.find((dir_ / "texts" / "a.txt").string() +
                         ":3:2: error: a tab (0x09)"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(output()));
}

TEST_F(Assembler, LeavesAnEarlierOutputAsItWas) {
  write("a.txt", "Good.\n");
  ASSERT_EQ(assemble().exit_code, 0);
  const std::string earlier = read_output();
  write("a.txt", "Good.\n\n\nBad.\n");
  const program_run run = assemble();
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.err.find("a.txt:3: error: two empty lines"), std::string::npos)
      << run.err;
  EXPECT_EQ(read_output(), earlier);
}

TEST_F(Assembler, WantsExactlyAFolderAndAnOutput) {
  // A good text is in place, so the number of arguments is the only thing that can make these runs
  // fail.
  write("a.txt", "Good.\n");
  const std::string texts = (dir_ / "texts").string();
  const std::vector<std::string> command_lines[] = {
      {}, {texts}, {texts, output().string(), "extra"}};
  for (const auto &args : command_lines) {
    const program_run run = run_program(MORVALET_ASSEMBLER, args);
    EXPECT_EQ(run.exit_code, 1) << args.size() << " arguments";
    EXPECT_NE(run.err.find("usage: morvalet-assemble"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(output())) << args.size();
  }
}

TEST_F(Assembler, StopsWhenThereIsNoEntry) {
  // read_entries accepts an empty file by itself; the refusal is for a collection without entries.
  // select_entry draws until it lands on an entry, so on such a block it would never return.
  write("empty.txt", "");
  const program_run run = assemble();
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.err.find("no entries"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(output()));
}

}  // namespace
