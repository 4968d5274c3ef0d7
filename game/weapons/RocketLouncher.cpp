#include "weapons/RocketLouncher.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "toolkit/PoolSpawn.h"

ENGINE_REGISTER_COMPONENT(RocketLouncher)

void RocketLouncher::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("LauncherDelaySpeed", LauncherDelaySpeed);
    f("LauncherDelay", LauncherDelay)("rocket", rocket)("currentRocket", currentRocket)("rocketSpeed", rocketSpeed);
    f("isActive", isActive);
}

engine::Routine RocketLouncher::Firing() {
    co_await engine::WaitSeconds(LauncherDelay);
    co_await engine::WaitSeconds(LauncherDelaySpeed / LauncherSpeed);
    for (;;) {
        if (isActive) SpavnRocket();
        co_await engine::WaitSeconds((1 - LauncherDelaySpeed) / LauncherSpeed);
        if (isActive) {
            engine::Vector3 target = transform().position() + 15.0f * transform().forward();
            target.y = 0;
            LauncherRocket(target);
        }
        co_await engine::WaitSeconds(LauncherDelaySpeed / LauncherSpeed);
    }
}

void RocketLouncher::SpavnRocket() {
    // Both the routine and a landing rocket call this, so a second call must leave the mounted
    // rocket alone.
    if (currentRocket) return;
    Rocket* templ = rocket.Get();
    if (!templ) return;
    engine::SceneObject* copy = SpawnCopy(world(), templ->gameObject(), &transform());
    Rocket* mounted = copy ? copy->GetComponent<Rocket>() : nullptr;
    if (!mounted) return;
    // Set on each copy, because a reused projectile goes back to the kind it had after Awake.
    Projectile::SetWeaponType(*copy, kind);
    currentRocket = mounted;
    engine::TweenScale(copy->transform, engine::Vector3(1), 0.25f).From(engine::Vector3(0)).SetEase(engine::Ease::OutBack);
}

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so negative results are shifted: -90 becomes 270, while
    // 450 becomes 90.
    const float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360 : r;
}
}  // namespace

void RocketLouncher::LauncherRocket(engine::Vector3 TargetPosition) {
    Rocket* flying = currentRocket.Get();
    if (!flying) return;
    if (engine::ParticleSystem* trail = flying->Trast.Get()) trail->Play();
    engine::Transform& t = flying->transform();
    t.SetParent(nullptr, true);
    const float time = rocketSpeed > 0 ? glm::length(TargetPosition - t.position()) / rocketSpeed : 0.0f;
    const engine::Vector3 euler = t.eulerAngles();
    engine::TweenLocalRotation(t, engine::Vector3(45, Wrap360(euler.y), Wrap360(euler.z)), time)
        .SetEase(engine::Ease::Linear);
    engine::TweenJump(t, TargetPosition, 5, 1, time)
        .SetEase(engine::Ease::Linear)
        .SetLink(this)
        .OnComplete([this, flying] {
            SpavnRocket();
            if (engine::ParticleSystem* trail = flying->Trast.Get()) trail->Stop();
            engine::SceneObject* object = &flying->gameObject();
            flying->Damage([object] { object->world()->Destroy(object); }, damage);
        });
    currentRocket.Reset();
}
