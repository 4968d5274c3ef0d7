#pragma once
// A molotov bottle: flies from the launcher to its landing point, then breaks into a patch of fire. The patch's
// damage volume switches off and on every pulsetionDilay seconds while it burns, and every switch-on hits every
// enemy standing in it again; when the fire has burnt out the callback given to Damage removes the bottle.

#include <functional>

#include "app/ImprovedBehaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "weapons/Projectile.h"

class Molotov : public ImprovedBehaviour {
    ENGINE_COMPONENT(Molotov)
public:
    engine::Ref<Projectile> projectile;              // the patch's damage volume; its object is off until landing
    engine::Ref<engine::ParticleSystem> particleFire;  // the flames
    engine::Ref<engine::SceneObject> botle;           // the bottle's body
    float pulsetionDilay = 0;                         // seconds between switches of the damage volume

    void Describe(engine::Fields& f) override;

    // Sets the patch alight with `damage` per hit (0: the volume keeps its own) and calls `action` after
    // `FireDuration` seconds.
    void Damage(std::function<void()> action, float damage, float FireDuration);

private:
    engine::Routine Pulse();
};
