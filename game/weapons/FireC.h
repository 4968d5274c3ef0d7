#pragma once
// The fire trail of the fire power-up: rides with the car and, for the power-up's duration, drops a growing fire
// cloud behind it every 1 / LauncherSpeed seconds while its trail effect plays. A new power-up restarts the
// count with its own duration.

#include "app/ImprovedBehaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/Projectile.h"

class EventsC;

class FireC : public ImprovedBehaviour {
    ENGINE_COMPONENT(FireC)
public:
    float damage = 25;                           // each fire cloud's damage
    float LauncherSpeed = 0.5f;                  // clouds per second
    engine::Ref<Projectile> bullet;              // the fire cloud template
    engine::Vector2 radiusRange{2, 4};           // range of a cloud's final size (uniform scale)
    engine::Vector2 gasDurationRange{2, 4};      // range of a cloud's growth time, which is its lifetime
    float offset = 0.25f;                        // greatest sideways shift of a new cloud
    engine::Curve GasSizeCurve;                  // easing of a cloud's growth
    engine::Ref<engine::ParticleSystem> particle;  // the trail effect while the power-up lasts
    engine::RoutineHandle trailRoutine;          // the running trail (run time only)

    void Describe(engine::Fields& f) override;

    // Hub handler: starts the trail for `value` seconds, replacing a running one.
    void OnItemFire(float value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Trail(float duration);
    engine::Ref<EventsC> hub;
};
