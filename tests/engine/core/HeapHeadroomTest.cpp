// Once the heap is kept with room, what play writes afterwards is memory already counted: the untouched ends of
// blocks taken earlier, new blocks up to the room's size, and the same again after a peak has been freed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/HeapHeadroom.h"
#include "engine/platform/ProcessMemory.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)

TEST(HeapHeadroomTest, LaterPeaksWriteMemoryAlreadyResident) {
    GTEST_SKIP() << "the sanitizer's allocator has a heap of its own";
}

#else

constexpr size_t kMegabyte = size_t(1) << 20;

// Small blocks written in full, as a store's nodes are; freed by the caller.
std::vector<void*> WriteBlocks(size_t bytes) {
    constexpr size_t kSmall = 1000;
    std::vector<void*> blocks;
    blocks.reserve(bytes / kSmall);
    for (size_t made = 0; made < bytes; made += kSmall) {
        blocks.push_back(std::malloc(kSmall));
        std::memset(blocks.back(), 0x5a, kSmall);
    }
    return blocks;
}

void FreeAll(std::vector<void*>& blocks) {
    for (void* b : blocks) std::free(b);
    blocks.clear();
}

TEST(HeapHeadroomTest, LaterPeaksWriteMemoryAlreadyResident) {
    // Reserved, not written: a vector's capacity, a queue's ring (under the size the allocator maps by itself).
    std::vector<void*> reserved;
    for (int i = 0; i < 60; ++i) reserved.push_back(std::malloc(100 * 1024));
    (void)engine::ResidentMegabytes();  // its first read pulls in code of its own

    const engine::HeapHeadroomResult kept = engine::KeepHeapHeadroom(10 * kMegabyte);
    if (kept.roomBytes == 0 || !kept.populated) GTEST_SKIP() << "neither the allocator nor the kernel can be asked";
    EXPECT_GE(kept.heapBytes, kept.roomBytes);
    const double settled = engine::ResidentMegabytes();

    // About 6 MB reserved earlier is written, and 8 MB of new blocks.
    for (void* r : reserved) std::memset(r, 0x33, 100 * 1024);
    std::vector<void*> peak = WriteBlocks(8 * kMegabyte);
    EXPECT_LT(engine::ResidentMegabytes() - settled, 0.5) << "the first peak touched new memory";

    // Freed, the peak's memory stays with the process; the next one lands in it.
    FreeAll(peak);
    EXPECT_GT(engine::ResidentMegabytes() - settled, -0.5) << "the freed top was handed back";
    peak = WriteBlocks(8 * kMegabyte);
    EXPECT_LT(engine::ResidentMegabytes() - settled, 0.5) << "the second peak touched new memory";

    FreeAll(peak);
    FreeAll(reserved);
}

#endif

}  // namespace
