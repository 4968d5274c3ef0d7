/*
 * Compares distances by their squares and draws random points by polar construction. The circle
 * and sphere draws share one recipe: a random point is reduced to its direction by
 * NormalizedOrZero, then scaled by a separately drawn radius. The 3D circle versions lay the 2D
 * result on the horizontal plane, with its second coordinate becoming z.
 */
#include "toolkit/VectorHelper.h"

#include "engine/core/Random.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Below this length a drawn direction is too short to normalise reliably.
constexpr float kMinDirectionLength = 0.00001f;

template <class V>
V NormalizedOrZero(V v) {
    // The length is tested before the division, so a near-zero vector gives zero instead of
    // infinities or NaN.
    const float length = glm::length(v);
    return length > kMinDirectionLength ? v / length : V(0);
}
}  // namespace

// Strict and free of a square root: an offset of (3, 4, 0) with distance 5 gives 25 < 25, which is
// out of range.
bool VectorHelper::InRange(Vector3 a, Vector3 b, float distance) { return SqrDistance(a, b) < distance * distance; }
bool VectorHelper::InRange(Vector2 a, Vector2 b, float distance) { return SqrDistance(a, b) < distance * distance; }

float VectorHelper::SqrDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}
float VectorHelper::SqrDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return glm::dot(d, d);
}

Vector3 VectorHelper::Direction(Vector3 from, Vector3 to) { return to - from; }
Vector2 VectorHelper::Direction(Vector2 from, Vector2 to) { return to - from; }

Vector2 VectorHelper::RandomPositionInCircle2D(float maxRadius, float minRadius) {
    const Vector2 direction = NormalizedOrZero(engine::Random::insideUnitCircle());
    return direction * engine::Random::Range(minRadius, maxRadius);
}

Vector3 VectorHelper::RandomPositionInCircle(float maxRadius, float minRadius, float y) {
    const Vector2 p = RandomPositionInCircle2D(maxRadius, minRadius);
    return {p.x, y, p.y};
}

Vector3 VectorHelper::RandomPositionInCircle(Vector3 centre, float maxRadius, float minRadius, float y) {
    const Vector2 p = RandomPositionInCircle2D(maxRadius, minRadius);
    // Here y is an offset from the centre's height, while the version without a centre uses it as
    // the height itself.
    return {centre.x + p.x, centre.y + y, centre.z + p.y};
}

Vector3 VectorHelper::RandomPositionInSphere(float maxRadius, float minRadius) {
    const Vector3 direction = NormalizedOrZero(engine::Random::insideUnitSphere());
    return direction * engine::Random::Range(minRadius, maxRadius);
}

Vector3 VectorHelper::RandomPositionInSphere(Vector3 centre, float maxRadius, float minRadius) {
    return centre + RandomPositionInSphere(maxRadius, minRadius);
}
