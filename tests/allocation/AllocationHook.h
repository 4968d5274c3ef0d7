#pragma once
// Counts the heap allocations made on the calling thread between Start and Stop: every operator new and,
// outside the sanitizers (which own malloc), every malloc, calloc, realloc and aligned allocation too (Bullet
// and the C libraries allocate through those). The first few allocations counted keep their call stacks, so a
// failing count can say where they came from.

#include <cstddef>
#include <string>

namespace allocation_hook {

void Start();
// Stops counting and returns the allocations counted since Start.
long Stop();
// The distinct call stacks of the allocations counted, each with how often (symbol names where the executable
// exports them).
std::string Where();
// True when malloc and its relatives are counted too, not only operator new.
bool CountsMalloc();

}  // namespace allocation_hook
