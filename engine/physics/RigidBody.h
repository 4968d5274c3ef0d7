#pragma once
// Rigid bodies: what makes colliders move under physics, or be moved by code (kinematic).
//
// A kinematic body is placed by its transform or by MovePosition / MoveRotation (applied at the next physics
// step); forces do not act on it. A non-kinematic body is driven by the physics world: gravity, velocity, forces
// and collisions with solid colliders; each step writes its world placement back to the transform, so a body
// whose transform is detached from its parent keeps flying in world space. The two can be switched at run time.
// The body's colliders are those on its object and below it up to the next rigid body.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// How AddForce-style calls act at the next physics step: Force and Acceleration spread over that step, Impulse and
// VelocityChange as one push; Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody final : public Component {
    ENGINE_COMPONENT(RigidBody)
public:
    RigidBody() = default;
    ~RigidBody() override;

    // "mass" (1), "drag" (0), "angularDrag" (0.05), "useGravity" (true), "isKinematic" (false).
    void Describe(Fields& f) override;

    bool isKinematic() const { return isKinematic_; }
    // Takes effect at once for forces and velocity; the physics world rebuilds the body at its next step.
    void SetIsKinematic(bool kinematic);
    // Kilograms; values at or below 0 are refused with a warning.
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear and angular drag per second (0: none).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // World units per second. A kinematic body keeps the value without moving by it; it becomes the starting
    // velocity when the body turns non-kinematic.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    // World placement of the body (its transform's).
    Vector3 position() const;
    Quaternion rotation() const;
    // Places the body at once (a teleport; velocity kept).
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    // Moves the body to `p` / turns it to `q` at the next physics step (the last call of a frame wins).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);
    // MovePosition(p) and MoveRotation(q) in one call.
    void Move(Vector3 p, Quaternion q);

    // Pushes a non-kinematic body through its centre (ignored while kinematic).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Turns a non-kinematic body about a world axis (ignored while kinematic).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A blast of strength `explosionForce` at `explosionPosition`: pushes the body away from the centre lowered by
    // `upwardsModifier`, with a strength that falls off linearly to 0 at `explosionRadius` (none beyond; a radius
    // of 0 or less reaches everywhere at full strength). Ignored while kinematic.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // True when the physics world has put the body to rest.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    void Changed();  // tells a registered body's world to rebuild it

    // A kinematic mover's every frame (the move asked for, its queueing, its push) reads these, next to the
    // component's own state: one or two cache lines instead of three or four.
    Vector3 movePosition_{0};
    Quaternion moveRotation_{1, 0, 0, 0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    PhysicsWorld* physics_ = nullptr;  // set while registered; cleared if the physics world goes first
    int slot_ = -1;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;

    Vector3 velocity_{0};         // kept while kinematic or not yet built
    Vector3 angularVelocity_{0};
    Vector3 pendingForce_{0};     // newtons, acting over the next step
    Vector3 pendingTorque_{0};
    Vector3 pendingImpulse_{0};   // newton seconds, applied at the next step
    Vector3 pendingAngularImpulse_{0};
};

}  // namespace engine
