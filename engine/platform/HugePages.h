#pragma once
// Large pages for what the heap holds, where the system has them.
//
// A horde is tens of megabytes of small objects spread over the heap, and every frame reads a few lines of each.
// With 4 KB pages, once the horde outgrows what the processor's cache of address translations covers (a few
// thousand pages), nearly every one of those reads also pays a walk of the page tables. On 2 MB pages the heap
// is covered. On Linux the heap's present memory is copied onto transparent huge pages (about 2 ms a megabyte,
// once: what is on huge pages already is skipped). Memory the heap grows into later stays on small pages: marking
// the heap so that new memory came in huge pages would make the frame that first touches each 2 MB wait for the
// kernel to clear it (4 ms, seen in play). Elsewhere, or where the kernel offers no huge pages, nothing changes.

#include <cstddef>

namespace engine {

struct HugePageResult {
    size_t heapBytes = 0;       // the heap as it is now
    size_t collapsedBytes = 0;  // of which on huge pages now (0 where the system has none)
};

// Call after making much of what frames will read (the pools, at start-up), never during play.
HugePageResult BackHeapWithHugePages();

}  // namespace engine
