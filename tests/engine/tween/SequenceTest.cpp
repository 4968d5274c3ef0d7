// Sequences: placement by append, join and insert, intervals, callbacks, nesting, loops and kills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// Gives a test four independent floats to animate, so the value of each shows how far the play
// head has moved through its part of the sequence.
class SequenceTest : public TweenFixture {
protected:
    // A Linear tween of values[i] from 0 to 1 over `duration`.
    Tween Part(int i, float duration) {
        return world.tweens()
            .To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, 1.0f, duration)
            .SetEase(Ease::Linear);
    }
    float values[4] = {0, 0, 0, 0};
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    Sequence s = world.tweens().CreateSequence();
    // The parts cover 0 to 1, 1 to 2, 1 to 1.5 (joined to the second) and 0.5 to 1.5 (inserted),
    // so the whole lasts 2 seconds.
    s.Append(Part(0, 1)).Append(Part(1, 1)).Join(Part(2, 0.5f)).Insert(0.5f, Part(3, 1));
    EXPECT_FLOAT_EQ(s.duration(), 2);
    Seconds(0.5f);
    EXPECT_NEAR(values[0], 0.5f, 1e-3f);
    EXPECT_EQ(values[1], 0);  // not reached: never written
    EXPECT_NEAR(values[3], 0, 1e-5f);
    // The play head is now at 1.25 s: a quarter into the second part, halfway through the joined
    // one and three quarters through the inserted one.
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(values[0], 1);
    EXPECT_NEAR(values[1], 0.25f, 1e-3f);  // appended after the first
    EXPECT_NEAR(values[2], 0.5f, 1e-3f);   // joined: starts with the second
    EXPECT_NEAR(values[3], 0.75f, 1e-3f);  // inserted at 0.5 s
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(values[1], 1);
    // A sequence that has played to its end is no longer active, without a call to Kill.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireWhenThePlayHeadReachesThem) {
    std::vector<std::string> calls;
    Sequence s = world.tweens().CreateSequence();
    s.AppendCallback([&] { calls.push_back("begin"); });
    s.Append(Part(0, 0.5f)).AppendInterval(0.5f).AppendCallback([&] { calls.push_back("after interval"); });
    s.InsertCallback(0.25f, [&] { calls.push_back("quarter"); });
    s.OnComplete([&] { calls.push_back("complete"); });
    // Half a second of tween plus half a second of interval; callbacks take no time.
    EXPECT_FLOAT_EQ(s.duration(), 1);
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"begin"});
    // Just past 0.5 s the head is in the interval: the callback inserted at 0.25 s has fired, the
    // one after the interval has not.
    Seconds(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "quarter"}));
    Seconds(0.5f);
    // The last callback and the end share the 1 second mark; the callback must come before
    // "complete".
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "quarter", "after interval", "complete"}));
}

TEST_F(SequenceTest, ALaterTweenStartsFromWhereTheEarlierOneLeftTheValue) {
    // Two steps on one value: the second reads its start when the play head reaches it.
    Sequence s = world.tweens().CreateSequence();
    s.Append(Part(0, 1));
    s.Append(world.tweens()
                 .To([this] { return values[0]; }, [this](float v) { values[0] = v; }, 3.0f, 1)
                 .SetEase(Ease::Linear));
    Seconds(1.5f);
    // The second step runs from 1 to 3, so halfway it is at 2. Had it read its start when created,
    // it would run from 0 and be at 1.5.
    EXPECT_NEAR(values[0], 2, 1e-3f);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = world.tweens().CreateSequence();
    inner.Append(Part(1, 0.5f)).Append(Part(2, 0.5f));
    Sequence outer = world.tweens().CreateSequence();
    outer.Append(Part(0, 1)).Append(inner);
    EXPECT_FLOAT_EQ(outer.duration(), 2);
    // The inner sequence starts at 1 s, so its own head is at 0.75: its first part is done and its
    // second is halfway.
    Seconds(1.75f);
    EXPECT_FLOAT_EQ(values[1], 1);
    EXPECT_NEAR(values[2], 0.5f, 1e-3f);
    // Still active although one of its parts has finished, so the kill below has something to end.
    EXPECT_TRUE(inner.IsActive());
    outer.Kill();
    EXPECT_FALSE(inner.IsActive());  // children end with their sequence
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndYoyoPlaysBackwards) {
    Sequence s = world.tweens().CreateSequence();
    s.Append(Part(0, 1)).Append(Part(1, 1)).SetLoops(2, LoopType::Restart);
    // One pass lasts 2 s, so this is half a second into the second pass.
    Seconds(2.5f);
    EXPECT_NEAR(values[0], 0.5f, 1e-3f);
    EXPECT_EQ(values[1], 0);  // put back to its start by the rewind

    world.tweens().KillAll();
    // Killing leaves values where they were, so they are set back by hand before the next sequence
    // reads its starts.
    values[0] = values[1] = 0;
    Sequence y = world.tweens().CreateSequence();
    y.Append(Part(0, 1)).Append(Part(1, 1)).SetLoops(2, LoopType::Yoyo);
    // The second pass runs back from 2 s, so after 2.5 s the head is at 1.5: the first part is
    // still at its end and the second is halfway.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(values[0], 1);
    EXPECT_NEAR(values[1], 0.5f, 1e-3f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(values[0], 0);
    EXPECT_FLOAT_EQ(values[1], 0);
}

TEST_F(SequenceTest, ASequenceHasItsOwnDelayAndUpdateMode) {
    Sequence s = world.tweens().CreateSequence();
    s.Append(Part(0, 1)).SetDelay(0.5f).SetUpdate(true);
    // With scaled time stopped, both the delay and the playing have to run on unscaled time.
    world.time.timeScale = 0;
    Seconds(0.5f);
    EXPECT_NEAR(values[0], 0, 1e-5f);
    Seconds(0.5f);
    EXPECT_NEAR(values[0], 0.5f, 1e-3f);
}

TEST_F(SequenceTest, KillingACompletesOrNotAsAsked) {
    int completes = 0, kills = 0, childCompletes = 0;
    Sequence s = world.tweens().CreateSequence();
    s.Append(Part(0, 1).OnComplete([&] { ++childCompletes; })).Append(Part(1, 1));
    s.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Stops well inside the first part, so completing must carry that part to its end and also run
    // the second, which has not started.
    Frames(5);
    s.Kill(true);
    EXPECT_FLOAT_EQ(values[0], 1);
    EXPECT_FLOAT_EQ(values[1], 1);
    // The child's own completion callback must fire as well, and just once.
    EXPECT_EQ(childCompletes, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(SequenceTest, MisuseIsLoggedAndRefused) {
    LogCapture log;
    Tween running = Part(0, 1);
    Frames(1);
    Sequence s = world.tweens().CreateSequence();
    s.Append(running);  // already started
    Tween child = Part(1, 1);
    s.Append(child);
    Sequence other = world.tweens().CreateSequence();
    other.Append(child);  // already in a sequence
    s.Append(s);          // itself
    child.Kill();         // only with its sequence
    // One warning for each refused call: the running tween, the child offered to another sequence,
    // the sequence offered to itself, and the child's own kill.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    // The one accepted child accounts for the whole second; refused tweens add no length.
    EXPECT_FLOAT_EQ(s.duration(), 1);
    EXPECT_TRUE(child.IsActive());
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedStopsWhileTheSequenceGoesOn) {
    SceneObject* target = world.CreateObject("target");
    Sequence s = world.tweens().CreateSequence();
    s.Append(Part(0, 1).SetTarget(target)).Append(Part(1, 1));
    Seconds(0.5f);
    world.Destroy(target);
    Frames(1);
    // Read after a frame has passed since the destruction, so a late write would show up as a
    // difference below.
    const float frozen = values[0];
    Seconds(1.0f);
    EXPECT_EQ(values[0], frozen);
    // The dead child keeps its second on the timeline: the head is at about 1.52 s, which puts the
    // next part at about 0.52.
    EXPECT_GT(values[1], 0.4f);
    EXPECT_TRUE(s.IsActive());
}

}  // namespace
