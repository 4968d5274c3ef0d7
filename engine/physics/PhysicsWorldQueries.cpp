// PhysicsWorld: line, ray and sphere tests.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldLocal.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::InfoOf;
using physics_detail::ToBt;
namespace pd = physics_detail;

namespace {

// Bullet loses precision on very long rays; an unlimited ray stops here.
constexpr float kLongestRay = 1e5f;

// Bullet asks needsCollision for a candidate first, then reports its hits to addSingleResult, in
// no promised order of distance. m_closestHitFraction starts at 1, the end of the ray, and shrinks
// with each accepted hit, so what remains at the end is the nearest one. A null collider means
// nothing was accepted.
struct NearestRayHit final : btCollisionWorld::RayResultCallback {
    NearestRayHit(const PhysicsWorldImpl& w, LayerMask m, QueryTriggers t) : world(w), mask(m), triggers(t) {
        // GJK gives exact hits on boxes and capsules; the default sub-simplex cast is coarser.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The group holds the layer bits (all children's for a compound): a cheap first cut.
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask.value) == 0) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // InfoOf dereferences the user pointer, so an object without one has to be turned away
        // before the trigger test.
        if (!o->getUserPointer()) return false;
        return !(triggers == QueryTriggers::Ignore && (InfoOf(o).kind & pd::kTrigger));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet names the child in the shape info's triangle index.
        const int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex
                                                                                      : -1;
        Collider* c = world.ColliderOf(r.m_collisionObject, child);
        // A compound passes the group test when any child is on a wanted layer, so the layer of
        // the child actually hit is checked here. Returning the fraction unchanged discards the
        // hit without shortening the ray: a collider behind the rejected one can still be found.
        if (!c || !mask.Includes(c->gameObject().layer)) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // A local normal only needs the object's rotation to become a world normal; its position
        // plays no part.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    const PhysicsWorldImpl& world;
    LayerMask mask;
    QueryTriggers triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

// Collects by bounding box only, so the list may hold objects that the sphere misses. Returning
// true keeps the search going.
struct BoundsCollector final : btBroadphaseAabbCallback {
    explicit BoundsCollector(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& out;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    impl_->PrepareQuery(mask.value);
    const float reach = std::min(maxDistance, kLongestRay);
    const Vector3 unit = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    NearestRayHit result(*impl_, mask, triggers);
    impl_->broadphase.SetRayLayers(mask.value);
    impl_->dynamics.rayTest(from, to, result);
    impl_->broadphase.SetRayLayers(~0u);
    if (!result.collider) return false;
    hit.collider = result.collider;
    hit.distance = result.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    Vector3 n = FromBt(result.normal);
    const float nl = glm::length(n);
    n = nl > 0 ? n / nl : -unit;
    hit.normal = glm::dot(n, unit) > 0 ? -n : n;  // always facing back along the ray
    return true;
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    const Vector3 line = end - start;
    // When start equals end the length is zero, so Raycast returns false.
    return Raycast(start, line, hit, glm::length(line), mask, triggers);
}

int PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out, LayerMask mask,
                                QueryTriggers triggers) {
    out.clear();
    if (!(radius >= 0)) return 0;
    impl_->PrepareQuery(mask.value);
    auto& candidates = impl_->queryScratch;
    candidates.clear();
    BoundsCollector collector(candidates);
    const btVector3 r(radius, radius, radius);
    impl_->broadphase.aabbTest(ToBt(centre) - r, ToBt(centre) + r, collector);

    const auto consider = [&](int slot) {
        const pd::ColliderRecord& rec = *impl_->colliders[slot];
        Collider* c = rec.collider;
        if (!c || !mask.Includes(c->gameObject().layer)) return;
        if (triggers == QueryTriggers::Ignore && c->isTrigger()) return;
        // Exact test on the collider's current shape: its nearest point lies within the sphere.
        if (glm::length(c->ClosestPoint(centre) - centre) <= radius) out.push_back(c);
    };
    for (const btCollisionObject* o : candidates) {
        const auto* info = static_cast<const pd::ProxyInfo*>(o->getUserPointer());
        if (!info) continue;
        if (info->colliderSlot >= 0) {
            consider(info->colliderSlot);
        } else if (info->bodySlot >= 0) {
            for (int slot : impl_->bodies[info->bodySlot]->children) consider(slot);
        }
    }
    return static_cast<int>(out.size());
}

}  // namespace engine
