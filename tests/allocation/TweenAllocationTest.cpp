// Tweens that end together allocate nothing as they end: the free list of tween nodes grew with the nodes, not
// in the frame in which a burst of them (the hit flashes of a crowd) comes back.

#include <gtest/gtest.h>

#include <vector>

#include "allocation/AllocationHook.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

TEST(TweenAllocationTest, TweensEndingTogetherAllocateNothing) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    std::vector<float> values(2000, 0.0f);
    for (float& v : values) world.tweens().To(&v, 1.0f, 0.1f);  // a new peak: the nodes are made here

    allocation_hook::Start();
    for (int frame = 0; frame < 12; ++frame) world.tweens().Advance(1.0f / 60, 1.0f / 60);
    const long allocations = allocation_hook::Stop();
    EXPECT_EQ(allocations, 0) << allocation_hook::Where();
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(world.tweens().activeCount(), 0);
}

}  // namespace
