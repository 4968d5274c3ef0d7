#include "weapons/MashineGunLauncher.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "session/EventsC.h"
#include "toolkit/PoolSpawn.h"
#include "weapons/Weapon.h"

ENGINE_REGISTER_COMPONENT(MashineGunLauncher)

void MashineGunLauncher::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("bullet", bullet)("bulletSpeed", bulletSpeed);
    f("radius", radius)("StartDelay", StartDelay)("vfx", vfx)("offSet", offSet);
}

void MashineGunLauncher::Awake() {
    if (const Weapon* weapon = gameObject().GetComponentInParent<Weapon>(true)) kind = weapon->weaponType;
    MakeRoomForCopies(gameObject(), bullet.Get());  // its shots are laid under it as they leave
}

void MashineGunLauncher::Start() {
    LauincherCoroutine = StartRoutine(Fire());
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (EventsC* events = hub.Get()) events->OnPlayerDeath.Add(this, &MashineGunLauncher::OnPlayerDeath);
}

void MashineGunLauncher::OnDestroy() {
    if (EventsC* events = hub.Get()) events->OnPlayerDeath.Remove(this, &MashineGunLauncher::OnPlayerDeath);
}

void MashineGunLauncher::OnPlayerDeath(engine::Vector3 position) {
    (void)position;
    StopRoutine(LauincherCoroutine);
}

engine::Routine MashineGunLauncher::Fire() {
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
    t.SetParent(nullptr, true);
    const float time = glm::length(TargetPosition - t.position()) / bulletSpeed;
    engine::TweenPosition(t, TargetPosition, time).SetEase(engine::Ease::Linear).OnComplete([copy] {
        copy->world()->Destroy(copy);
    });
}
