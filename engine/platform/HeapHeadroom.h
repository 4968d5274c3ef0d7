#pragma once
// The heap made resident up front, with room above it, for what grows after start-up.
//
// Some stores grow only when play reaches a new peak: the pairs of overlapping colliders, the tweens running at
// once, the coroutine frames, a queue's ring. Each time one does, it writes memory the process has never
// touched: the unused end of a block reserved earlier, or the heap's top. Resident memory then creeps up from
// run to run though nothing is lost, and each first touch is a page fault in some frame of play. Called once
// play has settled (the first level running), this has the kernel back every page of the heap now and touches a
// room above it, and tells the allocator to keep its top instead of handing it back, so that later peaks land
// in memory counted once, from the start. What outgrows the room grows the heap as before.

#include <cstddef>

namespace engine {

struct HeapHeadroomResult {
    size_t heapBytes = 0;  // the heap, room included
    size_t roomBytes = 0;  // the room touched above what the heap held (0 where the allocator has no such control)
    bool populated = false;  // every page of the heap backed now (false where the kernel cannot be asked)
};

// Call at a quiet moment (a level's start), never in a frame of play: it costs a page fault per new page.
HeapHeadroomResult KeepHeapHeadroom(size_t roomBytes);

}  // namespace engine
