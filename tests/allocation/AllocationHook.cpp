#include "allocation/AllocationHook.h"

#include "allocation/HeapReplacement.h"

#include <execinfo.h>

#include <cstdlib>
#include <cstring>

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

bool CountsMalloc() { return heap_replacement::CountsMalloc(); }

}  // namespace allocation_hook

void heap_replacement::OnAllocation() { Count(); }
