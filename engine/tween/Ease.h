#pragma once
// Easing: how a tween's progress maps onto its value.
//
// An easing takes the linear progress t in [0, 1] and returns the eased progress, 0 at t = 0 and 1 at t = 1.
// Back and Elastic leave [0, 1] on the way (overshoot). Tweens that name no easing use kDefaultEase. Designer
// curves (engine::Curve) are the other kind of easing: see Tween::SetEase(const Curve&).
//
// Ease is a scene-data enumeration: a designer field of type Ease is written by name ("OutBounce").

#include "engine/core/Fields.h"

namespace engine {

enum class Ease : unsigned char {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The easing of every tween that names none ("the library's default easing").
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back easings: how far they overshoot (10 % for the Out variant).
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic easings: amplitude (values below 1 act as 1) and period as a fraction of the tween's duration.
inline constexpr float kDefaultElasticAmplitude = 1.0f;
inline constexpr float kDefaultElasticPeriod = 0.3f;
inline constexpr float kDefaultElasticInOutPeriod = 0.45f;

// Eased progress for linear progress `t` (clamped to [0, 1]). `overshootOrAmplitude` is the Back overshoot or
// the Elastic amplitude and `period` the Elastic period; 0 picks the defaults above. Other easings ignore both.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = 0, float period = 0);

// The polynomial easings (Linear, Quad, Cubic) of `t` already in [0, 1], inline for the tween loop; EvaluateEase
// uses the same code, so both give the same value. False for the others.
inline bool EvaluatePolynomialEase(Ease ease, float t, float& out) {
    switch (ease) {
        case Ease::Linear: out = t; return true;
        case Ease::InQuad: out = t * t; return true;
        case Ease::OutQuad: out = t * (2 - t); return true;
        case Ease::InOutQuad: out = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); return true;
        case Ease::InCubic: out = t * t * t; return true;
        case Ease::OutCubic: {
            const float u = 1 - t;
            out = 1 - u * u * u;
            return true;
        }
        case Ease::InOutCubic: {
            const float u = 1 - t;
            out = t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
            return true;
        }
        default: return false;
    }
}

// The scene-data name of an easing ("InOutCubic").
const char* EaseName(Ease ease);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, {"Linear", engine::Ease::Linear}, {"InSine", engine::Ease::InSine},
                  {"OutSine", engine::Ease::OutSine}, {"InOutSine", engine::Ease::InOutSine},
                  {"InQuad", engine::Ease::InQuad}, {"OutQuad", engine::Ease::OutQuad},
                  {"InOutQuad", engine::Ease::InOutQuad}, {"InCubic", engine::Ease::InCubic},
                  {"OutCubic", engine::Ease::OutCubic}, {"InOutCubic", engine::Ease::InOutCubic},
                  {"InQuart", engine::Ease::InQuart}, {"OutQuart", engine::Ease::OutQuart},
                  {"InOutQuart", engine::Ease::InOutQuart}, {"InQuint", engine::Ease::InQuint},
                  {"OutQuint", engine::Ease::OutQuint}, {"InOutQuint", engine::Ease::InOutQuint},
                  {"InExpo", engine::Ease::InExpo}, {"OutExpo", engine::Ease::OutExpo},
                  {"InOutExpo", engine::Ease::InOutExpo}, {"InCirc", engine::Ease::InCirc},
                  {"OutCirc", engine::Ease::OutCirc}, {"InOutCirc", engine::Ease::InOutCirc},
                  {"InBack", engine::Ease::InBack}, {"OutBack", engine::Ease::OutBack},
                  {"InOutBack", engine::Ease::InOutBack}, {"InElastic", engine::Ease::InElastic},
                  {"OutElastic", engine::Ease::OutElastic}, {"InOutElastic", engine::Ease::InOutElastic},
                  {"InBounce", engine::Ease::InBounce}, {"OutBounce", engine::Ease::OutBounce},
                  {"InOutBounce", engine::Ease::InOutBounce})
