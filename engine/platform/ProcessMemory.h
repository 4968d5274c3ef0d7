#pragma once
// The process's own memory, as the kernel counts it: for run reports and benchmarks.

namespace engine {

// Resident memory now, in megabytes; 0 when the system cannot tell.
double ResidentMegabytes();

// Peak resident memory so far, in megabytes; 0 when the system cannot tell.
double PeakResidentMegabytes();

}  // namespace engine
