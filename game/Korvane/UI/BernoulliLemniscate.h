#pragma once
// The figure-eight path of the drag hint: a lemniscate of Bernoulli lying on its side.

#include <vector>

#include "engine/core/Math.h"

namespace Korvane::UI {

class BernoulliLemniscate {
public:
    static constexpr float maxRotateAngle = 6.21f;  // radians: the parameter runs below this
    static constexpr float accuracy = 0.1f;         // the parameter's step

    // The 63 points of the curve for t = 0, 0.1, ... 6.2, centred on `center` (its z ignored), with each focus
    // `distanceFromFocusToCenter` left and right of the centre. The first point is the right tip.
    static std::vector<engine::Vector2> GeneratePoint(engine::Vector3 center, float distanceFromFocusToCenter);
};

}  // namespace Korvane::UI
