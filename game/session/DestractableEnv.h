#pragma once
// A piece of scenery that the car knocks away: intact it is a kinematic trigger; the first entry from a collider
// on colisionMask turns it into a physical body blown off the contact, shrinking to nothing, then inactive.
// Restore() lays a broken one out again as it stood (a city block that moves ahead of the car renews its scenery).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tween.h"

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

    // Whether it has been knocked away (and not restored since).
    bool IsBroken() const { return broken; }
    // Back to intact where it stood on its first frame: active, a kinematic trigger on its own layer, full size.
    // Nothing for an intact object or before its first frame.
    void Restore();

protected:
    void Start() override;

private:
    bool started = false;
    bool broken = false;
    int intactLayer = 0;
    engine::Vector3 restPosition{0};
    engine::Quaternion restRotation{1, 0, 0, 0};
    engine::Vector3 restScale{1};
    engine::Tween shrinkTween;  // the running shrink of a broken object
};
