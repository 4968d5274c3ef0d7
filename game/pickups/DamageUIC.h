#pragma once
// The damage-number controller of a level: every damage an enemy takes shows as a pooled number over the hit,
// facing along the game camera. The player's damage-numbers setting thins them: all, only hits of at least
// bigHit, or none.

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
    float bigHit = 25;                       // the least damage a number shows for under "big hits only"

    // Whether a hit of `damage` shows a number under the player's setting.
    bool Shows(float damage) const;

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDamageUI(float damage, engine::Vector3 position);
    engine::Ref<EventsC> hub;
};
