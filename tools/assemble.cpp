/*
 * Turns a folder of text files into the C++ source of one NUL-separated block, in steps that a
 * caller chains: read the files, check them and split them into entries, join the entries, write
 * the result as a string literal. The steps share no state; what one yields is handed to the next.
 * Reading and checking stop at the first fault and return it, and an empty optional means success.
 * Joining and writing check nothing themselves and rely on what the line checks have refused: a
 * backslash or a double quote in an entry would break the literal.
 */
#include "assemble.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Counted without the line end. The message in check_line spells the number out, so the two must
// change together.
constexpr std::size_t longest_line = 75;

// Expects a byte that is_allowed refuses. The last return depends on that: once the named, control
// and non-ASCII bytes are gone, only those from 0x7B to 0x7E remain, so '{' gives "'{' (0x7B),
// beyond 'z'".
std::string byte_name(unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  switch (byte) {
    case 0x00:
      return std::string("a NUL byte (") + hex + ")";
    case '\t':
      return std::string("a tab (") + hex + ")";
    case '\r':
      return std::string("a carriage return (") + hex + ")";
    case '%':
      return std::string("a '%' (") + hex + ")";
    case '\\':
      return std::string("a backslash (") + hex + ")";
    case '"':
      return std::string("a double quote (") + hex +
             "); quotations open with ` and close with '";
    default:
      break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    return std::string("a control byte (") + hex + ")";
  }
  if (byte >= 0x80) {
    return std::string("byte ") + hex + ", outside 7-bit ASCII";
  }
  return std::string("'") + static_cast<char>(byte) + "' (" + hex +
         "), beyond 'z'";
}

constexpr bool is_allowed(unsigned char byte) {
  return byte >= ' ' && byte <= 'z' && byte != '%' && byte != '\\' &&
         byte != '"';
}

// A fault found in one line alone: its caller fills in the file and line.
text_fault at_column(std::size_t column, std::string what) {
  return {.file = {}, .line = 0, .column = column, .what = std::move(what)};
}

// The fault of one line of text (its "\n" not included), if any.
std::optional<text_fault> check_line(std::string_view line, bool opens_entry) {
  // Bytes come before length and spacing, so a line ending in a carriage return is reported as
  // that, and the length below counts characters as well as bytes.
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (!is_allowed(byte)) {
      return at_column(i + 1, byte_name(byte));
    }
  }
  if (line.size() > longest_line) {
    return at_column(longest_line + 1, "a line of " +
                                           std::to_string(line.size()) +
                                           " characters, longer than 75");
  }
  // back() needs a line that is not empty; read_entries handles empty lines before it calls this.
  if (line.back() == ' ') {
    // last_text counts from 0 and columns from 1, so adding 2 gives the first trailing space: "ab"
    // and two spaces has last_text 1 and column 3.
    const std::size_t last_text = line.find_last_not_of(' ');
    return at_column(last_text == std::string_view::npos ? 1 : last_text + 2,
                     "trailing spaces");
  }
  // Always finds a character, since a line of spaces alone has returned above.
  const std::size_t indent = line.find_first_not_of(' ');
  if (opens_entry && indent != 0) {
    return at_column(1, "the first line of an entry is indented");
  }
  if (indent != 0 && indent != 2 && indent != 4) {
    return at_column(1, "a line indented by " + std::to_string(indent) +
                            " spaces; only 0, 2 or 4 are allowed");
  }
  return std::nullopt;
}

std::optional<std::string> read_file(const fs::path &path) {
  // Binary mode keeps carriage returns on every platform, so that check_line sees them.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string contents{std::istreambuf_iterator<char>(in),
                       std::istreambuf_iterator<char>()};
  if (in.bad()) {
    return std::nullopt;
  }
  return contents;
}

// A text of the collection: a .txt file, or a link to one, that no editor
// left behind. Editors keep lock files (.#name, often a link to nowhere),
// autosaves (#name#) and swap files (.name.swp) beside the file they edit;
// a backup (name.txt~) has another extension already.
bool is_text_file(const fs::directory_entry &item) {
  const std::string name = item.path().filename().string();
  if (name.starts_with('.') || name.starts_with('#') ||
      item.path().extension() != ".txt") {
    return false;
  }
  // With an error code, a link to nowhere yields false instead of an exception.
  std::error_code ignored;
  return item.is_regular_file(ignored);
}

}  // namespace

std::optional<std::string> read_texts_folder(const fs::path &dir,
                                             std::vector<text_file> &files) {
  // Error codes rather than exceptions, so that a folder that cannot be
  // read gets a message like any other fault.
  std::error_code error;
  std::vector<fs::path> paths;
  for (fs::directory_iterator item(dir, error);
       !error && item != fs::directory_iterator(); item.increment(error)) {
    if (is_text_file(*item)) {
      paths.push_back(item->path());
    }
  }
  // A failed open or increment also ends the loop, so only this test tells it from a complete
  // listing.
  if (error) {
    return dir.string() + ": error: " + error.message();
  }
  // Directory order is unspecified; sorting makes the block the same on every run. Names compare
  // byte by byte, so "10.txt" comes before "9.txt".
  std::ranges::sort(paths, [](const fs::path &a, const fs::path &b) {
    return a.filename().string() < b.filename().string();
  });
  for (const auto &path : paths) {
    auto contents = read_file(path);
    if (!contents) {
      return path.string() + ": error: cannot be read";
    }
    files.push_back({path.string(), std::move(*contents)});
  }
  return std::nullopt;
}

std::string describe(const text_fault &fault) {
  std::string where = fault.file + ":" + std::to_string(fault.line) + ":";
  if (fault.column != 0) {
    where += std::to_string(fault.column) + ":";
  }
  return where + " error: " + fault.what;
}

std::optional<text_fault> read_entries(std::string_view file_name,
                                       std::string_view contents,
                                       std::vector<std::string> &entries) {
  // Entries gather here and reach the caller's vector only after the whole file has passed.
  std::vector<std::string> found;
  std::string entry;
  std::size_t line_number = 0;
  auto fault_at = [&](std::size_t column, std::string what) {
    return text_fault{.file = std::string(file_name),
                      .line = line_number,
                      .column = column,
                      .what = std::move(what)};
  };
  std::size_t start = 0;
  while (start < contents.size()) {
    ++line_number;
    const std::size_t end = contents.find('\n', start);
    const std::string_view line = contents.substr(
        start,
        end == std::string_view::npos ? std::string_view::npos : end - start);
    // An empty line closes the entry before it: "a\nb\n\nc\n" gives "a\nb\n" and "c\n". With no
    // entry open, there is nothing to close.
    if (line.empty()) {
      if (entry.empty()) {
        return fault_at(0, line_number == 1
                               ? "an empty line at the start of the file"
                               : "two empty lines in a row (an empty entry)");
      }
      found.push_back(std::move(entry));
      // A moved-from string has unspecified contents, and the tests of entry.empty() need it
      // empty.
      entry.clear();
    } else {
      if (auto fault = check_line(line, entry.empty())) {
        fault->file = file_name;
        fault->line = line_number;
        return fault;
      }
      entry.append(line);
      entry.push_back('\n');
    }
    // Must return here, as adding 1 to npos would wrap start to 0 and read the file again.
    if (end == std::string_view::npos) {
      return fault_at(0, "the last line has no line end");
    }
    start = end + 1;
  }
  // Only a final empty line leaves entry empty after something was found. A file of no bytes has
  // neither and passes without entries.
  if (entry.empty() && !found.empty()) {
    return fault_at(0, "an empty line at the end of the file");
  }
  if (!entry.empty()) {
    found.push_back(std::move(entry));
  }
  for (auto &text : found) {
    entries.push_back(std::move(text));
  }
  return std::nullopt;
}

// Each file is split on its own, so no entry spans two files. After a fault, the entries of the
// files before it stay in the vector.
std::optional<text_fault> read_entries(const std::vector<text_file> &texts,
                                       std::vector<std::string> &entries) {
  for (const auto &[path, contents] : texts) {
    if (auto fault = read_entries(path, contents, entries)) {
      return fault;
    }
  }
  return std::nullopt;
}

// The entries "a\n" and "b\n" give 8 bytes: NUL, a, newline, NUL, b, newline, NUL, NUL.
std::string assemble_block(const std::vector<std::string> &entries) {
  std::string block(1, '\0');
  for (const auto &entry : entries) {
    block += entry;
    block.push_back('\0');
  }
  block.push_back('\0');
  return block;
}

std::string block_source(std::string_view block) {
  std::string source =
      "// Generated from the texts by morvalet-assemble: edit those, not "
      "this.\n"
      "#include \"entry_block.h\"\n"
      "\n"
      "// The literal's own closing NUL is the block's end marker.\n"
      "extern const char entry_block[] =\n";
  // The last NUL is left out because the compiler adds one to the literal; sizeof counts it, so
  // entry_block_size equals the size of the raw block.
  const std::string_view body = block.substr(0, block.size() - 1);
  std::size_t start = 0;
  while (start < body.size()) {
    // The length 2 is needed, as a view made from the bare literal would stop before its NUL.
    std::size_t end = body.find_first_of(std::string_view("\n\0", 2), start);
    if (end == std::string_view::npos) {
      end = body.size() - 1;
    }
    source += "    \"";
    for (std::size_t i = start; i < end; ++i) {
      // A question mark after another is escaped, so that no two stand
      // together to make a trigraph, which compilers warn about.
      if (body[i] == '?' && i > start && body[i - 1] == '?') {
        source += '\\';
      }
      source += body[i];
    }
    // Three octal digits, so a digit after the NUL is never taken in.
    source += body[end] == '\n' ? "\\n\"\n" : "\\000\"\n";
    start = end + 1;
  }
  source +=
      "    ;\n"
      "extern const std::size_t entry_block_size = sizeof entry_block;\n";
  return source;
}
