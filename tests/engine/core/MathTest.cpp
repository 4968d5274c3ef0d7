// Rotation conventions: left-handed, Euler angles in degrees applied Z, X, then Y.

#include <gtest/gtest.h>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Checks the maths helpers against results worked out by hand: rotations by turning an axis and
// seeing where it lands, curves against their formulas, random numbers by drawing many and testing
// the bounds. Vectors are compared by distance, which must stay below 0.001; a failure prints the
// first argument, so the computed value goes first.
void ExpectNear(Vector3 a, Vector3 b) { EXPECT_LT(glm::distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z; }

TEST(MathTest, YawTurnsForwardTowardsRight) {
    ExpectNear(EulerToQuaternion({0, 90, 0}) * kForward, kRight);
    ExpectNear(EulerToQuaternion({90, 0, 0}) * kForward, -kUp);  // pitch down
    ExpectNear(EulerToQuaternion({0, 0, 90}) * kRight, kUp);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    // Angles are compared as plain numbers, so 350 must come back as 350 and not as the equal turn
    // -10.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 5), Vector3(30, 0, 200)}) {
        ExpectNear(QuaternionToEuler(EulerToQuaternion(e)), e);
    }
}

TEST(MathTest, LookRotationFacesTheDirection) {
    const Vector3 d = glm::normalize(Vector3(1, 0, 1));
    ExpectNear(LookRotation(d) * kForward, d);
    ExpectNear(LookRotation(d) * kUp, kUp);
    ExpectNear(LookRotation(kUp) * kForward, kUp);  // degenerate up still gives a rotation
}

TEST(MathTest, RoundHalvesToEven) {
    EXPECT_EQ(RoundToInt(0.5f), 0);
    EXPECT_EQ(RoundToInt(1.5f), 2);
    // Rounding halves away from zero would give -3.
    EXPECT_EQ(RoundToInt(-2.5f), -2);
}

TEST(MathTest, NamedCurves) {
    const Curve linear = Curve::Linear();
    const Curve ease = Curve::EaseInOut();
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(linear.Evaluate(t), t, 1e-5f);
        // At t = 0.25 this is 0.1875 - 0.03125 = 0.15625.
        EXPECT_NEAR(ease.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-5f);
    }
    // Outside 0 to 1 the curve holds its end values.
    EXPECT_EQ(ease.Evaluate(-1), 0);
    EXPECT_EQ(ease.Evaluate(2), 1);
}

TEST(MathTest, RandomRangesHaveTheDocumentedEnds) {
    RandomSource r(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = r.Range(0, 3);
        ASSERT_GE(n, 0);
        // The upper end is left out for whole numbers but allowed for floats.
        ASSERT_LT(n, 3);
        const float f = r.Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
        sawMin |= n == 0;
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its lower end.
    EXPECT_EQ(r.Range(4, 4), 4);
    RandomSource a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32()) << "same seed, same sequence";
}

}  // namespace
