/*
 * Starts a particle system and sets the delay after which the object goes back to its pool.
 */
#include "pickups/PoolParticle.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PoolParticle)

void PoolParticle::Describe(engine::Fields& f) {
    PoolObject::Describe(f);
    f("particle", particle)("Duratoion", Duratoion);
}

void PoolParticle::Awake() {
    PoolObject::Awake();
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
}

void PoolParticle::OnObjectReuse() { PoolObject::OnObjectReuse(); }

void PoolParticle::PlayParticle() {
    engine::ParticleSystem* p = particle.Get();
    if (p) p->Play();
    // With Duratoion 0 and a 1.5-second effect the delay is 1.5; without an effect Duratoion alone
    // decides.
    Destroy(std::max(Duratoion, p ? p->duration : 0.0f));
}
