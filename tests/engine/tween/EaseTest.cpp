// Easings: end points, known midpoints, parameters, designer curves and scene-data names.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenMotion.h"

using namespace engine;

namespace {

// One row of the table: the easing, the progress to evaluate it at, and the result. Most rows use
// 0.5, but the InOut rows use 0.25, because at 0.5 they give 0.5 whatever their family.
struct Midpoint {
    Ease ease;
    float at;
    float expected;
};

// Values worked out by hand from the closed forms of each family.
const Midpoint kMidpoints[] = {
    {Ease::Linear, 0.5f, 0.5f},        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::OutElastic, 0.15f, 1.3535534f},  // half a period in: the first crest, 2^-1.5 above 1
};

TEST(EaseTest, EveryEasingStartsAtZeroEndsAtOneAndInOutPassesHalfway) {
    // Walks the enum's name table, so an easing added there is tested without a change here.
    for (const auto& [name, ease] : EnumNames<Ease>::values) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-6f);
        EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-6f);
        if (std::string(name).starts_with("InOut")) {
            EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f);
        }
    }
}

TEST(EaseTest, KnownValuesInside) {
    for (const Midpoint& m : kMidpoints) {
        SCOPED_TRACE(EaseName(m.ease));
        EXPECT_NEAR(EvaluateEase(m.ease, m.at), m.expected, 1e-5f);
    }
}

TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutCirc, 1.0001f), 1.0f);
    // Without the clamp, OutQuad at -0.5 would give 1 - 1.5 * 1.5 = -1.25.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, -0.5f), 0.0f);
}

TEST(EaseTest, OvershootAndElasticParametersChangeTheShape) {
    // With next to no overshoot the curve is 1 + (t - 1)^3, which is 0.875 at one half.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0001f), 1 - 0.125f, 1e-3f);  // almost a cubic
    // Overshoot 3 gives 1 - 4 * 0.125 + 3 * 0.25 = 1.25, against about 1.088 by default.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.5f, 3.0f), EvaluateEase(Ease::OutBack, 0.5f));
    // A longer period moves the first crest later.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.3f, 1, 0.6f), 1.125f, 1e-5f);
}

TEST(EaseTest, NamesRoundTrip) {
    EXPECT_STREQ(EaseName(Ease::InOutCubic), "InOutCubic");
    EXPECT_STREQ(EaseName(kDefaultEase), "OutQuad");
}

TEST(EaseTest, ADesignerCurveEasesOverItsOwnKeyRange) {
    // The node is built by hand, without a world, and merely points at the cold part, so both must
    // live through the test.
    detail::TweenNodeCold cold;
    detail::TweenNode node;
    node.cold = &cold;
    node.useCurve = true;
    node.cold->curve = Curve::EaseInOut();
    // EaseInOut is expected to follow 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(detail::EasedProgress(node, 0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-5f);
    node.cold->curve = Curve::Linear();
    EXPECT_NEAR(detail::EasedProgress(node, 0.3f), 0.3f, 1e-5f);
    // Keys from 0 to 2 seconds: progress 0.5 reads the curve at 1 second.
    node.cold->curve = Curve({{0, 0, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}});
    EXPECT_NEAR(detail::EasedProgress(node, 0.5f), 0.5f, 1e-5f);
}

}  // namespace
