// The choice of one entry of the shipped block, as a run makes it.
#include <benchmark/benchmark.h>

#include "selection.h"

namespace {

// One call per iteration; the generator goes on from one fixed seed, so
// every run of the benchmark makes the same draws. The library takes the
// function with a non-const State, whatever cppcheck thinks of it.
// cppcheck-suppress constParameterCallback
void select_entry_from_fixed_seed(benchmark::State &state) {
  seed_rng(1'700'000'000U);
  for (auto _ : state) {
    benchmark::DoNotOptimize(select_entry());
  }
}
BENCHMARK(select_entry_from_fixed_seed);

}  // namespace
