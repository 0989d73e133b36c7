// The assembler's work on the shipped texts, once the files are read:
// checking them, assembling the block and writing its source.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assemble.h"

namespace {

void assemble_shipped_texts(benchmark::State &state) {
  std::vector<text_file> texts;
  if (read_texts_folder(MORVALET_TEXTS_DIR, texts)) {
    state.SkipWithError("the shipped texts cannot be read");
    return;
  }
  for (auto _ : state) {
    std::vector<std::string> entries;
    if (read_entries(texts, entries)) {
      state.SkipWithError("the shipped texts have a fault");
      return;
    }
    benchmark::DoNotOptimize(block_source(assemble_block(entries)));
  }
}
BENCHMARK(assemble_shipped_texts);

}  // namespace
