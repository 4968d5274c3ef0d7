#pragma once
// Heap allocations in the benchmarks. The benchmark binary replaces operator new (and, outside the sanitizers,
// malloc and its relatives, through which Bullet and the C libraries allocate) with versions that count what the
// calling thread allocates; a frame benchmark reads the count around its timed loop and reports it per iteration
// as the "allocs" counter, so an allocation that creeps into the frame shows in every run of the benchmarks.
//
//     bench::AllocationCount allocations;   // just before the loop
//     for (auto _ : state) { ... }
//     allocations.Report(state);            // just after it, before any other counter is set

#include <cstdint>

namespace benchmark {
class State;
}

namespace bench {

// Allocations made on the calling thread since it started.
uint64_t AllocationsSoFar();

class AllocationCount {
public:
    AllocationCount() : start_(AllocationsSoFar()) {}
    // Sets state.counters["allocs"] to the allocations since construction per iteration.
    void Report(benchmark::State& state) const;

private:
    uint64_t start_;
};

}  // namespace bench
