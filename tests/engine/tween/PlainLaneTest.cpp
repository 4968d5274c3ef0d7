// The fast lane of plain value tweens (one pass, no curve, no per-step callback): it must advance exactly like the
// full path, in creation order, and give a tween back to the full path whenever anything reads or changes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;

namespace {

class PlainLaneTest : public TweenFixture {
protected:
    ~PlainLaneTest() override { Time::SetTimeScale(1); }

    Tween ValueTween(float& v, float end, float duration) {
        float* p = &v;
        return world.tweens().To([p] { return *p; }, [p](float x) { *p = x; }, end, duration);
    }
};

TEST_F(PlainLaneTest, ManyTweensOfMixedLengthsKeepTheirOwnClocksWhileOthersEnd) {
    // More than one run of the lane, tweens ending (and the list compacting) on different frames, and every
    // fifth tween on the full path between laned ones.
    constexpr int kCount = 100;
    std::vector<float> values(kCount, 0.0f);
    std::vector<float> durations(kCount);
    int updates = 0;
    for (int i = 0; i < kCount; ++i) {
        durations[i] = 0.1f * static_cast<float>(1 + i % 7);
        Tween t = ValueTween(values[i], 1.0f, durations[i]).SetEase(Ease::Linear);
        if (i % 5 == 0) t.OnUpdate([&] { ++updates; });
    }
    for (int frame = 1; frame <= 50; ++frame) {
        world.tweens().Advance(1.0f / 60, 1.0f / 60);
        for (int i = 0; i < kCount; ++i) {
            const float expected = std::min(1.0f, static_cast<float>(frame) / 60.0f / durations[i]);
            ASSERT_NEAR(values[i], expected, 1e-5f) << "tween " << i << " frame " << frame;
        }
    }
    EXPECT_EQ(world.tweens().activeCount(), 0);
    EXPECT_GT(updates, 0);
}

TEST_F(PlainLaneTest, OfTwoTweensWritingOneValueTheLaterOneWins) {
    // Plain or not (an OnUpdate keeps a tween on the full path), the tween made later writes last.
    struct Case {
        bool firstPlain, secondPlain;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        value = 0;
        Tween first = FloatTween(10, 1).SetEase(Ease::Linear).From(0.0f);
        Tween second = FloatTween(20, 1).SetEase(Ease::Linear).From(0.0f);
        if (!c.firstPlain) first.OnUpdate([] {});
        if (!c.secondPlain) second.OnUpdate([] {});
        for (int frame = 1; frame <= 30; ++frame) {
            world.tweens().Advance(1.0f / 60, 1.0f / 60);
            ASSERT_NEAR(value, 20.0f * static_cast<float>(frame) / 60.0f, 1e-4f)
                << c.firstPlain << c.secondPlain << " frame " << frame;
        }
        world.tweens().KillAll();
        world.tweens().Advance(1.0f / 60, 1.0f / 60);
    }
}

TEST_F(PlainLaneTest, ASetterThatKillsALaterTweenStopsItBeforeItWrites) {
    float a = 0, b = 0;
    int bWrites = 0, bKills = 0, frame = 0;
    Tween later;
    world.tweens().To([&] { return a; },
                      [&](float x) {
                          a = x;
                          if (frame == 5) later.Kill();
                      },
                      1.0f, 1);
    later = world.tweens()
                .To([&] { return b; },
                    [&](float x) {
                        b = x;
                        ++bWrites;
                    },
                    1.0f, 1)
                .OnKill([&] { ++bKills; });
    for (frame = 1; frame <= 10; ++frame) world.tweens().Advance(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(bWrites, 4);  // frames 1 to 4; on frame 5 the earlier setter killed it first
    EXPECT_EQ(bKills, 1);
    EXPECT_FALSE(later.IsActive());
    EXPECT_GT(a, 0.1f);
}

TEST_F(PlainLaneTest, ReadingOrChangingARunningTweenSeesAndKeepsItsClock) {
    Tween t = FloatTween(1, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(t.elapsed(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(t.duration(), 1);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // A new easing applies from the next frame on, from the same clock.
    t.SetEase(Ease::InQuad);
    Frames(6);
    EXPECT_NEAR(value, 0.6f * 0.6f, 1e-5f);
    // A per-step callback takes it off the fast path; it still runs from the same clock.
    int updates = 0;
    t.OnUpdate([&] { ++updates; });
    Frames(6);
    EXPECT_EQ(updates, 6);
    EXPECT_NEAR(value, 0.7f * 0.7f, 1e-5f);
    EXPECT_NEAR(t.elapsed(), 0.7f, 1e-5f);
    // Completing it jumps to the end.
    int completes = 0;
    t.OnComplete([&] { ++completes; });
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(completes, 1);

    // Killed from the lane without completing: stays where it was.
    value = 0;
    Tween u = FloatTween(1, 1).SetEase(Ease::Linear);
    Frames(12);
    u.Kill();
    Frames(12);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(PlainLaneTest, APauseFreezesScaledTweensWhileUnscaledOnesRunAndADestroyedTargetStillEndsIt) {
    SceneObject* target = world.CreateObject("target");
    float scaled = 0, unscaled = 0, switched = 0, targeted = 0;
    ValueTween(scaled, 1, 1).SetEase(Ease::Linear);
    ValueTween(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tween later = ValueTween(switched, 1, 1).SetEase(Ease::Linear);
    int targetedWrites = 0;
    float* p = &targeted;
    Tween dies = world.tweens()
                     .To([p] { return *p; },
                         [p, &targetedWrites](float x) {
                             *p = x;
                             ++targetedWrites;
                         },
                         1.0f, 1, target)
                     .SetEase(Ease::Linear);
    Frames(12);
    const float scaledBefore = scaled, switchedBefore = switched;
    Time::SetTimeScale(0);
    Frames(12);
    EXPECT_EQ(scaled, scaledBefore);
    EXPECT_EQ(switched, switchedBefore);
    EXPECT_NEAR(unscaled, 0.4f, 1e-5f);
    // Switched to unscaled time during the pause: it moves on from where it stood.
    later.SetUpdate(true);
    Frames(6);
    EXPECT_NEAR(switched, switchedBefore + 0.1f, 1e-5f);
    // A target destroyed during the pause ends its tween, which never writes again.
    const int writes = targetedWrites;
    world.Destroy(target);
    Frames(2);
    EXPECT_FALSE(dies.IsActive());
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(targetedWrites, writes);
    EXPECT_NEAR(scaled, scaledBefore + 0.5f, 1e-5f);
}

}  // namespace

namespace {

class FieldTweenTest : public TweenFixture {
protected:
    ~FieldTweenTest() override { Time::SetTimeScale(1); }
};

TEST_F(FieldTweenTest, AFieldIsTweenedInPlaceFromItsValueWhenTheTweenStarts) {
    // Forty fields (a whole run of the lane and part of the next), each from its own start, with one easing.
    std::vector<float> fields(40);
    for (int i = 0; i < 40; ++i) {
        fields[i] = static_cast<float>(i);
        world.tweens().To(&fields[i], 100.0f, 1).SetEase(Ease::OutQuad);
    }
    for (int frame = 1; frame <= 60; ++frame) {
        world.tweens().Advance(1.0f / 60, 1.0f / 60);
        const float t = static_cast<float>(frame) / 60.0f;
        for (int i = 0; i < 40; ++i) {
            const float start = static_cast<float>(i);
            ASSERT_NEAR(fields[i], start + (100 - start) * t * (2 - t), 1e-3f) << i << " frame " << frame;
        }
    }
    EXPECT_EQ(world.tweens().activeCount(), 0);
    EXPECT_FLOAT_EQ(fields[7], 100);
}

TEST_F(FieldTweenTest, AFieldTweenDiesWithItsTargetAndPausesWithTheGame) {
    SceneObject* holder = world.CreateObject("holder");
    Color color(1, 1, 1, 1);
    float alpha = 1, unscaled = 0;
    Tween fade = world.tweens().To(&alpha, 0.0f, 1, holder).SetEase(Ease::Linear);
    world.tweens().To(&color, Color(0, 0, 0, 0), 1).SetEase(Ease::Linear);
    world.tweens().To(&unscaled, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Frames(30);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(color.x, 0.5f, 1e-5f);
    EXPECT_NEAR(color.w, 0.5f, 1e-5f);
    Time::SetTimeScale(0);
    Frames(12);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(color.y, 0.5f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
    Time::SetTimeScale(1);
    world.Destroy(holder);
    Frames(30);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_GT(alpha, 0.45f);  // never written after its holder went
    EXPECT_FLOAT_EQ(color.z, 0);
}

}  // namespace
