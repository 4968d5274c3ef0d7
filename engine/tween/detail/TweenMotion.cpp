/*
 * Reads a tween's current value, works out its value at a given progress and writes it back.
 * CaptureStart comes first and fills the node's start and change, or its start and end rotations;
 * ApplyProgress then eases the progress, builds the value for the node's motion and writes it.
 * Vectors pass through ReadValue and WriteValue, which respect the axis mask, while rotations
 * travel separately as quaternions. Nothing is kept here between calls: the state is in the node
 * and its cold part.
 */
#include "engine/tween/detail/TweenMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace engine::detail {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Transform channels always target the SceneObject that holds the transform.
Transform& TransformOf(const TweenNode& node) {
    // The resolved pointer is used without a null test, so callers must know the target is alive,
    // which TargetsAlive tells them.
    return static_cast<SceneObject*>(Object::Resolve(node.target))->transform;
}

Quaternion ReadRotation(const TweenNode& node) {
    Transform& t = TransformOf(node);
    return node.channel == Channel::Rotation ? t.rotation() : t.localRotation();
}

void WriteRotation(const TweenNode& node, Quaternion q) {
    Transform& t = TransformOf(node);
    if (node.channel == Channel::Rotation) {
        t.SetRotation(q);
    } else {
        t.SetLocalRotation(q);
    }
}

void WriteAll(TweenNode& node, const Vector4& v) {
    switch (node.channel) {
        case Channel::Custom: (*node.set)(v); break;
        case Channel::Field:
            for (int i = 0; i < node.components; ++i) node.field[i] = v[i];
            break;
        case Channel::Position: TransformOf(node).SetPosition(Vector3(v)); break;
        case Channel::LocalPosition: TransformOf(node).SetLocalPosition(Vector3(v)); break;
        case Channel::LocalScale: TransformOf(node).SetLocalScale(Vector3(v)); break;
        case Channel::Rotation:
        // Rotations are quaternions and go through WriteRotation, so nothing is written for them
        // here.
        case Channel::LocalRotation: break;
    }
}

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Uniform in [-1, 1], a pure function of (seed, index, lane) so a shake needs no stored key points.
float Signed(uint32_t seed, int index, int lane) {
    // The lane fills the low four bits and the index starts above them, so lanes below 16 never
    // collide with a neighbouring index.
    const uint64_t h = Mix((static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(index) << 4) ^
                           static_cast<uint64_t>(lane));
    // The top 24 bits of the hash divided by 2^23 give 0 up to just under 2, then shifted down by
    // 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

Vector3 UnitVector(uint32_t seed, int index, int lane) {
    Vector3 v(Signed(seed, index, lane), Signed(seed, index, lane + 1), Signed(seed, index, lane + 2));
    const float len = glm::length(v);
    // A nearly zero vector has no usable direction, so the x axis stands in and the division stays
    // finite.
    return len > 1e-4f ? v / len : Vector3(1, 0, 0);
}

}  // namespace

bool TargetsAlive(const TweenNode& node) {
    // Slot 0 means no target was set, which counts as alive; only a set handle that no longer
    // resolves ends the tween.
    if (node.target.slot != 0 && !Object::Resolve(node.target)) return false;
    if (node.link.slot != 0 && !Object::Resolve(node.link)) return false;
    return true;
}

Vector4 ReadValue(const TweenNode& node) {
    switch (node.channel) {
        case Channel::Custom: return node.cold->get ? node.cold->get() : Vector4(0);
        case Channel::Field: {
            Vector4 v(0);
            for (int i = 0; i < node.components; ++i) v[i] = node.field[i];
            return v;
        }
        case Channel::Position: return Vector4(TransformOf(node).position(), 0);
        case Channel::LocalPosition: return Vector4(TransformOf(node).localPosition(), 0);
        case Channel::LocalScale: return Vector4(TransformOf(node).localScale(), 0);
        case Channel::Rotation:
        case Channel::LocalRotation: break;
    }
    return Vector4(0);
}

void WriteValue(TweenNode& node, const Vector4& value) {
    // One bit per component: three components give 7, so an axes mask of 2 writes y alone and
    // takes the merging path below.
    const unsigned all = (1u << node.components) - 1;
    if ((node.axes & all) == all) {
        WriteAll(node, value);
        return;
    }
    // One-axis tweens read the other axes fresh, so tweens of different axes of one transform combine.
    Vector4 merged = ReadValue(node);
    for (int i = 0; i < node.components; ++i) {
        if (node.axes & (1u << i)) merged[i] = value[i];
    }
    WriteAll(node, merged);
}

void CaptureStart(TweenNode& node) {
    switch (node.motion) {
        case Motion::Lerp: {
            if (!node.hasStart) node.start = ReadValue(node);
            const Vector4 end = node.relative ? node.start + node.cold->end : node.cold->end;
            node.change = end - node.start;
            for (int i = 0; i < 4; ++i) {
                // Axes the tween does not own get no change.
                if (!(node.axes & (1u << i))) node.change[i] = 0;
            }
            break;
        }
        case Motion::Jump:
            node.start = ReadValue(node);
            node.change = node.cold->end - node.start;
            break;
        case Motion::Punch:
        case Motion::Shake: node.start = ReadValue(node); break;
        case Motion::RotateShortest:
            node.cold->startRotation = ReadRotation(node);
            // An end given as a quaternion is already in endRotation and must not be overwritten
            // from the Euler value.
            if (!node.endIsRotation) {
                const Vector3 end = node.relative ? QuaternionToEuler(node.cold->startRotation) + Vector3(node.cold->end)
                                                  : Vector3(node.cold->end);
                node.cold->endRotation = EulerToQuaternion(end);
            }
            break;
        case Motion::RotateFullWay: {
            node.cold->startRotation = ReadRotation(node);
            // Interpolating Euler angles rather than quaternions keeps turns longer than half a
            // circle, which the shortest path would lose.
            node.start = Vector4(QuaternionToEuler(node.cold->startRotation), 0);
            const Vector4 end = node.relative ? node.start + node.cold->end : node.cold->end;
            node.change = end - node.start;
            break;
        }
        case Motion::RotateAddLocal:
        case Motion::RotateAddWorld:
            node.cold->startRotation = ReadRotation(node);
            node.change = node.cold->end;
            break;
    }
}

float EasedProgress(const TweenNode& node, float t) {
    // The range test relies on the Back and Elastic easings standing together in the Ease enum.
    if (!node.useCurve) {
        // Only Back and Elastic read their parameters, which live outside the hot part of the node.
        const bool parametric = node.ease >= Ease::InBack && node.ease <= Ease::InOutElastic;
        return parametric ? EvaluateEase(node.ease, t, node.cold->easeParam, node.cold->easePeriod) : EvaluateEase(node.ease, t);
    }
    const auto& keys = node.cold->curve.keys();
    if (keys.empty()) return t;
    const float first = keys.front().time, last = keys.back().time;
    // Progress is stretched over the curve's own key times: with keys from 2 to 4, t = 0.25
    // samples the curve at 2.5. A curve without keys leaves progress linear.
    return node.cold->curve.Evaluate(first + std::clamp(t, 0.0f, 1.0f) * (last - first));
}

float PunchWave(float e, int vibrato, float elasticity) {
    e = std::clamp(e, 0.0f, 1.0f);
    // Zero vibrato gives half a wave, a single swing out and back that never goes negative.
    const float waves = vibrato > 0 ? static_cast<float>(vibrato) : 0.5f;
    float s = std::sin(kTwoPi * waves * e);
    if (s < 0) s *= elasticity;
    return s * (1 - e);
}

Vector3 ShakeOffset(const TweenNode& node, float e) {
    e = std::clamp(e, 0.0f, 1.0f);
    // The count is per second: 10 over 0.5 s makes 5 segments. At least two are needed, since both
    // end points are zero and only an inner point moves anything.
    const int points = std::max(2, static_cast<int>(std::lround(static_cast<float>(node.cold->count) * node.duration)));
    const float x = e * static_cast<float>(points);
    // The cap matters at e = 1, where x equals the number of points: k stays on the last segment
    // and f becomes 1, landing exactly on the zero end point.
    const int k = std::min(points - 1, static_cast<int>(x));
    const float f = x - static_cast<float>(k);
    const Vector3 base = UnitVector(node.cold->seed, 0, 0);
    const float maxTurn = glm::radians(std::clamp(node.cold->height, 0.0f, 180.0f));
    auto point = [&](int i) -> Vector3 {
        if (i <= 0 || i >= points) return Vector3(0);  // starts and ends exactly at the start value
        const float fade = node.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(points) : 1;
        // Successive points lie on opposite sides of the start value, then each is turned by a
        // random angle of at most maxTurn.
        Vector3 dir = (i % 2 == 1) ? base : -base;
        if (maxTurn > 0) dir = glm::angleAxis(Signed(node.cold->seed, i, 7) * maxTurn, UnitVector(node.cold->seed, i, 3)) * dir;
        return dir * Vector3(node.cold->end) * fade;
    };
    return glm::mix(point(k), point(k + 1), f);
}

void ApplyProgress(TweenNode& node, float t, int increments) {
    const float e = EasedProgress(node, t);
    // Finished incremental passes add whole changes: after 2 passes with e = 0.25, the value is
    // start plus 2.25 times the change. Punch, shake and shortest rotation ignore the count.
    const float k = static_cast<float>(increments);
    switch (node.motion) {
        case Motion::Lerp: WriteValue(node, node.start + node.change * (k + e)); break;
        case Motion::Jump: {
            Vector4 v = node.start + node.change * (k + e);
            float u = e * static_cast<float>(node.cold->count);
            // Keeps the position within the current hop: with 2 jumps, e = 0.25 gives u = 0.5, the
            // top of the first hop, and e = 1 gives u = 0, so the jump ends without extra height.
            u -= std::floor(u);
            v.y += node.cold->height * 4 * u * (1 - u);  // one parabola per hop, peaking at `height` halfway
            WriteValue(node, v);
            break;
        }
        case Motion::Punch:
            WriteValue(node, node.start + node.cold->end * PunchWave(e, node.cold->count, node.cold->height));
            break;
        case Motion::Shake: WriteValue(node, node.start + Vector4(ShakeOffset(node, e), 0)); break;
        case Motion::RotateShortest:
            // Unclamped, so easings that leave the range 0 to 1 can overshoot the end rotation.
            WriteRotation(node, SlerpUnclamped(node.cold->startRotation, node.cold->endRotation, e));
            break;
        case Motion::RotateFullWay:
            WriteRotation(node, EulerToQuaternion(Vector3(node.start + node.change * (k + e))));
            break;
        case Motion::RotateAddLocal:
            // The added turn on the right acts about the start rotation's own axes; the world
            // variant below puts it on the left.
            WriteRotation(node, node.cold->startRotation * EulerToQuaternion(Vector3(node.change) * (k + e)));
            break;
        case Motion::RotateAddWorld:
            WriteRotation(node, EulerToQuaternion(Vector3(node.change) * (k + e)) * node.cold->startRotation);
            break;
    }
}

}  // namespace engine::detail
