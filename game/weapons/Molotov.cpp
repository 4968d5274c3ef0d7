/*
 * Turns a landed bottle into a burning patch: Damage switches the volume on, starts the flames and
 * leaves two timers running, Pulse for repeated hits and a delayed callback for the end.
 */
#include "weapons/Molotov.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/CoroutineTemplate.h"

ENGINE_REGISTER_COMPONENT(Molotov)

void Molotov::Describe(engine::Fields& f) {
    f("projectile", projectile)("particleFire", particleFire)("botle", botle)("pulsetionDilay", pulsetionDilay);
}

void Molotov::Damage(std::function<void()> action, float damage, float FireDuration) {
    Projectile* volume = projectile.Get();
    // The damage is set before the volume is switched on, so its first contact already uses it.
    if (volume && damage != 0) volume->damage = damage;
    if (volume) volume->gameObject().SetActive(true);
    if (engine::ParticleSystem* flames = particleFire.Get()) flames->Play();
    if (engine::SceneObject* body = botle.Get()) body->SetActive(false);
    StartRoutine(Pulse());
    CoroutineTemplate::DoAfterDelayCoroutine(this, std::move(action), FireDuration);
}

// Damage has just switched the volume on, so the first toggle turns it off: with a delay of 0.5 it
// is on at 0, off at 0.5 and on again at 1. The loop ends itself only when the volume is gone.
engine::Routine Molotov::Pulse() {
    for (;;) {
        co_await engine::WaitSeconds(pulsetionDilay);
        Projectile* volume = projectile.Get();
        if (!volume) co_return;
        engine::SceneObject& o = volume->gameObject();
        o.SetActive(!o.activeSelf());
    }
}
