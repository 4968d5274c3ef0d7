// Rotation conventions: left-handed, Euler angles in degrees applied Z, X, then Y.

#include <gtest/gtest.h>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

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

// The planar facing turns every enemy towards the car each frame. It must be the general look rotation to within
// a few roundings wherever the direction points, a pure turn about Y of unit length, exact where a quarter turn
// is exact, and must fall back to the general path where its own sums could overflow or read a non-number.
TEST(MathTest, PlanarLookRotationIsTheGeneralRotationAboutY) {
    const float denormal = std::numeric_limits<float>::denorm_min();
    std::vector<Vector2> directions = {
        {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.0f, -0.0f}, {-0.0f, 0.0f}, {-0.0f, -0.0f}, {0, 0},
        {1, -0.0f}, {-1, -0.0f}, {-0.0f, 1}, {-0.0f, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1},
        {1e-6f, 0}, {0, -1e-6f}, {1e-6f, 1e-6f}, {-7e-7f, 7e-7f},  // about the zero limit of 1e-12 squared
        {denormal, denormal}, {1e-30f, -1e-30f}, {1e-30f, 1}, {-1e-30f, -1}, {2e18f, -1e18f}, {3e18f, -2e18f},
        {1e19f, 1e19f}, {2e19f, 0}, {0, 1.8e19f}, {0, -1.8e19f}, {46, -0.001f}, {-0.001f, 46}, {0.1f, 45},
        {3, 4}, {-4, 3}, {-4, -3}, {4, -3}};
    // Every angle around the circle, at distances from a step to beyond the leap.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-3.2f, 3.2f), exponent(-5.0f, 3.0f);
    for (int i = 0; i < 20000; ++i) {
        const float a = angle(rng);
        const float r = std::pow(10.0f, exponent(rng));
        directions.emplace_back(r * std::sin(a), r * std::cos(a));
    }
    for (int i = 0; i <= 3600; ++i) {
        const float a = static_cast<float>(i) * 0.1f * 3.14159265f / 180.0f;
        directions.emplace_back(std::sin(a), std::cos(a));
    }
    for (const Vector2 d : directions) {
        const Quaternion general = LookRotation(Vector3(d.x, 0, d.y));
        // forward.y is not read: the planar path stands for a direction flattened to the ground.
        for (const float y : {0.0f, 5.0f}) {
            const Quaternion planar = LookRotationPlanar(Vector3(d.x, y, d.y));
            const auto where = [&] {
                return testing::Message() << "direction (" << d.x << ", " << d.y << "): general " << general.w << " "
                                          << general.x << " " << general.y << " " << general.z << ", planar "
                                          << planar.w << " " << planar.x << " " << planar.y << " " << planar.z;
            };
            const double dx = d.x, dz = d.y, len = std::sqrt(dx * dx + dz * dz);
            if (d.x * d.x + d.y * d.y < 1e-12f) {
                ASSERT_EQ(std::memcmp(&general, &planar, sizeof(Quaternion)), 0) << where();  // the identity
                continue;
            }
            ASSERT_EQ(planar.x, 0.0f) << where();
            ASSERT_EQ(planar.z, 0.0f) << where();
            ASSERT_GE(planar.w, 0.0f) << where();
            ASSERT_NEAR(glm::length(planar), 1.0f, 3e-7f) << where();
            const Vector3 facing = planar * kForward;
            ASSERT_NEAR(facing.x, dx / len, 1e-6) << where();
            ASSERT_NEAR(facing.z, dz / len, 1e-6) << where();
            // Where the general path's own sums do not overflow, the same rotation (q and -q are one).
            if (len < 3e18) {
                ASSERT_GE(std::abs(glm::dot(planar, general)), 1.0f - 3e-7f) << where();
            }
        }
    }
}

// On the axes: the identity, quarter turns and the half turn, to the last bits (x and z exactly 0).
TEST(MathTest, PlanarLookRotationTurnsByQuartersOnTheAxes) {
    const float half = std::sqrt(0.5f);
    const struct {
        Vector3 forward;
        Quaternion expected;  // (w, x, y, z)
    } cases[] = {
        {{0, 0, 1}, Quaternion(1, 0, 0, 0)},       {{0, 0, 7}, Quaternion(1, 0, 0, 0)},
        {{1, 0, 0}, Quaternion(half, 0, half, 0)}, {{-3, 0, 0}, Quaternion(half, 0, -half, 0)},
        {{0, 0, -1}, Quaternion(0, 0, 1, 0)},      {{0, 0, 0}, Quaternion(1, 0, 0, 0)},
        {{1e-7f, 0, 0}, Quaternion(1, 0, 0, 0)},  // below the zero limit: the identity, as the general path
    };
    for (const auto& c : cases) {
        const Quaternion q = LookRotationPlanar(c.forward);
        EXPECT_FLOAT_EQ(q.w, c.expected.w) << c.forward.x << "," << c.forward.z;
        EXPECT_EQ(q.x, c.expected.x) << c.forward.x << "," << c.forward.z;
        EXPECT_FLOAT_EQ(q.y, c.expected.y) << c.forward.x << "," << c.forward.z;
        EXPECT_EQ(q.z, c.expected.z) << c.forward.x << "," << c.forward.z;
    }
    // A direction that is not finite takes the general path's answer, whatever it is.
    for (const Vector3 odd : {Vector3(1, 0, std::nanf("")), Vector3(std::numeric_limits<float>::infinity(), 0, 1)}) {
        const Quaternion planar = LookRotationPlanar(odd);
        const Quaternion general = LookRotation(odd);
        EXPECT_EQ(std::memcmp(&planar, &general, sizeof(Quaternion)), 0) << odd.x << "," << odd.z;
    }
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
