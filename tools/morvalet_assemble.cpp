// morvalet-assemble DIR OUTPUT: checks every .txt file of DIR, in the
// order of their names, and writes the entry block's source to OUTPUT.
// On any fault it names the file and line and leaves OUTPUT as it was.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "assemble.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string &message) {
  std::fprintf(stderr, "morvalet-assemble: %s\n", message.c_str());
  return 1;
}

// Writes beside the target and renames, so a failed write never leaves a
// half-written source behind.
bool write_file(const fs::path &path, const std::string &contents) {
  fs::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    return fail("usage: morvalet-assemble TEXTS-DIR OUTPUT");
  }
  const fs::path texts_dir = argv[1];
  const fs::path output = argv[2];

  std::vector<text_file> texts;
  if (const auto fault = read_texts_folder(texts_dir, texts)) {
    return fail(*fault);
  }
  std::vector<std::string> entries;
  if (const auto fault = read_entries(texts, entries)) {
    return fail(describe(*fault));
  }
  if (entries.empty()) {
    return fail(texts_dir.string() + ": error: no entries in any .txt file");
  }
  if (!write_file(output, block_source(assemble_block(entries)))) {
    return fail(output.string() + ": error: cannot be written");
  }
  return 0;
}
