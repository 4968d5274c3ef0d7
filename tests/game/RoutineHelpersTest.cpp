// CoroutineTemplate, CoroutineItem and CoroutineChainItem on a headless world advanced by the fixed step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"
#include "toolkit/CoroutineTemplate.h"

namespace {

// A host whose Update can run a test's code (updates come before routines in a frame).
class Host : public engine::Component {
public:
    // May stay empty, in which case Update does nothing.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// A curve whose ends are told apart from 0 and 1: 0.25 at t = 0, 0.75 at t = 1.
engine::Curve QuarterCurve() {
    // 0.5 is the slope of the straight line between the two keys, (0.75 - 0.25) / 1.
    return engine::Curve({{0, 0.25f, 0.5f, 0.5f}, {1, 0.75f, 0.5f, 0.5f}});
}

// Gives each test a new world with one host that carries the routines. The callbacks capture
// locals of the test by reference, so no frame may run after the test body has returned.
class RoutineHelpers : public ::testing::Test {
protected:
    RoutineHelpers() {
        world.scenes.CreateScene("test");
        host = world.CreateObject("host")->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }

    engine::World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    Host* host = nullptr;
};

TEST_F(RoutineHelpers, NextFrameCallIsNeverInTheFrameItWasScheduled) {
    // -1 stands for "not yet", as frame numbers are not negative.
    int calledInFrame = -1;
    int scheduledInFrame = -1;
    host->onUpdate = [&] {
        // Update runs in both steps, but only the first may schedule; a second call would move the
        // frame that the result is compared with.
        if (scheduledInFrame >= 0) return;
        scheduledInFrame = engine::Time::frameCount();
        // Scheduling from Update is the hard case: the routines of the same frame are still to
        // run, so a careless wait could end in this very frame.
        CoroutineTemplate::DoAfterNextFrameCoroutine(host, [&] { calledInFrame = engine::Time::frameCount(); });
    };
    world.Step();
    EXPECT_EQ(calledInFrame, -1);
    world.Step();
    EXPECT_EQ(calledInFrame, scheduledInFrame + 1);
}

TEST_F(RoutineHelpers, InterpolationOfTimeZeroPassesOneEndValueThenEnds) {
    struct Case {
        bool pingPong;
        float expected;
    };
    // With no time to pass, only the final value counts: a forward pass ends at t = 1, which gives
    // 0.75, and a ping-pong is back at t = 0, which gives 0.25.
    for (const Case& c : {Case{false, 0.75f}, Case{true, 0.25f}}) {
        SCOPED_TRACE(c.pingPong ? "ping-pong" : "forward");
        std::vector<std::string> calls;
        // The settings are, in order: apply the start value at once, delay, ping-pong, repeat,
        // interval and curve.
        CoroutineTemplate::Settings settings(false, 0, c.pingPong, false, 0, QuarterCurve());
        CoroutineTemplate::LerpCoroutine(
            host, 0.0f, [&](float k) { calls.push_back(std::to_string(k)); }, [&] { calls.push_back("end"); },
            settings);
        // One frame would do; the others would show a value or an end that comes twice.
        Frames(3);
        EXPECT_EQ(calls, (std::vector<std::string>{std::to_string(c.expected), "end"}));
    }
}

TEST_F(RoutineHelpers, PingPongRunsOutAndBackAndEndsAtTheStartValue) {
    std::vector<float> values;
    bool ended = false;
    // Each way takes 0.25 s (15 frames), so the 60 frames below are about twice what the whole
    // trip needs.
    CoroutineTemplate::Settings settings(false, 0, true, false, 0, QuarterCurve());
    CoroutineTemplate::LerpCoroutine(
        host, 0.25f, [&](float k) {
            EXPECT_FALSE(ended);
            values.push_back(k);
        },
        [&] { ended = true; }, settings);
    Frames(60);
    ASSERT_TRUE(ended);
    // Also guards the calls to front, back and max_element below, which need a filled vector.
    ASSERT_GE(values.size(), 4u);
    EXPECT_FLOAT_EQ(values.front(), 0.25f);
    EXPECT_FLOAT_EQ(values.back(), 0.25f);
    const float peak = *std::max_element(values.begin(), values.end());
    // The samples need not hit the turning point exactly. One frame moves the value by about
    // 0.033, so the highest sample lies a little under 0.75 at worst, well above 0.6.
    EXPECT_GT(peak, 0.6f);
    EXPECT_LE(peak, 0.75f);
}

TEST_F(RoutineHelpers, ForwardPassFollowsScaledTimeAndEndsOnTheCurveEnd) {
    std::vector<float> values;
    int endedAtFrame = -1;
    // 0.49 s rather than 0.5 keeps the pass's end clear of the sum of thirty 1/60 s steps.
    CoroutineTemplate::LerpCoroutine(
        host, 0.49f, 0.0f, 49.0f, [&](float v) { values.push_back(v); },
        [&] { endedAtFrame = engine::Time::frameCount(); });
    Frames(40);
    // Frames 0 .. 29 pass t / 0.49; the end value comes on frame 30, when t has run past the time.
    ASSERT_EQ(values.size(), 31u);
    EXPECT_FLOAT_EQ(values.front(), 0.0f);
    // After 15 frames t is 0.25 s, and 0.25 / 0.49 * 49 = 25, so without settings the pass is
    // linear.
    EXPECT_NEAR(values[15], 25.0f, 1e-3f);
    // Frame 30 is at 0.5 s, which would give 50 if the value were not held to the end of the
    // range.
    EXPECT_FLOAT_EQ(values.back(), 49.0f);
    EXPECT_EQ(endedAtFrame, 30);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(RoutineHelpers, DelayWithInvokeOnceAppliesTheStartValueAtOnceAndWaits) {
    std::vector<float> values;
    CoroutineTemplate::Settings settings(true, 0.5f, false, false, 0, QuarterCurve());
    CoroutineTemplate::LerpCoroutine(host, 1.0f, [&](float k) { values.push_back(k); }, nullptr, settings);
    // No frame has run yet, so this value was applied inside the call.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    // 29 frames stay just under the delay of 0.5 s, and two more take it just past.
    Frames(29);
    EXPECT_EQ(values.size(), 1u);
    Frames(2);
    EXPECT_GT(values.size(), 1u);
}

TEST_F(RoutineHelpers, RepeatWaitsIntervalAfterEachPass) {
    int ends = 0;
    CoroutineTemplate::Settings settings(false, 0, false, true, 0.5f, engine::Curve());
    // The pass gets no action for its values, only one for its end, so a null value action has to
    // be accepted.
    CoroutineTemplate::LerpCoroutine(host, 0.49f, nullptr, [&] { ++ends; }, settings);
    // The pass of 0.49 s ends at frame 30. The interval lasts until frame 60 and the second pass
    // until frame 90, so at frame 89 there is still one end and at frame 91 there are two. If the
    // interval were counted from the start of a pass, the second end would come much earlier.
    Frames(30);
    EXPECT_EQ(ends, 1);
    Frames(59);  // the interval, then a second pass
    EXPECT_EQ(ends, 1);
    Frames(2);
    EXPECT_EQ(ends, 2);
}

TEST_F(RoutineHelpers, UnscaledWaitRunsWhileTimeScaleIsZero) {
    engine::Time::SetTimeScale(0);
    bool unscaled = false;
    bool scaled = false;
    // A wait of zero still does not call at once: the action comes with the next step.
    CoroutineTemplate::WaitAndDoCoroutineUnscaled(host, 0, [&] { unscaled = true; });
    CoroutineTemplate::WaitAndDoCoroutine(host, 0.1f, [&] { scaled = true; });
    EXPECT_FALSE(unscaled);
    world.Step();
    EXPECT_TRUE(unscaled);
    // Two seconds of frames are twenty times the scaled wait, which does not advance at all.
    Frames(120);
    EXPECT_FALSE(scaled);
}

TEST_F(RoutineHelpers, CountedRepeatsWaitBeforeOrCallFirstByIntervalKind) {
    struct Case {
        const char* name;
        bool randomInterval;
        int atOnce;
        int afterHalfSecond;
        int afterTwoSeconds;
    };
    // A fixed interval calls at 0.5, 1.0 and 1.5 s, a random one at 0, 0.5 and 1.0 s. That gives
    // 0, 1, 3 calls against 1, 2, 3 at the three moments checked.
    for (const Case& c : {Case{"fixed interval waits first", false, 0, 1, 3},
                          Case{"random interval calls first", true, 1, 2, 3}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> indices;
        int ends = 0;
        auto action = [&](int i) { indices.push_back(i); };
        if (c.randomInterval) {
            // Both ends of the range are 0.5, which makes the random interval predictable.
            CoroutineTemplate::RepeatCoroutine(host, 3, engine::Vector2(0.5f, 0.5f), action, [&] { ++ends; });
        } else {
            CoroutineTemplate::RepeatCoroutine(host, 3, 0.5f, action, [&] { ++ends; });
        }
        EXPECT_EQ(static_cast<int>(indices.size()), c.atOnce);
        Frames(30);
        EXPECT_EQ(static_cast<int>(indices.size()), c.afterHalfSecond);
        // This makes 120 frames in all, enough for a fourth call to appear if the count of 3 were
        // not kept.
        Frames(90);
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(RoutineHelpers, EndlessRepeatCountsUpUntilTheHostIsDeactivated) {
    std::vector<int> indices;
    CoroutineTemplate::RepeatCoroutine(host, 0.25f, [&](int i) { indices.push_back(i); });
    // The first call comes without a wait and the others every 15 frames, so 31 frames hold the
    // indices 0, 1 and 2.
    Frames(31);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    host->gameObject().SetActive(false);
    // One second would bring about four more calls if the routine outlived the deactivation.
    Frames(60);
    EXPECT_EQ(indices.size(), 3u);
}

TEST_F(RoutineHelpers, ScaleToOnXYKeepsTheZOfEachFrame) {
    host->transform().SetLocalScale({1, 1, 1});
    // Update writes a new z in every frame before the routine runs. A routine that kept the z from
    // its start, or moved z toward the target's 100, would overwrite it and fail the exact
    // comparison below.
    host->onUpdate = [&] {
        const engine::Vector3 s = host->transform().localScale();
        host->transform().SetLocalScale({s.x, s.y, static_cast<float>(engine::Time::frameCount())});
    };
    CoroutineTemplate::ScaleTo(host, engine::Vector3(3, 5, 100), 0.5f, CoroutineTemplate::Axis::XY, nullptr,
                               CoroutineTemplate::Settings(false, 0, false, false, 0,
                                                           CoroutineTemplate::EaseInOutCurve()));
    // The scaling takes 30 frames; the last ten also check that its end leaves z alone.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        EXPECT_EQ(host->transform().localScale().z, static_cast<float>(engine::Time::frameCount()));
    }
    EXPECT_FLOAT_EQ(host->transform().localScale().x, 3);
    EXPECT_FLOAT_EQ(host->transform().localScale().y, 5);
}

TEST_F(RoutineHelpers, MoveAndRotateChangeOnlyTheirAxes) {
    engine::SceneObject* other = world.CreateObject("other");
    // Three different start values, none equal to the target's 9, so that a write to the wrong
    // axis shows.
    other->transform.SetPosition({1, 2, 3});
    CoroutineTemplate::MoveTo(host, &other->transform, engine::Vector3(9, 9, 9), 0.25f, CoroutineTemplate::Axis::Y);
    CoroutineTemplate::Rotate(host, 0.25f, 0.0f, 90.0f, 0.0f, CoroutineTemplate::Axis::Y, engine::Space::Self);
    Frames(30);
    EXPECT_EQ(other->transform.position(), engine::Vector3(1, 9, 3));
    // A quarter turn about y takes the forward direction from (0, 0, 1) to (1, 0, 0).
    const engine::Vector3 forward = host->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    EXPECT_NEAR(forward.z, 0, 1e-4f);
}

TEST_F(RoutineHelpers, TargetDestroyedMidwayGetsNoMoreWritesAndNoEnd) {
    engine::SceneObject* other = world.CreateObject("other");
    bool ended = false;
    // The routine belongs to the host but writes to another object's transform, so it can outlive
    // its target and has to notice when that is gone.
    CoroutineTemplate::MoveTo(host, &other->transform, engine::Vector3(5, 0, 0), 0.5f, CoroutineTemplate::Axis::ALL,
                              engine::Space::World, [&] { ended = true; });
    // 5 of the 30 frames, so the move is well under way when its target goes.
    Frames(5);
    world.Destroy(other);
    Frames(60);
    EXPECT_FALSE(ended);
}

TEST_F(RoutineHelpers, StoppedItemDoesNotCallAndContinuesWhenStartedAgain) {
    int calls = 0;
    std::shared_ptr<CoroutineItem> item = CoroutineTemplate::WaitAndDoCoroutine(host, 0.5f, [&] { ++calls; });
    Frames(10);
    // About 0.33 s of the wait are left here. As one step after Start is enough for the call, the
    // time spent stopped counts toward the wait.
    item->Stop();
    Frames(60);
    EXPECT_EQ(calls, 0);
    item->Start();  // the wait was under way: it continues rather than starting over
    world.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineHelpers, ChainsPlayInOrderAfterOneAnother) {
    std::vector<std::string> order;
    auto head = CoroutineTemplate::WaitAndDoCoroutine(host, true, 0.1f, [&] { order.push_back("a"); });
    // Made with false, since this step must not run by itself: the chain starts it when its turn
    // comes.
    auto second = CoroutineTemplate::WaitAndDoCoroutine(host, false, 0.1f, [&] { order.push_back("b"); });
    auto third = CoroutineTemplate::DoAfterNextFrameCoroutine(host, false, [&] { order.push_back("c"); });
    // Then returns the item that was added, so further calls extend the chain at its end, and the
    // first item is reached through the parents.
    auto tail = head->Then(second)->Then(third);
    EXPECT_EQ(tail->ParrentCoroutine()->ParrentCoroutine(), head);
    head.reset();
    tail.reset();  // nobody holds the chain now: it must still play to its end
    // a waits 0.1 s (6 frames); each next step starts in the frame after the one before has ended.
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    // The second step starts at frame 7 and waits 6 frames, so it is due at frame 13; frame 12 is
    // one too early.
    Frames(6);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // The third step starts at frame 14 and calls one frame later, at frame 15.
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineHelpers, StoppedOrOrphanedChainEndsWithoutItsNextSteps) {
    std::vector<std::string> order;
    auto head = CoroutineTemplate::WaitAndDoCoroutine(host, true, 0.1f, [&] { order.push_back("a"); });
    head->Then(CoroutineTemplate::WaitAndDoCoroutine(host, 0.1f, [&] { order.push_back("b"); }));
    Frames(2);
    // Frame 2 is before the first action at frame 6. As the head does not finish, the step after
    // it has nothing to start it.
    head->Stop();
    Frames(30);
    EXPECT_TRUE(order.empty());

    // A chain whose host is destroyed part-way is released with it (the sanitizer build checks for leaks).
    engine::SceneObject* other = world.CreateObject("other");
    auto* otherHost = other->AddComponent<Host>();
    CoroutineTemplate::WaitAndDoCoroutine(otherHost, true, 0.1f, [&] { order.push_back("x"); })
        ->Then(CoroutineTemplate::WaitAndDoCoroutine(otherHost, 0.1f, [&] { order.push_back("y"); }));
    world.Destroy(other);
    Frames(30);
    EXPECT_TRUE(order.empty());
}

TEST_F(RoutineHelpers, MissingActionIsReportedInsteadOfCalled) {
    // Has to exist before the step below, in which the error is logged.
    engine::LogCapture log;
    CoroutineTemplate::DoAfterNextFrameCoroutine(host, CoroutineTemplate::Action());
    world.Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
