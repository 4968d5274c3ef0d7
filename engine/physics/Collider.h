#pragma once
// Colliders: the shapes physics sees, on any scene object.
//
// A collider belongs to the rigid body on its own object or on the nearest active ancestor (none: a static
// collider). It is solid, or a trigger volume that only reports who enters and leaves it. Contacts need a rigid
// body on at least one side, kinematic ones included; solid colliders of a non-kinematic body collide with solid
// colliders. Each entry of a collider into a trigger volume reaches OnTriggerEnter of the components
// (ContactListener.h) on both colliders' objects and on the objects of the rigid bodies they belong to;
// OnTriggerExit mirrors it. Enabling or activating a collider that already overlaps another counts as a new
// entry (reported at the next physics step), disabling or deactivating it as an exit. Sizes are in the object's local units and follow its world scale.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's shape placed in the world (derived from its transform, centre and size).
struct ColliderPlacement {
    ColliderShape shape = ColliderShape::Box;
    Vector3 centre{0};               // world position of the shape's centre
    Quaternion rotation{1, 0, 0, 0};  // world rotation of the shape
    Vector3 halfExtents{0};          // box: half size along its own axes, world units
    float radius = 0;                // sphere and capsule radius, world units
    float halfSegment = 0;           // capsule: half length of the straight part between the two caps
    int axis = 1;                    // capsule: its long axis (0 X, 1 Y, 2 Z)
};

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    // "isTrigger" (false), "center" (local offset of the shape, zero).
    void Describe(Fields& f) override;

    // A trigger volume reports entries and exits and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    // Switching re-creates the collider in the physics world: current overlaps end and begin anew.
    void SetIsTrigger(bool trigger);
    // The shape's centre in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);

    // The rigid body this collider belongs to (own object or nearest active ancestor), or nullptr.
    RigidBody* attachedRigidbody() const;
    // The point of the collider nearest to `point` (world space); `point` itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // The shape as placed in the world now.
    ColliderPlacement placement() const;
    virtual ColliderShape shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Size or centre changed: the physics world refits the shape at its next step.
    void ShapeChanged();
    // Fills the shape-specific sizes of `p` from local sizes and the world `scale`.
    virtual void FillSize(ColliderPlacement& p, Vector3 scale) const = 0;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    bool isTrigger_ = false;
    Vector3 center_{0};
    PhysicsWorld* physics_ = nullptr;  // set while registered; cleared if the physics world goes first
    int slot_ = -1;                    // record in the physics world while registered
};

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    // Base fields, then "size" (local size of the box, default 1 x 1 x 1).
    void Describe(Fields& f) override;
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);
    ColliderShape shape() const override { return ColliderShape::Box; }

protected:
    void FillSize(ColliderPlacement& p, Vector3 scale) const override;

private:
    Vector3 size_{1};
};

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    // Base fields, then "radius" (local radius, default 0.5; scaled by the largest world scale axis).
    void Describe(Fields& f) override;
    float radius() const { return radius_; }
    void SetRadius(float r);
    ColliderShape shape() const override { return ColliderShape::Sphere; }

protected:
    void FillSize(ColliderPlacement& p, Vector3 scale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    // Base fields, then "radius" (0.5), "height" (2, end to end, caps included) and "direction" (1: along Y;
    // 0 X, 2 Z).
    void Describe(Fields& f) override;
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShape shape() const override { return ColliderShape::Capsule; }

protected:
    void FillSize(ColliderPlacement& p, Vector3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
