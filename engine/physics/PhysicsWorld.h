#pragma once
// The physics of one world, on Bullet (kept out of this header).
//
// World::Step calls Step once per frame with the scaled frame time, after input and before updates. A step:
// registers the colliders and bodies enabled since the last one, applies kinematic moves and pending forces,
// pushes moved transforms into the simulation, simulates, writes non-kinematic bodies back to their transforms,
// then sends the trigger and collision notifications of the step (exits before entries). A zero step (time scale
// 0) does nothing at all: nothing moves and no contact is reported.
//
// Line tests and overlap tests see colliders at their placement of the last step (plus colliders enabled since
// then), like the simulation does.

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class LayerCollisionMatrix;
class RigidBody;
class WorldBase;
struct PhysicsWorldImpl;

class PhysicsWorld {
public:
    // Reads assets/physics.json (gravity, layer pairs that never meet) at the first step.
    explicit PhysicsWorld(WorldBase& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of `deltaTime` scaled seconds, then trigger notifications. Does nothing for a zero step.
    void Step(float deltaTime);

    // World units per second squared; (0, -9.81, 0) unless physics.json says otherwise.
    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    // Layers a and b never meet (symmetric); takes effect for colliders at the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    const LayerCollisionMatrix& layerCollisions() const;
    // Colliders on `layer` are kept in a grid of square cells `cellSize` wide (over x and z) in the broadphase
    // instead of a tree; 0 gives the tree back. The same pairs either way; a grid suits a layer of many small
    // movers or long thin boxes. physics.json's "broadphaseGrids" sets it per layer. Takes effect at the next step.
    void SetBroadphaseGrid(int layer, float cellSize);
    float broadphaseGrid(int layer) const;

    // The nearest collider on a layer of `mask` that the ray from `origin` along `direction` meets within
    // `maxDistance`. False (and `hit` untouched) when there is none or `direction` is zero.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::Everything(), QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider on a layer of `mask` on the line from `start` to `end`.
    bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = LayerMask::Everything(),
                  QueryTriggers triggers = QueryTriggers::Collide);
    // Fills `out` (cleared first) with the colliders on a layer of `mask` that touch the sphere; returns their
    // count. Reuse `out` across calls to avoid allocation.
    int OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out,
                      LayerMask mask = LayerMask::Everything(), QueryTriggers triggers = QueryTriggers::Collide);

    // Colliders registered in the simulation (tools and benchmarks).
    int colliderCount() const;
    // Touching pairs as of the last step (tools and benchmarks).
    int contactCount() const;
    // Pairs the broadphase's pair array has room for (physics.json's "pairRoom", or more once it grew).
    int pairRoom() const;

    // ---- plumbing for Collider and RigidBody (engine/physics only) ----
    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
