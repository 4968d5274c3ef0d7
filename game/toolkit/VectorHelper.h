#pragma once
// Distance tests and random positions in circles and spheres. The radius (not the area) is drawn uniformly, so
// points gather towards the centre of a ring.

#include "engine/core/Math.h"

class VectorHelper {
public:
    // |a - b|^2 < distance^2 (strictly less).
    static bool InRange(engine::Vector3 a, engine::Vector3 b, float distance);
    static bool InRange(engine::Vector2 a, engine::Vector2 b, float distance);
    // |a - b|^2.
    static float SqrDistance(engine::Vector3 a, engine::Vector3 b);
    static float SqrDistance(engine::Vector2 a, engine::Vector2 b);
    // to - from, not normalised.
    static engine::Vector3 Direction(engine::Vector3 from, engine::Vector3 to);
    static engine::Vector2 Direction(engine::Vector2 from, engine::Vector2 to);

    // A random direction in the plane times a radius drawn from [minRadius, maxRadius]; the zero vector when the
    // drawn direction is too short to normalise.
    static engine::Vector2 RandomPositionInCircle2D(float maxRadius, float minRadius = 0);
    // The circle point p as (p.x, y, p.y).
    static engine::Vector3 RandomPositionInCircle(float maxRadius, float minRadius = 0, float y = 0);
    // The circle point p around `centre`: (centre.x + p.x, centre.y + y, centre.z + p.y).
    static engine::Vector3 RandomPositionInCircle(engine::Vector3 centre, float maxRadius, float minRadius = 0,
                                                  float y = 0);
    // A random direction in space times a radius drawn from [minRadius, maxRadius].
    static engine::Vector3 RandomPositionInSphere(float maxRadius, float minRadius = 0);
    static engine::Vector3 RandomPositionInSphere(engine::Vector3 centre, float maxRadius, float minRadius = 0);
};
