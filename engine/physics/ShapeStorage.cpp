#include <algorithm>

#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/PhysicsWorldLocal.h"

namespace engine::physics_detail {

namespace {
// Bullet divides by sizes and margins; a shape tweened to nothing keeps a sliver instead.
constexpr float kMinSize = 1e-4f;
// Bullet's default convex margin; smaller boxes get a proportionally smaller one so they keep their size.
constexpr float kBoxMargin = 0.04f;
}  // namespace

void ShapeStorage::Destroy() {
    if (shape_) shape_->~btCollisionShape();
    shape_ = nullptr;
}

bool ShapeStorage::Matches(const ColliderPlacement& p) const {
    if (!shape_ || p.shape != built_.shape) return false;
    switch (p.shape) {
        case ColliderShape::Box: return p.halfExtents == built_.halfExtents;
        case ColliderShape::Sphere: return p.radius == built_.radius;
        case ColliderShape::Capsule:
            return p.radius == built_.radius && p.halfSegment == built_.halfSegment && p.axis == built_.axis;
    }
    return false;
}

void ShapeStorage::Aabb(const btTransform& pose, btVector3& min, btVector3& max) const {
    // The operations of each shape's getAabb, in their order, on the half size read from it when it was built.
    const btVector3& centre = pose.getOrigin();
    const btVector3 half(half_[0], half_[1], half_[2]);
    if (built_.shape == ColliderShape::Sphere) {
        min = centre - half;  // turning changes nothing
        max = centre + half;
        return;
    }
    const btMatrix3x3 abs = pose.getBasis().absolute();
    const btVector3 extent = half.dot3(abs[0], abs[1], abs[2]);
    min = centre - extent;
    max = centre + extent;
}

void ShapeStorage::Build(const ColliderPlacement& p) {
    Destroy();
    built_ = {p.shape, p.axis, p.halfExtents, p.radius, p.halfSegment};
    void* where = bytes_;
    switch (p.shape) {
        case ColliderShape::Box: {
            const btVector3 half(std::max(p.halfExtents.x, kMinSize), std::max(p.halfExtents.y, kMinSize),
                                 std::max(p.halfExtents.z, kMinSize));
            auto* box = new (where) btBoxShape(half);
            // btBoxShape keeps its outer size when the margin changes.
            box->setMargin(std::min(kBoxMargin, 0.5f * half[half.minAxis()]));
            shape_ = box;
            break;
        }
        case ColliderShape::Sphere:
            shape_ = new (where) btSphereShape(std::max(p.radius, kMinSize));
            break;
        case ColliderShape::Capsule: {
            const float radius = std::max(p.radius, kMinSize);
            const float height = 2 * p.halfSegment;  // Bullet's capsule height is the straight part only
            btCapsuleShape* capsule;
            if (p.axis == 0) capsule = new (where) btCapsuleShapeX(radius, height);
            else if (p.axis == 2) capsule = new (where) btCapsuleShapeZ(radius, height);
            else capsule = new (where) btCapsuleShape(radius, height);
            shape_ = capsule;
            break;
        }
    }
    // The half size each shape's getAabb turns into the world: a box's with its margin (btTransformAabb), a
    // sphere's margin, which is its radius, a capsule's radius across and radius plus half height along.
    btVector3 half;
    switch (p.shape) {
        case ColliderShape::Box: {
            const auto* box = static_cast<const btBoxShape*>(shape_);
            const btScalar margin = box->btConvexInternalShape::getMargin();
            half = box->getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
            break;
        }
        case ColliderShape::Sphere: {
            const btScalar r = static_cast<const btSphereShape*>(shape_)->getRadius();
            half = btVector3(r, r, r);
            break;
        }
        case ColliderShape::Capsule: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape_);
            const btScalar r = capsule->getRadius();
            half = btVector3(r, r, r);
            half[capsule->getUpAxis()] = r + capsule->getHalfHeight();
            break;
        }
    }
    for (int i = 0; i < 3; ++i) half_[i] = half[i];
}

}  // namespace engine::physics_detail
