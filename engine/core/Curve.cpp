/*
 * Builds key lists and evaluates them as cubic Hermite segments. The constructor and AddKey both
 * keep keys in time order, which the binary search in Evaluate relies on, and both publish a new
 * list instead of changing a shared one.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) {
    if (keys.empty()) return;
    // Stable, so keys with equal times keep their given order: the curve arrives at the first and
    // leaves from the last, which makes a step.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& Curve::keys() const {
    static const std::vector<Keyframe> kNone;
    return keys_ ? *keys_ : kNone;
}

Curve Curve::Linear() { return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
Curve Curve::EaseInOut() { return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }
Curve Curve::Constant(float value) { return Curve({{0, value, 0, 0}, {1, value, 0, 0}}); }

void Curve::AddKey(Keyframe key) {
    // Never in place: other copies may share the keys.
    std::vector<Keyframe> next = keys();
    auto at = std::upper_bound(next.begin(), next.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    next.insert(at, key);
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(next));
}

float Curve::Evaluate(float time) const {
    if (empty()) return 0;
    const std::vector<Keyframe>& keys = *keys_;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time lies strictly between the first and last key here, so hi is neither begin nor end
    // and hi - 1 exists.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per unit of time, so dt scales them to the segment. EaseInOut at 0.25
    // gives h01 = -0.03125 + 0.1875 = 0.15625, which is the result.
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
