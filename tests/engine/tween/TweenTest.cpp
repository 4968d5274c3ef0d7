// Single tweens: timing, easing, loops, delays, time scale, From, callbacks, kills and handles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;

namespace {

using TweenTest = TweenFixture;

// Exercises single tweens through the fixture's world: a test starts one or more tweens from a
// getter and a setter, steps whole frames, then checks the written value, the callbacks that ran
// and whether the handle is still active. Options are chained on the returned handle before the
// first frame, and the tween reads and writes through the lambdas as the world steps. Those
// lambdas capture by reference, so the variables they touch have to live as long as frames are
// stepped. Expected values follow from frame counts at 60 frames a second.
TEST_F(TweenTest, AFloatTweenReachesItsEndOnTheLastFrameWithTheDefaultEase) {
    Tween t = FloatTween(10, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(value, 5, 1e-3f);
    // At 59 of 60 frames the tween must still run; together with the next frame this pins the end
    // to exactly frame 60, so rounding may not finish it early or late.
    Frames(29);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());

    value = 0;
    FloatTween(1, 1);  // no easing named: OutQuad
    Frames(30);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)² = 0.75, where Linear would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryComponent) {
    Vector3 v(0);
    Color c(0, 0, 0, 1);
    world.tweens().To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(2, 4, 6), 1).SetEase(Ease::Linear);
    world.tweens().To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 1, 1, 0), 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(v.y, 2, 1e-3f);
    // Alpha runs downwards from 1 to 0 while the other channels rise, so w shows that each
    // component has its own start and end.
    EXPECT_NEAR(c.w, 0.5f, 1e-3f);
    Seconds(0.5f);
    // Exact comparison: the last write has to be the given end value itself, not an interpolation
    // that comes close to it.
    EXPECT_EQ(v, Vector3(2, 4, 6));
    EXPECT_EQ(c, Color(1, 1, 1, 0));
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
    FloatTween(10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    value = 4;  // changed during the delay: the tween starts from here
    // The two waits make 15 + 15 = 30 frames, the whole delay. The tween then covers 4 to 10, so
    // half a second later it stands at 7; a start read at creation would give 5.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 4);
    Seconds(0.5f);
    EXPECT_NEAR(value, 7, 1e-3f);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    value = 3;
    // The end is measured from the start value: 3 + 2 = 5, not 2.
    FloatTween(2, 1).SetRelative();
    Seconds(1);
    EXPECT_FLOAT_EQ(value, 5);
}

// One row of the loop table: the loop settings, the moment to look and the value expected there.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at;        // seconds after the start (pass = 1 s, Linear, 0 -> 1)
    float expected;
};

// Yoyo at 1.25 s is a quarter into its backwards pass, so 1 - 0.25 = 0.75. Incremental at 1.5 s
// began its second pass at 1, so 1 + 0.5 = 1.5. The rows taken exactly at the end check that the
// last pass rests on its final value; a restart loop stays at 1 instead of wrapping to 0.
const LoopCase kLoopCases[] = {
    {"restart mid second pass", LoopType::Restart, 3, 1.5f, 0.5f},
    {"restart end", LoopType::Restart, 3, 3.0f, 1.0f},
    {"yoyo backwards pass", LoopType::Yoyo, 2, 1.25f, 0.75f},
    {"two-pass yoyo ends at the start", LoopType::Yoyo, 2, 2.0f, 0.0f},
    {"three-pass yoyo ends at the end", LoopType::Yoyo, 3, 3.0f, 1.0f},
    {"incremental second pass", LoopType::Incremental, 3, 1.5f, 1.5f},
    {"incremental end", LoopType::Incremental, 3, 3.0f, 3.0f},
    {"endless yoyo", LoopType::Yoyo, kInfiniteLoops, 9.5f, 0.5f},
    {"endless incremental", LoopType::Incremental, kInfiniteLoops, 10.0f, 10.0f},
};

TEST_F(TweenTest, LoopTypesGovernHowEachPassBegins) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        // The rows share `value`, and the endless loops would go on writing to it during later
        // rows. Killing comes before the reset, and the reset before the new tween, which takes
        // its start from `value`.
        world.tweens().KillAll();
        value = 0;
        FloatTween(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Seconds(c.at);
        // The wider tolerance leaves room for rounding over as many as 600 steps.
        EXPECT_NEAR(value, c.expected, 2e-3f);
    }
}

// Three passes of 0.5 s take 1.5 s. After 1 s two passes are over and the tween still runs; the
// last pass counts as a step as well, so the total is three steps and one completion.
TEST_F(TweenTest, StepCompleteRunsOncePerPassAndCompleteOnce) {
    int steps = 0, completes = 0;
    Tween t = FloatTween(1, 0.5f).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Seconds(1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(t.completedLoops(), 2);
    Seconds(1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
    float scaled = 0, unscaled = 0;
    int scaledUpdates = 0;
    world.tweens().To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1).OnUpdate([&] { ++scaledUpdates; });
    world.tweens().To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1).SetUpdate(true);
    // One frame lets the scaled tween start, so the comparison below is made with a tween in
    // motion and not one that has yet to begin.
    Frames(1);
    const float scaledBefore = scaled;
    const int updatesBefore = scaledUpdates;
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_EQ(scaled, scaledBefore);
    EXPECT_EQ(scaledUpdates, updatesBefore);
    // The unscaled tween has run 1 + 30 frames by now: 1 - (29/60)² is about 0.77 with the default
    // ease.
    EXPECT_GT(unscaled, 0.6f);
    // The time scale is set through a static call, not on the tween, so it is put back to 1;
    // without that the scaled tween could not finish below.
    Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_FLOAT_EQ(scaled, 1);
}

TEST_F(TweenTest, FromAppliesTheStartAtOnce) {
    value = 1;
    // `value` already equals the end here, so the movement seen comes from the start given to
    // From.
    FloatTween(1, 1).From(0.0f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(value, 0);  // before any frame
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);

    // Without a value: from the given end back to the current value.
    world.tweens().KillAll();
    value = 2;
    // The two ends swap: 8 becomes the start and is written at once, and the 2 held before the
    // call becomes the end.
    FloatTween(8, 1).From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(value, 8);
    Seconds(1);
    EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(TweenTest, KillWithoutCompletingRunsOnlyTheKillCallback) {
    std::vector<std::string> calls;
    Tween t = FloatTween(1, 1).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    Frames(10);
    const float at = value;
    t.Kill();
    // The callback has run by the time Kill returns; no frame is needed to deliver it.
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(value, at);
    t.Kill();  // a dead handle does nothing
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEndThenCompletesAndKills) {
    std::vector<std::string> calls;
    Tween t = FloatTween(5, 1).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    t.Kill(true);  // before it ever started
    // The end value is written even though no frame has read a start yet.
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));

    // An endless yo-yo completes at the end of its current pass.
    value = 0;
    Tween endless = FloatTween(1, 1).SetLoops(kInfiniteLoops, LoopType::Yoyo).SetEase(Ease::Linear);
    Seconds(1.5f);
    // At 1.5 s the second pass is on its way back from 1 to 0, so completing lands on 0. There is
    // no last pass to jump to in an endless loop.
    endless.Kill(true);
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, NaturalEndRunsCallbacksInOrder) {
    std::vector<std::string> calls;
    FloatTween(1, 0.1f)
        .OnStart([&] { calls.push_back("start"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // Thirty frames for a tween of six: the extra ones would show a callback that runs a second
    // time.
    Seconds(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

TEST_F(TweenTest, ACompletionCallbackCanStartTheNextTween) {
    // The hit flash: to the damage colour, then back; the handle follows the running half.
    Tween flash;
    // The callback assigns to the captured `flash` while the first tween is completing, so the
    // variable is declared on its own line first.
    flash = FloatTween(1, 0.25f).OnComplete([&] { flash = FloatTween(0, 0.25f); });
    Seconds(0.25f);
    // Still 1: the tween back to 0 exists by now but has not written yet.
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(flash.IsActive());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(flash.IsActive());
}

TEST_F(TweenTest, HandlesOfReusedSlotsStayDead) {
    Tween first = FloatTween(1, 0.1f);
    Seconds(0.2f);
    Tween second = FloatTween(2, 1);  // takes the freed slot
    EXPECT_FALSE(first.IsActive());
    // `first` refers to the slot that `second` now uses. A handle that knew only its slot would
    // kill the wrong tween here.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    // Two tweens were made and one is pooled, so the slot was reused and the pool did not grow.
    EXPECT_EQ(world.tweens().pooledCount(), 1);
}

TEST_F(TweenTest, HandlesOutliveTheirWorldSafely) {
    Tween t;
    {
        World other({.assetsDir = HORDEDRIVE_ASSETS});
        // `x` is declared after the world and so destroyed before it; tearing down the world must
        // not call the tween's getter or setter.
        float x = 0;
        t = other.tweens().To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1);
        EXPECT_TRUE(t.IsActive());
    }
    world.MakeCurrent();
    EXPECT_FALSE(t.IsActive());
    // Calls on a handle whose world is gone have to return without doing anything, both killing
    // and setting options.
    t.Kill();
    t.SetDelay(1);
}

TEST_F(TweenTest, KillTweensReachesEveryTweenOfATarget) {
    SceneObject* a = world.CreateObject("a");
    SceneObject* b = world.CreateObject("b");
    int kills = 0;
    Tween ta1 = FloatTween(1, 1).SetTarget(a).OnKill([&] { ++kills; });
    Tween ta2 = FloatTween(1, 1).SetTarget(a).OnKill([&] { ++kills; });
    Tween tb = FloatTween(1, 1).SetTarget(b);
    EXPECT_TRUE(world.tweens().IsTweening(a));
    // The return value is the number of tweens killed. Their kill callbacks run here, unlike when
    // the target is destroyed, and the tween of `b` is left alone.
    EXPECT_EQ(KillTweens(*a), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(ta1.IsActive() || ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_FALSE(world.tweens().IsTweening(a));
}

TEST_F(TweenTest, ADestroyedTargetKillsTheTweenWhichNeverWritesAgain) {
    SceneObject* target = world.CreateObject("target");
    int writes = 0, callbacks = 0;
    Tween t = world.tweens()
                  .To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1, target)
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; });
    Frames(2);
    const int before = writes;
    world.Destroy(target);
    Frames(3);
    // Three frames were stepped after Destroy, yet only one more write is allowed.
    EXPECT_EQ(writes, before + 1);  // the frame of Destroy still sees the object alive
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 0);  // its callbacks could reach the destroyed object
}

TEST_F(TweenTest, ADestroyedLinkKillsTheTweenSilently) {
    SceneObject* owner = world.CreateObject("owner");
    int completes = 0;
    Tween t = FloatTween(1, 1).SetLink(owner).OnComplete([&] { ++completes; });
    world.Destroy(owner);
    // 1.2 s is longer than the tween, so it would have completed and reached 1 had the link not
    // stopped it.
    Seconds(1.2f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_LT(value, 1);
}

TEST_F(TweenTest, TweensMadeByCallbacksStartOnTheNextAdvance) {
    float second = 0;
    FloatTween(1, 0.1f).OnComplete([&] {
        world.tweens().To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1).SetEase(Ease::Linear);
    });
    // The first tween ends on the sixth frame and its callback makes the second. That one must not
    // advance within the same frame, or it would already stand at 1/60.
    Seconds(0.1f);
    EXPECT_EQ(second, 0);
    Frames(1);
    EXPECT_NEAR(second, 1.0f / 60, 1e-4f);
}

TEST_F(TweenTest, BadOptionsAreLoggedAndRecovered) {
    LogCapture log;
    FloatTween(1, -2);  // negative: a zero-length tween
    EXPECT_TRUE(log.Contains("Tween:", LogLevel::Warning));
    // A zero-length tween writes its end on the first frame that advances it.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1);

    value = 0;
    Tween u = FloatTween(1, 1);
    Frames(1);
    u.SetDelay(3);  // too late: the tween already runs
    u.SetLoops(0);
    // One warning for each bad call: the negative duration, the late delay and the zero loop
    // count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    // The tween still finishes in its original second, so the three-second delay was not applied
    // and the loop count did not stop it.
    Seconds(1);
    EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
