/*
 * Replaces the global operator new and delete and, where HOOK_MALLOC is 1, the malloc family, with
 * versions that pass each request on to the C library. Start clears the totals and turns counting
 * on for its thread; the allocating functions call Count, which raises the total and files the
 * call stack; Stop turns counting off. Where prints the stacks and builds strings to do so, so it
 * belongs after Stop. The flags are per thread but the totals and the stack table are plain
 * globals, so only one thread may count at a time.
 */
#include "allocation/AllocationHook.h"

#include <execinfo.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOOK_MALLOC 0
#else
#define HOOK_MALLOC 1
#endif

extern "C" {
// glibc's own entry points: a replaced malloc that called malloc would call itself without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Distinct call stacks kept, each with how often it allocated; two stacks are one when their innermost frames
// match.
constexpr int kKeptStacks = 200;
constexpr int kStackDepth = 20;
constexpr int kCompared = 10;

thread_local bool tCounting = false;
// Set while Count works, so an allocation made by backtrace neither counts nor re-enters.
thread_local bool tInHook = false;
long gCount = 0;
void* gStacks[kKeptStacks][kStackDepth];
int gDepths[kKeptStacks];
long gTimes[kKeptStacks];
int gKept = 0;

void Count() {
    if (!tCounting || tInHook) return;
    tInHook = true;
    ++gCount;
    void* stack[kStackDepth];
    const int depth = backtrace(stack, kStackDepth);
    const int compared = depth < kCompared ? depth : kCompared;
    int i = 0;
    for (; i < gKept; ++i) {
        // The depth test comes first so that a shorter kept stack is not compared past its filled
        // frames.
        if (gDepths[i] >= compared && std::memcmp(gStacks[i], stack, sizeof(void*) * compared) == 0) break;
    }
    // With the table full, a new stack is dropped but gCount has already risen, so the total stays
    // exact.
    if (i < gKept) {
        ++gTimes[i];
    } else if (gKept < kKeptStacks) {
        std::memcpy(gStacks[gKept], stack, sizeof(void*) * depth);
        gDepths[gKept] = depth;
        gTimes[gKept] = 1;
        ++gKept;
    }
    tInHook = false;
}

void* Raw(size_t size) {
#if HOOK_MALLOC
    return __libc_malloc(size);
#else
    return std::malloc(size);
#endif
}

void* RawAligned(size_t alignment, size_t size) {
#if HOOK_MALLOC
    return __libc_memalign(alignment, size);
#else
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
#endif
}

void RawFree(void* p) {
#if HOOK_MALLOC
    __libc_free(p);
#else
    std::free(p);
#endif
}

void* New(size_t size) {
    Count();
    // operator new must give a real pointer even for size 0, so at least one byte is asked for.
    void* p = Raw(size ? size : 1);
    if (!p) std::abort();  // out of memory in a test: nothing to recover
    return p;
}

void* NewAligned(size_t size, std::align_val_t alignment) {
    Count();
    void* p = RawAligned(static_cast<size_t>(alignment), size ? size : 1);
    if (!p) std::abort();  // out of memory in a test: nothing to recover
    return p;
}

}  // namespace

namespace allocation_hook {

void Start() {
    // backtrace loads its unwinder on first use, which allocates: do it before counting.
    void* warm[2];
    backtrace(warm, 2);
    gCount = 0;
    gKept = 0;
    // Comes last, so the warming call above is not counted.
    tCounting = true;
}

long Stop() {
    tCounting = false;
    return gCount;
}

std::string Where() {
    std::string out;
    for (int i = 0; i < gKept; ++i) {
        out += std::to_string(gTimes[i]) + " from:\n";
        char** names = backtrace_symbols(gStacks[i], gDepths[i]);
        // Frame 0 lies in the hook itself and says nothing about the caller.
        for (int f = 1; f < gDepths[i]; ++f) {
            out += "  ";
            out += names ? names[f] : "?";
            out += "\n";
        }
        // backtrace_symbols returns one block holding the array and its texts, so a single free
        // releases both; freeing null does nothing.
        std::free(names);
    }
    return out;
}

bool CountsMalloc() { return HOOK_MALLOC != 0; }

}  // namespace allocation_hook

void* operator new(size_t size) { return New(size); }
void* operator new[](size_t size) { return New(size); }
void* operator new(size_t size, std::align_val_t a) { return NewAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return NewAligned(size, a); }
// The nothrow form hands a null back to its caller where New would abort.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    Count();
    return Raw(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    Count();
    return Raw(size ? size : 1);
}
void operator delete(void* p) noexcept { RawFree(p); }
void operator delete[](void* p) noexcept { RawFree(p); }
void operator delete(void* p, size_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t) noexcept { RawFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { RawFree(p); }

#if HOOK_MALLOC
extern "C" {
void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    // posix_memalign reports failure by its return value and leaves the caller's pointer
    // untouched.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
