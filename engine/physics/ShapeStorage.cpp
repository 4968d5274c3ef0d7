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
    // The operations of each shape's getAabb, in their order.
    const btVector3& centre = pose.getOrigin();
    switch (built_.shape) {
        case ColliderShape::Box: {
            const auto* box = static_cast<const btBoxShape*>(shape_);
            btTransformAabb(box->getHalfExtentsWithoutMargin(), box->btConvexInternalShape::getMargin(), pose, min, max);
            return;
        }
        case ColliderShape::Sphere: {
            const btScalar r = static_cast<const btSphereShape*>(shape_)->getRadius();
            const btVector3 extent(r, r, r);
            min = centre - extent;
            max = centre + extent;
            return;
        }
        case ColliderShape::Capsule: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape_);
            const btScalar r = capsule->getRadius();
            btVector3 half(r, r, r);
            half[capsule->getUpAxis()] = r + capsule->getHalfHeight();
            const btMatrix3x3 abs = pose.getBasis().absolute();
            const btVector3 extent = half.dot3(abs[0], abs[1], abs[2]);
            min = centre - extent;
            max = centre + extent;
            return;
        }
    }
}

void ShapeStorage::Build(const ColliderPlacement& p) {
    Destroy();
    built_ = p;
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
            if (p.axis == 0) shape_ = new (where) btCapsuleShapeX(radius, height);
            else if (p.axis == 2) shape_ = new (where) btCapsuleShapeZ(radius, height);
            else shape_ = new (where) btCapsuleShape(radius, height);
            break;
        }
    }
}

}  // namespace engine::physics_detail
