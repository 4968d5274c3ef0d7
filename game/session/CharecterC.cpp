/*
 * Two paths lead to virtual hooks that are empty here. Damage calls OnTakeDamage, lowers helth
 * and, at zero, calls OnDeath. A trigger entry must pass the layer and body tests to reach
 * OnTriggerAction.
 */
#include "session/CharecterC.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(CharecterC)

void CharecterC::Describe(engine::Fields& f) {
    PoolObject::Describe(f);
    f("rigidbody", rigidbody)("speed", speed)("speedQ", speedQ)("helth", helth)("maxHelth", maxHelth);
    f("colisionMask", colisionMask);
}

void CharecterC::Awake() {
    PoolObject::Awake();
    maxHelth = helth;
}

engine::Vector3 CharecterC::Position() const {
    if (const engine::RigidBody* body = rigidbody.Get()) return body->position();
    return transform().position();
}

void CharecterC::OnTriggerAction(engine::SceneObject* triggerObject) { (void)triggerObject; }

void CharecterC::TakeDamage(float damageValue) {
    // Stops further hits after death, so they cannot call OnDeath again.
    if (helth <= 0) return;
    OnTakeDamage();
    // With 10 health left, a hit of 25 gives 0 rather than -15, and OnDeath follows.
    helth = helth - damageValue < 0 ? 0 : helth - damageValue;
    if (helth <= 0) OnDeath();
}

void CharecterC::OnDeath() {}

void CharecterC::OnTakeDamage() {}

void CharecterC::OnTriggerEnter(engine::Collider& other) {
    if (!colisionMask.Includes(other.gameObject().layer)) return;
    // Contacts count through the body a collider belongs to; a loose static collider carries no character.
    engine::RigidBody* body = other.attachedRigidbody();
    // Without a body there is no object to hand to OnTriggerAction.
    if (!body) return;
    OnTriggerAction(&body->gameObject());
}
