#pragma once
// Line tests, overlap tests and settings of the current world's physics, in the words the game uses.

#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    // See PhysicsWorld::Raycast: the nearest collider on `mask` along the ray within `maxDistance`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::Everything(), QueryTriggers triggers = QueryTriggers::Collide);
    // True when any collider on `mask` lies along the ray.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::Everything(), QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider on `mask` on the line from `start` to `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = LayerMask::Everything(),
                         QueryTriggers triggers = QueryTriggers::Collide);
    static bool Linecast(Vector3 start, Vector3 end, LayerMask mask = LayerMask::Everything(),
                         QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders on `mask` touching the sphere, into `out` (cleared first); returns the count.
    static int OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out,
                             LayerMask mask = LayerMask::Everything(), QueryTriggers triggers = QueryTriggers::Collide);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
