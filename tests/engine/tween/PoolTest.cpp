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

TEST_F(PoolTest, CurveEasedTweensShareTheCurveAndAllocateNothingOnceWarm) {
    // The designer's curve, kept by its owner; tweens made from it every frame (a damage number's fade) must
    // not copy its keys.
    const Curve curve({{0, 0, 0, 2}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}});
    auto make = [&](int i) {
        world.tweens()
            .To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, 1.0f, 0.25f)
            .SetEase(curve);
    };
    for (int i = 0; i < 16; ++i) make(i);
    Frames(20);  // all finished: the pool holds 16 free slots
    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 60; ++frame) {
        make(frame % 16);
        world.tweens().Advance(1.0f / 60, 1.0f / 60);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    // The shared curve still eases: 8 frames into 0.25 s the value is the curve's at 8/15, well past linear.
    Frames(20);
    values[0] = 0;
    make(0);
    for (int i = 0; i < 8; ++i) world.tweens().Advance(1.0f / 60, 1.0f / 60);
    EXPECT_NEAR(values[0], curve.Evaluate(8.0f / 15.0f), 1e-4f);
    EXPECT_GT(values[0], 0.8f);
}

TEST(CurveTest, CopiesShareKeysUntilOneChanges) {
    Curve a({{0, 0, 0, 0}, {1, 1, 0, 0}});
    Curve b = a;
    EXPECT_EQ(&a.keys(), &b.keys());
    b.AddKey({0.5f, 2, 0, 0});
    EXPECT_EQ(a.keys().size(), 2u);
    EXPECT_EQ(b.keys().size(), 3u);
    EXPECT_FLOAT_EQ(a.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(b.Evaluate(0.5f), 2.0f);
    Curve empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(empty.keys().empty());
    EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
    empty.AddKey({0, 4, 0, 0});
    EXPECT_FLOAT_EQ(empty.Evaluate(0.3f), 4.0f);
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
