#include "weapons/Rocket.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "toolkit/CoroutineTemplate.h"

ENGINE_REGISTER_COMPONENT(Rocket)

void Rocket::Describe(engine::Fields& f) {
    f("projectile", projectile)("explosionVFX", explosionVFX)("rocket", rocket)("Trast", Trast)("Duration", Duration);
}

float Rocket::ExplosionLength() const {
    const engine::ParticleSystem* vfx = explosionVFX.Get();
    return vfx ? vfx->duration : 0;
}

void Rocket::Damage(std::function<void()> action, float damage) {
    if (Projectile* volume = projectile.Get()) {
        volume->damage = damage;
        volume->gameObject().SetActive(true);
    }
    if (engine::ParticleSystem* vfx = explosionVFX.Get()) vfx->Play();
    if (engine::SceneObject* body = rocket.Get()) body->SetActive(false);
    const float length = ExplosionLength();
    CoroutineTemplate::DoAfterDelayCoroutine(this, [this] {
        if (Projectile* volume = projectile.Get()) volume->gameObject().SetActive(false);
    }, length);
    // Handed on as it is: wrapping it in a lambda would hold a whole std::function, too big to stay inline.
    if (action) CoroutineTemplate::DoAfterDelayCoroutine(this, std::move(action), std::max(Duration, length));
}
