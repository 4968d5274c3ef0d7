// Transform tweens: positions, axes, jumps, rotations, scales, punches, shakes, and their target object.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// The parent stands at x = 10 with the child at its local origin, so world and local positions
// differ by 10 in x and a tween that confuses the two spaces fails.
class TransformTweenTest : public TweenFixture {
protected:
    TransformTweenTest() {
        parent = world.CreateObject("parent");
        parent->transform.SetPosition({10, 0, 0});
        child = parent->CreateChild("child");
    }
    Transform& t() { return child->transform; }

    static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
    // Compares rotations by the angle between them, not by components, so one limit fits the
    // different ways of turning.
    static float RotationAngle(Quaternion a, Quaternion b) { return Angle(a, b); }

    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
};

TEST_F(TransformTweenTest, WorldAndLocalPositionsReachTheirEnds) {
    TweenPosition(t(), {0, 2, 0}, 1);
    Seconds(1);
    ExpectNear(t().position(), {0, 2, 0});
    // World (0, 2, 0) less the parent's (10, 0, 0).
    ExpectNear(t().localPosition(), {-10, 2, 0});

    TweenLocalPosition(t(), {1, 1, 1}, 0.5f);
    Seconds(0.5f);
    ExpectNear(t().localPosition(), {1, 1, 1});
}

TEST_F(TransformTweenTest, OneAxisTweensLeaveTheOtherAxesToOthers) {
    // The drone's leg: x and z tweened apart, height untouched.
    TweenPositionX(t(), 14, 1).SetEase(Ease::Linear);
    // The three tweens run together on one position, so each may change its own axis and must keep
    // what the others wrote.
    TweenPositionZ(t(), -4, 1).SetEase(Ease::Linear);
    TweenLocalPositionY(t(), 3, 0.5f).SetEase(Ease::Linear);
    Seconds(0.5f);
    // Halfway, x has gone from 10 to 12 and z from 0 to -2, while the shorter height tween has
    // already reached 3.
    ExpectNear(t().position(), {12, 3, -2});
    Seconds(0.5f);
    ExpectNear(t().position(), {14, 3, -4});
}

TEST_F(TransformTweenTest, AJumpPeaksAtItsHeightAndLandsOnItsTarget) {
    child->transform.SetPosition({0, 1, 0});
    // Starts below any height in the test, so the first update replaces it.
    float peak = -1e9f;
    TweenJump(t(), {4, 1, 0}, 2, 1, 1).SetEase(Ease::Linear).OnUpdate([&] { peak = std::max(peak, t().position().y); });
    Seconds(0.5f);
    ExpectNear(t().position(), {2, 3, 0});  // halfway: up by the full height
    Seconds(0.5f);
    ExpectNear(t().position(), {4, 1, 0});
    EXPECT_NEAR(peak, 3, 1e-3f);

    // Two hops in local space (now at (-6, 1, 0) below the parent): each peaks at its middle, and they meet
    // on the straight line halfway.
    TweenLocalJump(t(), {0, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
    Seconds(0.25f);
    // The first of two hops is at its top: the straight line from y = 1 to 0 is at 0.75 here, and
    // the hop adds its full height of 1.
    EXPECT_NEAR(t().localPosition().y, 0.75f + 1, 1e-3f);
    Seconds(0.25f);
    // Between the hops nothing is added, which leaves the line's own height of 0.5.
    EXPECT_NEAR(t().localPosition().y, 0.5f, 1e-3f);
    Seconds(0.5f);
    ExpectNear(t().localPosition(), {0, 0, 0});
}

TEST_F(TransformTweenTest, RotationModes) {
    // Shortest: from 350 to 10 degrees of yaw turns 20 degrees, not 340.
    t().SetLocalEulerAngles({0, 350, 0});
    TweenLocalRotation(t(), Vector3(0, 10, 0), 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    // Halfway along the short arc is 360 degrees, the same as 0; the long way round would be at
    // 180.
    EXPECT_LT(RotationAngle(t().localRotation(), EulerToQuaternion({0, 0, 0})), 0.1f);
    Seconds(0.5f);
    EXPECT_LT(RotationAngle(t().localRotation(), EulerToQuaternion({0, 10, 0})), 0.1f);

    // Full way: 720 degrees of roll pass through 180 at a quarter.
    t().SetLocalEulerAngles({0, 0, 0});
    TweenLocalRotation(t(), Vector3(0, 0, 720), 1, RotateMode::FullWay).SetEase(Ease::Linear);
    Seconds(0.25f);
    // This is the check that tells the modes apart: 720 degrees ends where it began, so a shortest
    // turn would not move.
    EXPECT_LT(RotationAngle(t().localRotation(), EulerToQuaternion({0, 0, 180})), 0.1f);
    Seconds(0.75f);
    EXPECT_LT(RotationAngle(t().localRotation(), Quaternion(1, 0, 0, 0)), 0.1f);

    // Quaternion end, world space.
    const Quaternion look = LookRotation({1, 0, 1});
    TweenRotation(t(), look, 0.5f);
    Seconds(0.5f);
    EXPECT_LT(RotationAngle(t().rotation(), look), 0.1f);
}

TEST_F(TransformTweenTest, IncrementalAddedRotationKeepsTurningPast360) {
    // The spinner: +90 degrees about z per second, for ever.
    t().SetLocalEulerAngles({0, 0, 0});
    TweenLocalRotation(t(), Vector3(0, 0, 90), 1, RotateMode::AddLocal)
        .SetEase(Ease::Linear)
        .SetLoops(kInfiniteLoops, LoopType::Incremental);
    Seconds(2.5f);
    // 2.5 loops of 90 degrees. Each loop has to go on from the end of the one before; a plain
    // restart would show 45 here.
    EXPECT_LT(RotationAngle(t().localRotation(), EulerToQuaternion({0, 0, 225})), 0.1f);
    Seconds(3.0f);
    // After 5.5 seconds the turn is 495 degrees, which is 135 past a full circle.
    EXPECT_LT(RotationAngle(t().localRotation(), EulerToQuaternion({0, 0, 135})), 0.1f);  // 495 degrees
}

TEST_F(TransformTweenTest, ScaleUniformOrVectorAndFrom) {
    TweenScale(t(), 2.0f, 0.5f);
    Seconds(0.5f);
    ExpectNear(t().localScale(), Vector3(2));
    // Pops in from zero: applied at once, before any frame.
    TweenScale(t(), Vector3(1, 2, 3), 0.25f).From(0.0f).SetEase(Ease::OutBack);
    // No frame has run since From, so the object cannot show its old scale of 2 for a moment.
    ExpectNear(t().localScale(), Vector3(0));
    Seconds(0.25f);
    ExpectNear(t().localScale(), {1, 2, 3});
}

TEST_F(TransformTweenTest, PunchAndShakeEndWhereTheyBegan) {
    t().SetLocalPosition({1, 2, 3});
    t().SetLocalScale(Vector3(1));
    float farthest = 0, largest = 0;
    PunchScale(t(), {0.15f, 0.15f, 0}, 0.35f, 1, 1).SetUpdate(true).OnUpdate([&] {
        largest = std::max(largest, glm::length(t().localScale() - Vector3(1)));
    });
    ShakePosition(t(), 0.5f, 0.5f, 10, 90, true).OnUpdate([&] {
        farthest = std::max(farthest, glm::length(t().localPosition() - Vector3(1, 2, 3)));
    });
    // Long enough for the punch of 0.35 s and the shake of 0.5 s to finish.
    Seconds(0.5f);
    // A tighter limit than elsewhere: the start has to be restored, not just approached, or
    // repeated effects would drift.
    ExpectNear(t().localScale(), Vector3(1), 1e-5f);
    ExpectNear(t().localPosition(), {1, 2, 3}, 1e-5f);
    // Proves that the effects moved something; a tween that did nothing would pass the two checks
    // above.
    EXPECT_GT(largest, 0.05f);
    EXPECT_GT(farthest, 0.05f);
    // The offset may reach 0.5 on each of three axes at once, so its length is at most 0.5 *
    // sqrt(3), about 0.866.
    EXPECT_LE(farthest, 0.5f * std::sqrt(3.0f) + 1e-4f);
}

TEST_F(TransformTweenTest, ShakesRepeatWithTheSameSeed) {
    auto run = [](uint64_t seed) {
        // Every run gets a fresh world, so the seed is the one thing that differs between runs.
        World w({.assetsDir = HORDEDRIVE_ASSETS, .seed = seed});
        w.scenes.CreateScene("s");
        SceneObject* o = w.CreateObject("o");
        ShakeScale(o->transform, 1, 1.0f, 10, 90, false);
        // Stops in the middle of the shake; at its end the scale would be back at rest for any
        // seed.
        for (int i = 0; i < 20; ++i) w.Step();
        return o->transform.localScale();
    };
    // Compared exactly, without a tolerance: equal seeds must repeat the same numbers.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(TransformTweenTest, TweensOfAnObjectDieWithItAndCanBeKilledByTransform) {
    Tween move = TweenPosition(t(), {5, 5, 5}, 1);
    Tween spin = TweenLocalRotation(t(), Vector3(0, 90, 0), 1);
    EXPECT_TRUE(IsTweening(t()));
    // The result is the number of tweens ended: the move and the spin.
    EXPECT_EQ(KillTweens(t()), 2);
    EXPECT_FALSE(move.IsActive() || spin.IsActive());

    Tween scale = TweenScale(parent->transform, 3.0f, 1);
    Frames(1);
    // Takes the child along with it, so t() must not be used from here on.
    world.Destroy(parent);
    Frames(2);
    EXPECT_FALSE(scale.IsActive());
}

TEST_F(TransformTweenTest, AnObjectInNoWorldGetsADeadHandle) {
    LogCapture log;
    // Made directly rather than through a world, so there is nothing to run a tween for it.
    SceneObject loose("loose");
    Tween t = TweenPosition(loose.transform, {1, 1, 1}, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains("Tween:", LogLevel::Warning));
    t.SetEase(Ease::Linear).OnComplete([] {}).Kill();  // every call on it is harmless
}

}  // namespace
