// The assembler on one texts file of arbitrary bytes. A fault must name
// the file and a line of it and leave the entries as they were. Accepted
// entries must keep every rule of the texts, give back the file exactly
// when joined, and assemble into a block, and a source for it, of the
// entry block's layout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assemble.h"
#include "finding.h"
#include "pieces.h"

namespace {

constexpr std::string_view file_name = "fuzz.txt";

// The order of the checks matters: since check aborts on failure, the line number is known to be
// in range before lines[fault.line - 1] is read. The pieces come without their line ends, so a
// column can be at most the line's own length. Column 0 passes too; it goes with faults of a line
// as a whole. A fault on an empty input would fail here, as there is no line to name.
void check_fault(const text_fault &fault, std::string_view contents) {
  check(fault.file == file_name, "the fault names the file");
  const auto lines = pieces_ended_by(contents, '\n');
  check(fault.line >= 1 && fault.line <= lines.size(),
        "the fault names a line of the file");
  check(fault.column <= lines[fault.line - 1].size(),
        "the fault's column lies on its line");
  check(!fault.what.empty(), "the fault says what is wrong");
  // The prefix stops at the colon after the line number because what follows varies: a column when
  // there is one, otherwise the word "error".
  const std::string where =
      std::string(file_name) + ":" + std::to_string(fault.line) + ":";
  check(describe(fault).starts_with(where), "the message starts with where");
}

// The range from space to 'z' leaves out control bytes, 0x7F and the braces. Bytes from 0x80 up
// fail it as well, below the range where char is signed and above it where char is unsigned.
bool is_text_byte(char c) {
  return c >= ' ' && c <= 'z' && c != '%' && c != '\\' && c != '"';
}

void check_entry(std::string_view entry) {
  check(!entry.empty() && entry.back() == '\n', "an entry ends in a line end");
  const auto lines = pieces_ended_by(entry, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // This comes before the indent is measured: a line that is not empty and does not end in a
    // space holds some other character, so find_first_not_of below cannot return npos.
    check(!line.empty() && line.back() != ' ',
          "no empty line and no trailing space");
    check(line.size() <= 75, "no line longer than 75");
    for (const char c : line) {
      check(is_text_byte(c), "only plain text bytes");
    }
    const std::size_t indent = line.find_first_not_of(' ');
    check(indent == 0 || (i > 0 && (indent == 2 || indent == 4)),
          "an indent of 0, or of 2 or 4 after the first line");
  }
}

// Walks the block with p at the start of the entry expected next. For "ab\n" and "c\n" the block
// has 9 bytes and p goes from 1 to 5 to 8, which is N - 1. With no entries the block is just two
// NULs and p stays at 1. The size is tested first, so that n - 2 cannot wrap.
void check_block(const std::string &block,
                 const std::vector<std::string> &entries) {
  const std::size_t n = block.size();
  check(n >= 2 && block[0] == '\0' && block[n - 2] == '\0' &&
            block[n - 1] == '\0',
        "NULs at 0, N - 2 and N - 1");
  std::size_t p = 1;
  for (const auto &entry : entries) {
    // The length of size() + 1 takes in the NUL that c_str() guarantees, so text and terminator
    // are compared together. A block that is cut short compares unequal.
    check(block.compare(p, entry.size() + 1, entry.c_str(), entry.size() + 1) ==
              0,
          "each entry in order, with its terminator");
    p += entry.size() + 1;
  }
  check(p == n - 1, "the end marker right after the last terminator");
}

// Reads the literal back out of the source; the texts hold no backslash,
// so "\n" and "\000" are its only escapes.
void check_source(const std::string &source, const std::string &block) {
  std::string_view rest = source;
  const std::string_view opening = "extern const char entry_block[] =\n";
  const std::size_t start = rest.find(opening);
  check(start != std::string_view::npos, "the source defines entry_block");
  rest.remove_prefix(start + opening.size());
  std::string decoded;
  // Each turn removes one line from rest, so the loop ends at the closing semicolon line or fails
  // once no line end is left.
  for (;;) {
    const std::size_t end = rest.find('\n');
    check(end != std::string_view::npos, "the source's lines end");
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (line == "    ;") {
      break;
    }
    // The least size is four spaces and two quotes. Without it a line with a single quote would
    // pass both other tests, and line.size() - 6 would wrap.
    check(
        line.starts_with("    \"") && line.ends_with("\"") && line.size() >= 6,
        "one quoted piece a line");
    std::string_view piece = line.substr(5, line.size() - 6);
    // Tested on the raw piece, before decoding, so a pair written as "?\?" passes and still
    // decodes to two question marks.
    check(piece.find("??") == std::string_view::npos,
          "no two question marks together, which would make a trigraph");
    while (!piece.empty()) {
      if (piece.starts_with("\\n")) {
        decoded.push_back('\n');
        piece.remove_prefix(2);
      } else if (piece.starts_with("\\000")) {
        decoded.push_back('\0');
        piece.remove_prefix(4);
      } else if (piece.starts_with("\\?")) {
        decoded.push_back('?');
        piece.remove_prefix(2);
      } else {
        check(piece[0] != '\\' && piece[0] != '"' && piece[0] != '\n',
              "no other escape and no quote in a piece");
        decoded.push_back(piece[0]);
        piece.remove_prefix(1);
      }
    }
  }
  decoded.push_back('\0');  // the literal's own
  check(decoded == block, "the literal is the block");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char *>(data), size);
  // Stands for what a file read before this one left in the vector, so that a fault which cleared
  // or changed earlier entries would show.
  const std::string earlier = "An earlier file's entry.\n";
  std::vector<std::string> entries{earlier};
  if (const auto fault = read_entries(file_name, contents, entries)) {
    check(entries.size() == 1 && entries[0] == earlier,
          "a fault appends nothing");
    check_fault(*fault, contents);
    return 0;
  }
  entries.erase(entries.begin());
  std::string joined;
  for (const auto &entry : entries) {
    check_entry(entry);
    // Each entry already ends in its own line end, so one more makes the empty line between two.
    // check_entry has ruled out empty entries, so joined is empty only before the first. An empty
    // file gives no entries and an empty joined, which match.
    if (!joined.empty()) {
      joined += '\n';
    }
    joined += entry;
  }
  check(joined == contents, "the entries joined by empty lines are the file");

  const std::string block = assemble_block(entries);
  check_block(block, entries);
  check_source(block_source(block), block);
  return 0;
}
