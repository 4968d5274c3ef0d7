#pragma once
// The collector: a trigger sphere that rides with the car. A pickup entering it becomes its child and hops into
// its centre, where it takes effect. The hub can change the sphere's radius; at start the sphere keeps its
// scene radius.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"

class EventsC;

class CollectrorC : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(CollectrorC)
public:
    engine::Ref<engine::SphereCollider> trigger;  // the collecting volume
    float collectorRadius = 2;                    // the radius last applied through the hub
    engine::Vector3 playerPosition{0};            // the car's last broadcast position

    void Describe(engine::Fields& f) override;

    // Sets collectorRadius only (not the sphere).
    void SetCollectorRadius(float value) { collectorRadius = value; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerPosition(engine::Vector3 value) { playerPosition = value; }
    void OnCollectrorRadiusChange(float value);
    engine::Ref<EventsC> hub;
};
