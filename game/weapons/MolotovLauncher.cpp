#include "weapons/MolotovLauncher.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "toolkit/PoolSpawn.h"

ENGINE_REGISTER_COMPONENT(MolotovLauncher)

void MolotovLauncher::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("molotov", molotov)("molotovSpeed", molotovSpeed);
    f("radius", radius)("molotovCount", molotovCount).Range(0, kMaxBottles)("molotovDuration", molotovDuration);
}

engine::Routine MolotovLauncher::Firing() {
    for (;;) {
        Volley();
        co_await engine::WaitSeconds(1 / LauncherSpeed);
    }
}

void MolotovLauncher::Volley() {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float phi = engine::Random::Range(-1.0f, 1.0f) * kPi;
    const engine::Vector3 centre = transform().position();
    for (int i = 0; i < molotovCount; ++i) {
        // Four bottles land 90 degrees apart, starting from phi. A count of 0 skips the loop, so
        // the division is not reached.
        const float angle = phi + static_cast<float>(i) * 2 * kPi / static_cast<float>(molotovCount);
        // Only x and z vary, so the landing points lie at the launcher's own height.
        LauncherRocket(centre + engine::Vector3(std::sin(angle) * radius, 0, std::cos(angle) * radius));
    }
}

void MolotovLauncher::LauncherRocket(engine::Vector3 TargetPosition) {
    Molotov* templ = molotov.Get();
    if (!templ) return;
    engine::SceneObject* copy = SpawnCopy(world(), templ->gameObject(), &transform());
    Molotov* bottle = copy ? copy->GetComponent<Molotov>() : nullptr;
    if (!bottle) return;
    Projectile::SetWeaponType(*copy, kind);
    engine::Transform& t = copy->transform;
    t.SetParent(nullptr, true);
    // Clears the rotation taken over from the car, so the bottle starts upright in world space.
    t.SetRotation(engine::Quaternion(1, 0, 0, 0));
    // Based on the straight distance: 10 units at 30 per second take about 0.33 seconds. A speed
    // of 0 or less gives a flight time of 0 instead of a division by zero.
    const float time = molotovSpeed > 0 ? glm::length(TargetPosition - t.position()) / molotovSpeed : 0.0f;
    // The bottle lands and burns on its own: the launcher's values are taken now, so a launcher that goes first
    // leaves no bottle hanging in the air.
    const float hit = damage;
    const float burn = molotovDuration;
    // Held as a Ref, so if the bottle is destroyed during its flight the callback finds nothing
    // and returns.
    engine::Ref<Molotov> flying = bottle;
    engine::TweenJump(t, TargetPosition, 2, 1, time).SetEase(engine::Ease::Linear).OnComplete([flying, hit, burn] {
        Molotov* landed = flying.Get();
        if (!landed) return;
        engine::SceneObject* object = &landed->gameObject();
        landed->Damage([object] { object->world()->Destroy(object); }, hit, burn);
    });
}
