// Reading and checking the texts, and assembling the entry block from them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What is wrong with a texts file, and where; column 0 means the whole
// line.
struct text_fault {
  std::string file;
  std::size_t line = 0;
  std::size_t column = 0;
  std::string what;
};

// "FILE:LINE:COLUMN: error: WHAT", as compilers write it.
std::string describe(const text_fault &fault);

// One texts file as read: its path and its bytes.
struct text_file {
  std::string path;
  std::string contents;
};

// Reads every .txt file of dir that is a regular file or a link to one, in
// the order of their names, into files; names that start with '.' or '#'
// or end in '~' are an editor's and left alone. On a fault it returns "PATH:
// error: WHAT" and files holds what was read before it.
std::optional<std::string> read_texts_folder(const std::filesystem::path &dir,
                                             std::vector<text_file> &files);

// Checks one texts file and appends its entries, each with its final
// "\n", to entries. On a fault nothing is appended.
std::optional<text_fault> read_entries(std::string_view file_name,
                                       std::string_view contents,
                                       std::vector<std::string> &entries);

// The same for every file as read, in order, up to the first fault.
std::optional<text_fault> read_entries(const std::vector<text_file> &texts,
                                       std::vector<std::string> &entries);

// The raw block: a NUL, each entry followed by its terminator, and the
// end marker.
std::string assemble_block(const std::vector<std::string> &entries);

// The C++ source that defines entry_block and entry_block_size for a
// raw block.
std::string block_source(std::string_view block);
