#include <algorithm>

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
