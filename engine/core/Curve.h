#pragma once
// Designer curves: key frames with in and out tangents, evaluated as cubic Hermite segments.
//
// Copies share their keys (copy on write): a tween or a cloned component that takes a curve copies a pointer, not
// the keys, so it allocates nothing; AddKey gives the curve its own keys first.

#include <memory>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving this key
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // The straight line from (0, 0) to (1, 1).
    static Curve Linear();
    // From (0, 0) to (1, 1) with zero slope at both ends: 3t^2 - 2t^3.
    static Curve EaseInOut();
    static Curve Constant(float value);

    // Value at `time`; before the first key the first value, after the last key the last value, 0 when empty.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const;
    bool empty() const { return !keys_ || keys_->empty(); }
    void AddKey(Keyframe key);

private:
    std::shared_ptr<const std::vector<Keyframe>> keys_;  // sorted by time; null when empty
};

}  // namespace engine
