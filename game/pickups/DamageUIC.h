#pragma once
// The damage-number controller of a level: every damage an enemy takes shows as a pooled number over the hit,
// facing along the game camera.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "pickups/PoolDamageUI.h"

class EventsC;

class DamageUIC : public engine::Component {
    ENGINE_COMPONENT(DamageUIC)
public:
    engine::Ref<PoolDamageUI> poolDamageUI;  // the damage-number template
    engine::Ref<engine::Camera> camera;      // the game camera; the numbers look along its forward axis

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDamageUI(float damage, engine::Vector3 position);
    engine::Ref<EventsC> hub;
};
