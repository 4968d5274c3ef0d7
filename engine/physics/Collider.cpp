#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldLocal.h"
#include "engine/physics/RigidBody.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider)
ENGINE_REGISTER_COMPONENT(SphereCollider)
ENGINE_REGISTER_COMPONENT(CapsuleCollider)

namespace physics_detail {

// The columns of `m` are the scaled local axes and the translation, so each axis length is a scale
// factor and the axes divided by those lengths form the rotation. The scales come out
// non-negative, even for a mirrored matrix.
void Decompose(const Matrix4& m, Vector3& position, Quaternion& rotation, Vector3& scale) {
    position = Vector3(m[3]);
    Vector3 x(m[0]), y(m[1]), z(m[2]);
    scale = Vector3(glm::length(x), glm::length(y), glm::length(z));
    constexpr float kTiny = 1e-12f;
    if (scale.x < kTiny || scale.y < kTiny || scale.z < kTiny) {
        // A zero scale leaves no rotation to read; keep the shape upright rather than produce NaNs.
        rotation = Quaternion(1, 0, 0, 0);
        return;
    }
    x /= scale.x;
    y /= scale.y;
    z /= scale.z;
    if (glm::dot(glm::cross(x, y), z) < 0) x = -x;  // mirrored: the shapes are symmetric, so drop the mirror
    rotation = glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace physics_detail

Collider::~Collider() {
    if (physics_) physics_->impl().RemoveCollider(*this);
}

void Collider::Describe(Fields& f) { f("isTrigger", isTrigger_)("center", center_); }

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not rebuild, since a rebuild ends current overlaps and
    // reports them anew.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (physics_) physics_->impl().ColliderRebuild(*this);
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics_) physics_->impl().ColliderShapeChanged(*this);
}

void Collider::OnEnable() {
    physics_ = &world().GetSystem<PhysicsWorld>();
    physics_->impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->impl().RemoveCollider(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    if (physics_ && slot_ >= 0) {
        const auto& record = *physics_->impl().colliders[slot_];
        if (record.body >= 0) return physics_->impl().bodies[record.body]->body;
        // A record that is no longer pending and has no body is settled as having none, so the
        // hierarchy is not searched. A pending one has no answer yet and falls through.
        if (record.mode != physics_detail::ColliderRecord::Mode::Pending) return nullptr;
    }
    // Not (yet) in the simulation: answer from the hierarchy.
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        // A disabled body does not end the search; the next active ancestor may still own the
        // collider.
        if (RigidBody* body = o->GetComponent<RigidBody>(); body && body->enabled()) return body;
    }
    return nullptr;
}

namespace {

// What the ancestors' scales do to a collider's world placement.
struct ScaleAbove {
    bool mirrored = false;  // one of them mirrors: the world rotation composed of the local ones is not the turn
                            // of the shape's axes
    bool uniform = true;    // each scales all its axes alike: the world scale is the own one times `factor`,
                            // however anything is turned
    float factor = 1;
};

ScaleAbove ScaleAboveOf(const Transform& t) {
    ScaleAbove above;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        const Vector3 s = p->localScale();
        if (s.x < 0 || s.y < 0 || s.z < 0) above.mirrored = true;
        const Vector3 size = glm::abs(s);
        if (size.x != size.y || size.y != size.z) above.uniform = false;
        above.factor *= size.x;
    }
    return above;
}

}  // namespace

ColliderPlacement Collider::placement() const {
    const Transform& t = transform();
    const Matrix4& m = t.localToWorldMatrix();
    const ScaleAbove above = ScaleAboveOf(t);
    // The world scale from the transforms' own scales where the ancestors keep it exact: read back from the
    // matrix's columns it changes in its last bits as the collider turns, and every change rebuilds the shape.
    Vector3 scale = above.uniform
                        ? glm::abs(t.localScale()) * above.factor
                        : Vector3(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
    Quaternion rotation(1, 0, 0, 0);  // a sphere looks the same however it is turned
    if (shape() != ColliderShape::Sphere) {
        if (!above.mirrored) {
            // The transform's own world rotation, not one read back from the matrix: the same turn without the
            // square roots and divisions of a decompose. Its own mirroring changes nothing (a box or capsule is
            // the same shape mirrored along its own axes).
            rotation = t.rotation();
        } else {
            Vector3 position, decomposed;
            physics_detail::Decompose(m, position, rotation, decomposed);
            if (!above.uniform) scale = decomposed;
        }
    }
    ColliderPlacement p;
    p.shape = shape();
    p.rotation = rotation;
    p.centre = Vector3(m * Vector4(center_, 1));
    FillSize(p, scale);
    return p;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    const ColliderPlacement p = placement();
    // Only rotation and position are undone, because the placement's sizes are already in world
    // units.
    const Vector3 local = glm::inverse(p.rotation) * (point - p.centre);
    Vector3 nearest = local;  // in the shape's frame
    switch (p.shape) {
        case ColliderShape::Box:
            nearest = glm::clamp(local, -p.halfExtents, p.halfExtents);
            break;
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            Vector3 core(0);  // nearest point of the capsule's segment (the sphere's centre)
            if (p.shape == ColliderShape::Capsule) core[p.axis] = std::clamp(local[p.axis], -p.halfSegment, p.halfSegment);
            const Vector3 offset = local - core;
            const float length = glm::length(offset);
            // Pulls the point back onto the surface: with radius 1 and an offset of length 4, the
            // offset shrinks to a quarter. The test also keeps a zero length out of the division,
            // as the radius is never negative.
            if (length > p.radius) nearest = core + offset * (p.radius / length);
            break;
        }
    }
    // The exact comparison works because `nearest` starts as a copy of `local` and changes only
    // for a point outside. Returning `point` itself avoids rounding from the trip through the
    // shape's frame.
    if (nearest == local) return point;  // inside: exactly the point given
    return p.centre + p.rotation * nearest;
}

// ---- shapes ----

void BoxCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("size", size_);
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

// A negative size would otherwise give negative half extents and turn the clamp limits in
// ClosestPoint around.
void BoxCollider::FillSize(ColliderPlacement& p, Vector3 scale) const { p.halfExtents = glm::abs(size_ * scale) * 0.5f; }

void SphereCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("radius", radius_);
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::FillSize(ColliderPlacement& p, Vector3 scale) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2, 3)
    // becomes 1.5.
    p.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("radius", radius_)("height", height_)("direction", direction_);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}

// The height covers the caps, so the straight part is what remains after taking a radius off each
// end. Radius 0.5 and height 2 along Y at scale 1 give a half segment of 1 - 0.5 = 0.5. With X
// scaled by 2 the radius becomes 1 and the half segment 0, which leaves a sphere.
void CapsuleCollider::FillSize(ColliderPlacement& p, Vector3 scale) const {
    // Keeps an out-of-range direction from indexing past the vector's three components.
    p.axis = std::clamp(direction_, 0, 2);
    const float across = std::max(scale[(p.axis + 1) % 3], scale[(p.axis + 2) % 3]);
    p.radius = std::abs(radius_) * across;
    p.halfSegment = std::max(0.0f, std::abs(height_) * scale[p.axis] * 0.5f - p.radius);
}

}  // namespace engine
