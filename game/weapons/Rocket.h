#pragma once
// An explosive body: a rocket of the rocket launcher or a bomb of the drone. It flies (moved by its launcher),
// then explodes: its damage volume switches on for one cycle of its explosion effect, hitting every enemy inside
// once, and the body disappears.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/Projectile.h"

class Rocket : public engine::Component {
    ENGINE_COMPONENT(Rocket)
public:
    engine::Ref<Projectile> projectile;                // the explosion's damage volume, inactive until it explodes
    engine::Ref<engine::ParticleSystem> explosionVFX;  // its main cycle times the explosion
    engine::Ref<engine::SceneObject> rocket;           // the visible body
    engine::Ref<engine::ParticleSystem> Trast;         // the exhaust trail while a launcher's rocket flies
    float Duration = 0;                                // the shortest time the object lives after exploding

    void Describe(engine::Fields& f) override;

    // Explodes with `damage`; calls `action` once the object may go (after the longer of Duration and the
    // explosion effect's cycle).
    void Damage(std::function<void()> action, float damage);
    // Seconds of the explosion effect's main cycle (0 without one).
    float ExplosionLength() const;
};
