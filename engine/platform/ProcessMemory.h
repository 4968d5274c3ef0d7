#pragma once
// The process's own memory, as the kernel counts it: for run reports and benchmarks.

namespace engine {

// Resident memory now, in megabytes, to the page where the system can tell (a fraction of a millisecond, not
// for every frame); 0 when it cannot.
double ResidentMegabytes();

// What the allocator has handed out and not had back, in megabytes: unlike resident memory, this follows every
// block, so a leak shows in it even while the heap has room. 0 when the allocator cannot tell.
double HeapInUseMegabytes();

// Peak resident memory so far, in megabytes; 0 when the system cannot tell.
double PeakResidentMegabytes();

}  // namespace engine
