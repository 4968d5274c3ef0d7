#pragma once
// Replacements of the global allocation functions for the executables that count heap allocations (the allocation
// tests and the benchmarks): operator new in all its forms and, outside the sanitizers (which own malloc), malloc,
// calloc, realloc and the aligned allocations too, through which Bullet and the C libraries allocate. Every
// allocation they serve calls OnAllocation on the allocating thread first; the executable that links the
// replacements defines it.

namespace heap_replacement {

void OnAllocation();
// True when malloc and its relatives are replaced too, not only operator new.
bool CountsMalloc();

}  // namespace heap_replacement
