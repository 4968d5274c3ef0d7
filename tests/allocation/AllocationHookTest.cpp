// The hook itself: a count of zero means nothing only if the hook sees what is allocated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "allocation/AllocationHook.h"

namespace {

TEST(AllocationHookTest, CountsWhatIsAllocatedBetweenStartAndStopOnly) {
    auto outside = std::make_unique<int>(1);  // before Start: not counted
    allocation_hook::Start();
    auto one = std::make_unique<int>(2);
    auto many = std::make_unique<int[]>(64);
    void* raw = std::malloc(32);
    const long counted = allocation_hook::Stop();
    std::free(raw);
    auto after = std::make_unique<int>(3);  // after Stop: not counted
    EXPECT_EQ(counted, allocation_hook::CountsMalloc() ? 3 : 2) << allocation_hook::Where();
    EXPECT_EQ(allocation_hook::Stop(), counted);
}

}  // namespace
