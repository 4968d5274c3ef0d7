#include "weapons/MashineGunLauncher.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "toolkit/PoolSpawn.h"

ENGINE_REGISTER_COMPONENT(MashineGunLauncher)

void MashineGunLauncher::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("bullet", bullet)("bulletSpeed", bulletSpeed);
    f("radius", radius)("StartDelay", StartDelay)("vfx", vfx)("offSet", offSet);
}

engine::Routine MashineGunLauncher::Firing() {
    co_await engine::WaitSeconds(StartDelay);
    for (;;) {
        co_await engine::WaitSeconds(1 / LauncherSpeed);
        const float r = engine::Random::Range(offSet.x, offSet.y);
        const engine::Transform& t = transform();
        LauncherBullet(t.position() + radius * t.forward() + r * t.right());
    }
}

void MashineGunLauncher::LauncherBullet(engine::Vector3 TargetPosition) {
    if (engine::ParticleSystem* flash = vfx.Get()) flash->Play();
    Projectile* templ = bullet.Get();
    if (!templ) return;
    engine::SceneObject* copy = SpawnCopy(world(), templ->gameObject(), &transform());
    Projectile* shot = copy ? copy->GetComponent<Projectile>() : nullptr;
    if (!shot) return;
    shot->damage = damage;
    Projectile::SetWeaponType(*copy, kind);
    engine::Transform& t = copy->transform;
    // The copy starts under the barrel and is then detached with its world pose kept, so the car's
    // later movement does not drag it along.
    t.SetParent(nullptr, true);
    // Dividing by the real distance keeps the speed constant whatever the scatter: 10 ahead and 3
    // aside is about 10.4 units, or 0.35 seconds at 30.
    const float time = glm::length(TargetPosition - t.position()) / bulletSpeed;
    engine::TweenPosition(t, TargetPosition, time).SetEase(engine::Ease::Linear).OnComplete([copy] {
        copy->world()->Destroy(copy);
    });
}
