/*
 * Times a registry filled by sorted inserts of scrambled keys and then searched for each key, and
 * a list grown one integer at a time.
 */
#include <benchmark/benchmark.h>

#include "util/dipol_list.h"
#include "util/integer_list.h"

namespace {

// The node registry's cost: sorted inserts then lookups by ix.
void registryInsertAndFind(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        quib::TDipolList registry(100);
        // With 7919 prime and coprime to both sizes, (i * 7919) % n hits each key from 0 to n - 1
        // exactly once; for n = 1000, i = 1 gives 919.
        for (int i = 0; i < n; ++i) registry.insertSorted((i * 7919) % n, i);
        intptr_t sum = 0;
        for (int i = 0; i < n; ++i) sum += registry.findY(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(registryInsertAndFind)->Arg(1000)->Arg(20000);

void childListAppend(benchmark::State& state) {
    for (auto _ : state) {
        quib::TIntegerList list(5);
        for (int i = 0; i < state.range(0); ++i) list.add(i);
        benchmark::DoNotOptimize(list.rawBytes());
    }
}
BENCHMARK(childListAppend)->Arg(10000);

}  // namespace
