/*
 * Passes each query and setting on to the PhysicsWorld system of whatever world
 * WorldBase::Current() returns at the moment of the call. No world or system is kept between
 * calls, so a switch of the current world takes effect with the next one. The forms without a
 * RaycastHit run the full search and drop the hit.
 */
#include "engine/physics/Physics.h"

#include "engine/core/WorldBase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Looked up on each call, not stored with the hit, so it gives the body the collider belongs to
// now; null when the hit holds no collider.
RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    return WorldBase::Current().GetSystem<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, mask,
                                                                  triggers);
}

// Costs as much as the form with a hit, because the nearest collider is still searched for.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    return WorldBase::Current().GetSystem<PhysicsWorld>().Linecast(start, end, hit, mask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, mask, triggers);
}

int Physics::OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out, LayerMask mask,
                           QueryTriggers triggers) {
    return WorldBase::Current().GetSystem<PhysicsWorld>().OverlapSphere(centre, radius, out, mask, triggers);
}

Vector3 Physics::gravity() { return WorldBase::Current().GetSystem<PhysicsWorld>().gravity(); }
void Physics::SetGravity(Vector3 g) { WorldBase::Current().GetSystem<PhysicsWorld>().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    WorldBase::Current().GetSystem<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return WorldBase::Current().GetSystem<PhysicsWorld>().GetIgnoreLayerCollision(a, b);
}

}  // namespace engine
