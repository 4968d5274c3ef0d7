// The pool: once warm, running tweens and sequences allocate nothing per frame, and finished slots are reused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/tween/TweenFixture.h"

namespace {
// Counts heap allocations while `gCounting` is set. Replaces the global scalar operator new of this test program
// (the array and aligned forms stay the runtime's, each paired with its own delete).
bool gCounting = false;
long gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();  // out of memory in a test: nothing sensible to recover
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

class PoolTest : public TweenFixture {
protected:
    // Runs `frames` frames and returns the allocations they made.
    long CountAllocations(int frames) {
        gAllocations = 0;
        gCounting = true;
        for (int i = 0; i < frames; ++i) world.tweens().Advance(1.0f / 60, 1.0f / 60);
        gCounting = false;
        return gAllocations;
    }
    float values[64] = {};
};

TEST_F(PoolTest, RunningTweensAllocateNothingPerFrame) {
    SceneObject* object = world.CreateObject("o");
    for (int i = 0; i < 64; ++i) {
        world.tweens()
            .To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, 1.0f, 10, object)
            .SetLoops(kInfiniteLoops, LoopType::Yoyo)
            .OnUpdate([] {});
    }
    ShakePosition(object->transform, 10, 1.0f);
    TweenJump(object->transform, {3, 0, 3}, 2, 3, 10);
    Sequence s = world.tweens().CreateSequence();
    s.Append(TweenScale(object->transform, 2.0f, 1)).AppendCallback([] {}).Append(TweenScale(object->transform, 1.0f, 1));
    s.SetLoops(kInfiniteLoops, LoopType::Yoyo);
    CountAllocations(2);  // warm
    EXPECT_EQ(CountAllocations(300), 0);
}

TEST_F(PoolTest, FinishedSlotsAreReusedWithoutGrowing) {
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 32; ++i) {
            world.tweens().To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, 1.0f, 0.1f);
        }
        Frames(10);
    }
    EXPECT_EQ(world.tweens().pooledCount(), 32);
    EXPECT_EQ(world.tweens().activeCount(), 0);
}

}  // namespace
