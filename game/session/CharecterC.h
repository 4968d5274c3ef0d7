#pragma once
// Base of every character, the player's car and the enemies alike: the body that moves it, its speeds and
// health, a layer filter on trigger contacts, and the turn of damage into a hit notification and, at zero
// health, a death. Characters are pooled objects, so enemies can be taken from and returned to pools.

#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/RigidBody.h"
#include "toolkit/PoolObject.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class CharecterC : public PoolObject, public engine::ContactListener {
    ENGINE_COMPONENT(CharecterC)
public:
    engine::Ref<engine::RigidBody> rigidbody;  // the body that moves the character
    float speed = 0.5f;                        // current movement speed, units per second
    float speedQ = 5;                          // turn divisor: at most speed / speedQ degrees per driving step
    float helth = 100;                         // current health; in scene data, the starting health
    float maxHelth = 100;                      // set from helth when the component is created
    engine::LayerMask colisionMask;            // layers whose colliders count as contacts

    void Describe(engine::Fields& f) override;

    // The rigid body's world position (the object's own position when it has none).
    engine::Vector3 Position() const;

    // A contact with the scene object of the rigid body that a collider on one of colisionMask's layers belongs
    // to. Empty here.
    virtual void OnTriggerAction(engine::SceneObject* triggerObject);
    // Loses `damageValue` health (never below 0); at 0 the character dies. Ignored once health is gone.
    virtual void TakeDamage(float damageValue);
    // The character's health reached zero. Empty here.
    virtual void OnDeath();
    // The character was hit (before its health drops). Empty here.
    virtual void OnTakeDamage();

    // Filters contacts by the other collider's layer and passes the object of its rigid body on.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // Takes the starting health as the maximum.
    void Awake() override;
};
