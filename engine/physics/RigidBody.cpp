#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldLocal.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RigidBody)

using physics_detail::FromBt;
using physics_detail::ToBt;

RigidBody::~RigidBody() {
    if (physics_) physics_->impl().RemoveBody(*this);
}

void RigidBody::Describe(Fields& f) {
    f("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("useGravity", useGravity_)("isKinematic", isKinematic_);
}

void RigidBody::OnEnable() {
    physics_ = &world().GetSystem<PhysicsWorld>();
    physics_->impl().AddBody(*this);
}

void RigidBody::OnDisable() {
    if (physics_) physics_->impl().RemoveBody(*this);
}

void RigidBody::Changed() {
    if (physics_) physics_->impl().BodyChanged(*this);
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    // Keep the simulated velocity across the switch (a body made kinematic and back resumes it).
    velocity_ = velocity();
    // Both velocities are read before the flag changes and the world is told, while a dynamic body
    // can still supply live values.
    angularVelocity_ = angularVelocity();
    isKinematic_ = kinematic;
    // Pushes gathered before the switch must not act when the body turns dynamic again; AddForce
    // and AddTorque add nothing meanwhile.
    if (kinematic) {
        pendingForce_ = pendingTorque_ = pendingImpulse_ = pendingAngularImpulse_ = Vector3(0);
    }
    if (physics_) physics_->impl().BodyChanged(*this);
}

void RigidBody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused too; isfinite stops infinity.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning("Physics: a rigid body's mass must be above 0; keeping " + std::to_string(mass_), this);
        return;
    }
    mass_ = mass;
    Changed();
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    Changed();
}

void RigidBody::SetDrag(float drag) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative values.
    drag_ = std::max(0.0f, drag);
    Changed();
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    Changed();
}

Vector3 RigidBody::velocity() const {
    if (const btRigidBody* b = physics_ ? physics_->impl().DynamicBodyOf(*this) : nullptr) {
        return FromBt(b->getLinearVelocity());
    }
    return velocity_;
}

void RigidBody::SetVelocity(Vector3 v) {
    // The stored copy is set even with a live body, so the value is there when no dynamic body
    // exists.
    velocity_ = v;
    if (btRigidBody* b = physics_ ? physics_->impl().DynamicBodyOf(*this) : nullptr) {
        b->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so a non-zero velocity has to wake it; setting
        // zero leaves a resting body asleep.
        if (v != Vector3(0)) b->activate(true);
    }
}

Vector3 RigidBody::angularVelocity() const {
    if (const btRigidBody* b = physics_ ? physics_->impl().DynamicBodyOf(*this) : nullptr) {
        return FromBt(b->getAngularVelocity());
    }
    return angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (btRigidBody* b = physics_ ? physics_->impl().DynamicBodyOf(*this) : nullptr) {
        b->setAngularVelocity(ToBt(w));
        if (w != Vector3(0)) b->activate(true);
    }
}

Vector3 RigidBody::position() const { return transform().position(); }
Quaternion RigidBody::rotation() const { return transform().rotation(); }
void RigidBody::SetPosition(Vector3 p) { transform().SetPosition(p); }
void RigidBody::SetRotation(Quaternion q) { transform().SetRotation(q); }

void RigidBody::MovePosition(Vector3 p) {
    movePosition_ = p;
    // A separate flag marks the request, since any position, the origin included, is a valid
    // target.
    hasMovePosition_ = true;
    if (physics_) physics_->impl().QueueMove(*this);
}

void RigidBody::MoveRotation(Quaternion q) {
    moveRotation_ = q;
    hasMoveRotation_ = true;
    if (physics_) physics_->impl().QueueMove(*this);
}

void RigidBody::Move(Vector3 p, Quaternion q) {
    movePosition_ = p;
    moveRotation_ = q;
    hasMovePosition_ = hasMoveRotation_ = true;
    if (physics_) physics_->impl().QueueMove(*this);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Multiplying by the mass cancels the later division by it: 5 on a body of mass 2 adds a
        // force of 10. The mass at the time of the call counts.
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingImpulse_ += force * mass_; break;
    }
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    // Acceleration and VelocityChange scale by mass only (not inertia): a simplification of "ignore the mass".
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingTorque_ += torque * mass_; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularImpulse_ += torque * mass_; break;
    }
}

void RigidBody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (isKinematic_) return;
    const Vector3 centre = position();
    float strength = explosionForce;
    if (explosionRadius > 0) {
        // Falloff uses the real blast position, not the lowered one. With force 100, radius 10 and
        // a body 4 away, the strength is 100 * (1 - 0.4) = 60.
        const float distance = glm::length(centre - explosionPosition);
        if (distance >= explosionRadius) return;
        strength *= 1 - distance / explosionRadius;
    }
    // The upwards modifier lowers the point the push comes from, so bodies are thrown up more.
    const Vector3 from = explosionPosition - Vector3(0, upwardsModifier, 0);
    // For a blast at the origin, a body at (4, 0, 0) and a modifier of 3, this is (4, 3, 0),
    // giving direction (0.8, 0.6, 0).
    const Vector3 away = centre - from;
    const float length = glm::length(away);
    // A body exactly at the centre has no "away": throw it straight up instead of producing NaNs.
    const Vector3 direction = length > 1e-6f ? away / length : kUp;
    AddForce(direction * strength, mode);
}

bool RigidBody::IsSleeping() const {
    const btRigidBody* b = physics_ ? physics_->impl().DynamicBodyOf(*this) : nullptr;
    // Without a dynamic body, as before registration, the answer is false.
    return b && !b->isActive();
}

void RigidBody::WakeUp() {
    if (btRigidBody* b = physics_ ? physics_->impl().DynamicBodyOf(*this) : nullptr) b->activate(true);
}

}  // namespace engine
