#pragma once
// The result of a line or ray test, and whether such tests see trigger volumes.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;

// Whether a test reports trigger volumes (Collide, the default) or only solid colliders (Ignore).
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;  // the collider hit; valid until it is destroyed
    Vector3 point{0};              // world point where the line meets the collider's surface
    Vector3 normal{0};             // unit surface normal at `point`, pointing back towards the line's start
    float distance = 0;            // world units from the line's start to `point`

    // The rigid body the hit collider belongs to, or nullptr.
    RigidBody* rigidbody() const;
};

}  // namespace engine
