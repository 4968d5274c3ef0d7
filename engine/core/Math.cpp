#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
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
    if (glm::dot(r, r) < 1e-12f) {
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion LookRotationPlanar(Vector3 forward) {
    // LookRotation above, written out for forward = (x, +0, z) and up = (0, 1, 0). A term dropped here is a product
    // with an exact zero added to a value it cannot change (not even the sign of a zero); the zeros that can carry
    // a sign into the result are computed as the general path computes them.
    const float x = forward.x, z = forward.z;
    const float len2 = x * x + z * z;
    if (len2 < 1e-12f) return Quaternion(1, 0, 0, 0);
    if (!(len2 <= 3.4e38f)) return LookRotation(Vector3(x, 0, z));  // overflowed or not a number
    const float s = 1.0f / std::sqrt(len2);
    const float fx = x * s, fz = z * s;  // f.y = +0 * s = +0
    // r = cross(up, f)
    const float ry0 = 0.0f * fx - fz * 0.0f;
    const float rz0 = 0.0f - fx;
    const float rr = fz * fz + rz0 * rz0;
    if (rr < 1e-12f) return LookRotation(Vector3(x, 0, z));  // unreachable for a finite non-zero forward
    const float t = 1.0f / std::sqrt(rr);
    const float rx = fz * t, ry = ry0 * t, rz = rz0 * t;
    // u = cross(f, r)
    const float ux = 0.0f * rz - ry * fz;
    const float uy = fz * rx - rz * fx;
    const float uz = fx * ry - rx * 0.0f;
    // quat_cast of the columns (r, u, f), whose m[2][1] is +0.
    const float fourX = rx - uy - fz;
    const float fourY = uy - rx - fz;
    const float fourZ = fz - rx - uy;
    const float fourW = rx + uy + fz;
    int biggest = 0;
    float fourBiggest = fourW;
    if (fourX > fourBiggest) {
        fourBiggest = fourX;
        biggest = 1;
    }
    if (fourY > fourBiggest) {
        fourBiggest = fourY;
        biggest = 2;
    }
    if (fourZ > fourBiggest) {
        fourBiggest = fourZ;
        biggest = 3;
    }
    const float big = std::sqrt(fourBiggest + 1.0f) * 0.5f;
    const float mult = 0.25f / big;
    Quaternion q;
    switch (biggest) {
        case 0: q = Quaternion(big, uz * mult, (fx - rz) * mult, (ry - ux) * mult); break;
        case 1: q = Quaternion(uz * mult, big, (ry + ux) * mult, (fx + rz) * mult); break;
        case 2: q = Quaternion((fx - rz) * mult, (ry + ux) * mult, big, (uz + 0.0f) * mult); break;
        default: q = Quaternion((ry - ux) * mult, (fx + rz) * mult, (uz + 0.0f) * mult, big); break;
    }
    return glm::normalize(q);
}

float Angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) / kDeg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - 1e-6f) return glm::normalize(a + (b - a) * t);
    const float theta = std::acos(cosTheta);
    return glm::normalize((std::sin((1 - t) * theta) * a + std::sin(t * theta) * b) / std::sin(theta));
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return 0;
    const float c = std::clamp(glm::dot(from, to) / (lf * lt), -1.0f, 1.0f);
    const float angle = std::acos(c) / kDeg;
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

float WrapAngle(float degrees) {
    float a = Wrap360(degrees);
    return a > 180.0f ? a - 360.0f : a;
}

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
