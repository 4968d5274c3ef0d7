/*
 * Turns the progress of a tween, 0 to 1, into an eased value by the formula of the chosen Ease,
 * and gives the easings their names. EvaluateEase clamps the progress, hands the linear, quadratic
 * and cubic kinds to EvaluatePolynomialEase and computes the others itself, with helpers for
 * bounce and elastic. Back and elastic curves leave the range 0 to 1 on the way. No state is kept
 * between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness. The first reaches 1 at t = 1 / d because n is d squared; each
// later one is shifted to its own middle and raised so that its ends touch 1. The second is 0.5 /
// d wide on either side, which costs 0.25 of height, hence 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes the sine start at the right place for the given amplitude.
float ElasticShift(float& amplitude, float period) {
    // asin accepts at most 1, so smaller amplitudes are raised to 1, also for the caller through
    // the reference. A quarter period is what the formula below gives for amplitude 1.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // At this shift the amplitude times the sine is -1 when its time is 0, which makes the elastic
    // curves meet their end values. Amplitude 2 gives a twelfth of the period.
    return period / kTwoPi * std::asin(1 / amplitude);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Zero or a negative value selects the default. Only the back easings use s; the elastic ones
    // have a default of their own.
    const float s = overshootOrAmplitude > 0 ? overshootOrAmplitude : kDefaultOvershoot;
    switch (ease) {
        case Ease::Linear:
        case Ease::InQuad:
        case Ease::OutQuad:
        case Ease::InOutQuad:
        case Ease::InCubic:
        case Ease::OutCubic:
        case Ease::InOutCubic: {
            float out = t;
            EvaluatePolynomialEase(ease, t, out);
            return out;
        }
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            const float u = 1 - t;
            // Both halves give 0.5 in the middle: 8 * 0.5^4 = 0.5.
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            const float u = 1 - t;
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
        }
        // The exponential easings are exact at both ends (the formula alone misses 0 and 1 by 2^-10).
        case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(-20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt((2 - t) * t);
        // The max keeps rounding from putting a tiny negative number under the root.
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                            : 0.5f * (std::sqrt(std::max(0.0f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1);
        // Negative while t is below s / (s + 1): with s = 1, t = 0.25 gives 0.0625 * (0.5 - 1) =
        // -0.03125.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so a larger factor is needed to keep the
            // overshoot: for s near 1.7 it stays at about 0.1.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * u * u * ((k + 1) * u - k);
            }
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            // The ends are returned directly because the decaying exponential never quite reaches
            // zero.
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            float a = overshootOrAmplitude > 0 ? overshootOrAmplitude : kDefaultElasticAmplitude;
            const bool inOut = ease == Ease::InOutElastic;
            const float p = period > 0 ? period : (inOut ? kDefaultElasticInOutPeriod : kDefaultElasticPeriod);
            const float shift = ElasticShift(a, p);
            if (ease == Ease::OutElastic) {
                return a * std::exp2(-10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
            }
            if (ease == Ease::InElastic) {
                const float u = t - 1;
                return -(a * std::exp2(10 * u) * std::sin((u - shift) * kTwoPi / p));
            }
            // Runs from -1 to 1. At 0 the sine term is -1 / a, so both halves meet at 0.5.
            const float u = 2 * t - 1;
            if (u < 0) return -0.5f * a * std::exp2(10 * u) * std::sin((u - shift) * kTwoPi / p);
            return 0.5f * a * std::exp2(-10 * u) * std::sin((u - shift) * kTwoPi / p) + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Two half-size bounces, the first one mirrored: t = 0.25 gives 0.5 * (1 - OutBounce(0.5))
        // = 0.5 * (1 - 0.765625), about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (1 + OutBounce(2 * t - 1));
    }
    return t;
}

const char* EaseName(Ease ease) {
    for (const auto& [name, value] : EnumNames<Ease>::values) {
        if (value == ease) return name;
    }
    // A value not in the table gets this name, so the result is never null.
    return "Linear";
}

}  // namespace engine
