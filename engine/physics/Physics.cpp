#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    return World::Current().physics().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    return World::Current().physics().Linecast(start, end, hit, mask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, mask, triggers);
}

int Physics::OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out, LayerMask mask,
                           QueryTriggers triggers) {
    return World::Current().physics().OverlapSphere(centre, radius, out, mask, triggers);
}

Vector3 Physics::gravity() { return World::Current().physics().gravity(); }
void Physics::SetGravity(Vector3 g) { World::Current().physics().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    World::Current().physics().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World::Current().physics().GetIgnoreLayerCollision(a, b); }

}  // namespace engine
