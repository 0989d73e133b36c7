// morvalet-assemble DIR OUTPUT: checks every .txt file of DIR, in the
// order of their names, and writes the entry block's source to OUTPUT.
// On any fault it names the file and line and leaves OUTPUT as it was.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

std::optional<std::string> read_file(const fs::path &path) {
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

  // Error codes rather than exceptions, so that a folder that cannot be
  // read gets a message like any other fault.
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator item(texts_dir, error);
       !error && item != fs::directory_iterator(); item.increment(error)) {
    if (item->path().extension() == ".txt" && !item->is_directory(error)) {
      files.push_back(item->path());
    }
  }
  if (error) {
    return fail(texts_dir.string() + ": error: " + error.message());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path &a, const fs::path &b) {
              return a.filename().string() < b.filename().string();
            });

  std::vector<std::string> entries;
  for (const auto &file : files) {
    const auto contents = read_file(file);
    if (!contents) {
      return fail(file.string() + ": error: cannot be read");
    }
    if (const auto fault = read_entries(file.string(), *contents, entries)) {
      return fail(describe(*fault));
    }
  }
  if (entries.empty()) {
    return fail(texts_dir.string() + ": error: no entries in any .txt file");
  }
  if (!write_file(output, block_source(assemble_block(entries)))) {
    return fail(output.string() + ": error: cannot be written");
  }
  return 0;
}
