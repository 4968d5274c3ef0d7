// Moving the heap onto huge pages copies what it holds: every block must read back as it was written, whether or
// not the system had huge pages to give.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/HugePages.h"

namespace {

TEST(HugePagesTest, TheHeapKeepsEveryByteAcrossTheMove) {
    // Some megabytes of small blocks, as a pool's instances are, each filled with a pattern of its own.
    constexpr size_t kBlocks = 40000;
    constexpr size_t kBlockSize = 200;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    blocks.reserve(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::make_unique<uint8_t[]>(kBlockSize));
        for (size_t k = 0; k < kBlockSize; ++k) blocks[i][k] = static_cast<uint8_t>(i * 31 + k);
    }

    const engine::HugePageResult first = engine::BackHeapWithHugePages();
    EXPECT_LE(first.collapsedBytes, first.heapBytes);
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_GE(first.heapBytes, kBlocks * kBlockSize) << "the blocks are on the heap, and the heap was found";
#endif
    // Again: what is on huge pages already is left as it is.
    const engine::HugePageResult second = engine::BackHeapWithHugePages();
    EXPECT_LE(second.collapsedBytes, second.heapBytes);

    size_t wrong = 0;
    for (size_t i = 0; i < kBlocks; ++i) {
        for (size_t k = 0; k < kBlockSize; ++k) wrong += blocks[i][k] != static_cast<uint8_t>(i * 31 + k);
    }
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
