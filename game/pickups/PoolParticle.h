#pragma once
// A pooled particle effect: plays once and returns itself to its pool when it has played.

#include "engine/core/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "toolkit/PoolObject.h"

class PoolParticle : public PoolObject {
    ENGINE_COMPONENT(PoolParticle)
public:
    engine::Ref<engine::ParticleSystem> particle;  // the effect; when empty, the one on this object
    float Duratoion = 0;                           // shortest time before the return to the pool, seconds

    void Describe(engine::Fields& f) override;

    // Plays the effect, then returns to the pool after the longer of Duratoion and the effect's main cycle.
    void PlayParticle();
    void OnObjectReuse() override;

protected:
    void Awake() override;
};
