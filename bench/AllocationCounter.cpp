#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BENCH_COUNT_MALLOC 0  // the sanitizers own malloc: operator new only
#else
#define BENCH_COUNT_MALLOC 1
#endif

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Per thread, so a benchmark counts its own frame and not the preferences' writer thread; a plain increment of a
// thread-local costs next to nothing beside the allocation it counts.
thread_local uint64_t tAllocations = 0;

void* Raw(size_t size) {
#if BENCH_COUNT_MALLOC
    return __libc_malloc(size ? size : 1);
#else
    return std::malloc(size ? size : 1);
#endif
}

void* RawAligned(size_t alignment, size_t size) {
#if BENCH_COUNT_MALLOC
    return __libc_memalign(alignment, size ? size : 1);
#else
    void* p = nullptr;
    return posix_memalign(&p, alignment, size ? size : 1) == 0 ? p : nullptr;
#endif
}

void RawFree(void* p) {
#if BENCH_COUNT_MALLOC
    __libc_free(p);
#else
    std::free(p);
#endif
}

void* New(size_t size) {
    ++tAllocations;
    void* p = Raw(size);
    if (!p) std::abort();  // out of memory in a benchmark: nothing to recover
    return p;
}

void* NewAligned(size_t size, std::align_val_t alignment) {
    ++tAllocations;
    void* p = RawAligned(static_cast<size_t>(alignment), size);
    if (!p) std::abort();  // out of memory in a benchmark: nothing to recover
    return p;
}

}  // namespace

namespace bench {

uint64_t AllocationsSoFar() { return tAllocations; }

void AllocationCount::Report(benchmark::State& state) const {
    const uint64_t made = AllocationsSoFar() - start_;  // read before the counter map allocates its entry
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

}  // namespace bench

void* operator new(size_t size) { return New(size); }
void* operator new[](size_t size) { return New(size); }
void* operator new(size_t size, std::align_val_t a) { return NewAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return NewAligned(size, a); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++tAllocations;
    return Raw(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    ++tAllocations;
    return Raw(size);
}
void operator delete(void* p) noexcept { RawFree(p); }
void operator delete[](void* p) noexcept { RawFree(p); }
void operator delete(void* p, size_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t) noexcept { RawFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { RawFree(p); }

#if BENCH_COUNT_MALLOC
extern "C" {
void* malloc(size_t size) {
    ++tAllocations;
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    ++tAllocations;
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    ++tAllocations;
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
    ++tAllocations;
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    ++tAllocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    ++tAllocations;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
