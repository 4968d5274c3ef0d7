#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include "allocation/HeapReplacement.h"

namespace {

// Per thread, so a benchmark counts its own frame and not the preferences' writer thread; a plain increment of a
// thread-local costs next to nothing beside the allocation it counts.
thread_local uint64_t tAllocations = 0;

}  // namespace

namespace bench {

uint64_t AllocationsSoFar() { return tAllocations; }

void AllocationCount::Report(benchmark::State& state) const {
    const uint64_t made = AllocationsSoFar() - start_;  // read before the counter map allocates its entry
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

}  // namespace bench

void heap_replacement::OnAllocation() { ++tAllocations; }
