// The assembler's work on the shipped texts, once the files are read:
// checking them, assembling the block and writing its source.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "assemble.h"

namespace {

// Each .txt file of the texts folder with its contents, in name order.
std::vector<std::pair<std::string, std::string>> shipped_texts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto &item :
       std::filesystem::directory_iterator(MORVALET_TEXTS_DIR)) {
    if (item.path().extension() == ".txt") {
      std::ifstream in(item.path(), std::ios::binary);
      texts.emplace_back(item.path().string(),
                         std::string{std::istreambuf_iterator<char>(in), {}});
    }
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

void assemble_shipped_texts(benchmark::State &state) {
  const auto texts = shipped_texts();
  for (auto _ : state) {
    std::vector<std::string> entries;
    for (const auto &[name, contents] : texts) {
      if (read_entries(name, contents, entries)) {
        state.SkipWithError("the shipped texts have a fault");
        return;
      }
    }
    benchmark::DoNotOptimize(block_source(assemble_block(entries)));
  }
}
BENCHMARK(assemble_shipped_texts);

}  // namespace
