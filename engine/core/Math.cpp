#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative value such as -1e-9 rounds to exactly 360, which this brings
    // back to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Quaternion EulerToQuaternion(Vector3 d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * kDeg, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * kDeg, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(Quaternion q) {
    // Decomposes R = Ry * Rx * Rz.
    const Matrix4 m = glm::mat4_cast(glm::normalize(q));
    // m[col][row]
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same axis and cannot be told
    // apart, so the other branch sets roll to 0 and gives the whole turn to yaw.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // `up` is zero or parallel to `forward`, so another reference axis is needed: kUp, or kRight
    // when forward is itself nearly vertical.
    if (glm::dot(r, r) < 1e-12f) {
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion LookRotationPlanar(Vector3 forward) {
    // A turn about Y by the heading θ of (x, z): (w, y) = (cos θ/2, sin θ/2), which is (len + z, x) scaled to
    // unit length (len = |(x, z)|), or (x, len - z) for a heading behind: the same direction of the half angle,
    // chosen so that no sum cancels. Two square roots and one division, against the four of each of the general
    // look rotation (normalise, normalise the right axis, the matrix's root, normalise again).
    float x = forward.x, z = forward.z;
    const float len2 = x * x + z * z;
    if (len2 < 1e-12f) return Quaternion(1, 0, 0, 0);
    float len = std::sqrt(len2);
    if (!(len2 <= 1e37f)) {
        // The sums below could overflow: scaled by a power of two, exactly, the direction is the same.
        if (!std::isfinite(x) || !std::isfinite(z)) return LookRotation(Vector3(x, 0, z));
        x *= 0x1p-64f;
        z *= 0x1p-64f;
        len = std::sqrt(x * x + z * z);
    }
    float w, y;
    if (z >= 0) {
        w = len + z;
        y = x;
    } else {
        w = std::abs(x);
        y = std::copysign(len - z, x);
    }
    const float scale = 1.0f / std::sqrt(w * w + y * y);
    return Quaternion(w * scale, 0, y * scale, 0);
}

float Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q, which are the same rotation, compare as equal; the cap
    // keeps acos in its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) / kDeg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero. For rotations 90 degrees apart and a
    // limit of 30, the slerp factor is 30 / 90, a third of the way.
    if (angle <= 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = glm::dot(a, b);
    // Negating b keeps its rotation but takes the shorter arc.
    if (cosTheta < 0) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // sin(theta) is close to 0 here, so a normalised linear blend replaces the division by it.
    if (cosTheta > 1.0f - 1e-6f) return glm::normalize(a + (b - a) * t);
    const float theta = std::acos(cosTheta);
    return glm::normalize((std::sin((1 - t) * theta) * a + std::sin(t * theta) * b) / std::sin(theta));
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return 0;
    const float c = std::clamp(glm::dot(from, to) / (lf * lt), -1.0f, 1.0f);
    const float angle = std::acos(c) / kDeg;
    // From kForward to kRight the cross product is (0, 1, 0), so around kUp the result is +90;
    // swapping the two gives -90.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

float WrapAngle(float degrees) {
    float a = Wrap360(degrees);
    return a > 180.0f ? a - 360.0f : a;
}

// From 350 to 10 the raw difference is -340, which wraps to 20.
float DeltaAngle(float a, float b) { return WrapAngle(b - a); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

Vector3 SafeNormalize(Vector3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

}  // namespace engine
