#include "Korvane/UI/BernoulliLemniscate.h"

#include <cmath>

namespace Korvane::UI {

std::vector<engine::Vector2> BernoulliLemniscate::GeneratePoint(engine::Vector3 center,
                                                                float distanceFromFocusToCenter) {
    const float a = distanceFromFocusToCenter * 1.4142135f;
    std::vector<engine::Vector2> points;
    // The parameter counted in steps, so rounding cannot add or drop a point at the end.
    for (int i = 0;; ++i) {
        const float t = static_cast<float>(i) * accuracy;
        if (!(t < maxRotateAngle)) break;
        const float s = std::sin(t);
        const float c = std::cos(t);
        const float k = 1 + s * s;
        points.emplace_back(center.x + a * c / k, center.y + a * s * c / k);
    }
    return points;
}

}  // namespace Korvane::UI
