#pragma once
// A piece of scenery that the car knocks away: intact it is a kinematic trigger; the first entry from a collider
// on colisionMask turns it into a physical body blown off the contact, shrinking to nothing, then inactive.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

class DestractableEnv : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(DestractableEnv)
public:
    engine::LayerMask colisionMask;            // what breaks it
    engine::Ref<engine::Collider> collider;    // its own collider, or a box added on the first frame
    engine::Ref<engine::RigidBody> rigidbody;  // added on the first frame
    std::string brokenLayer;                   // layer it moves to once broken ("" keeps its own)

    void Describe(engine::Fields& f) override;

    // Breaks the object once: the collider stops being a trigger, so no second entry is reported.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
};
