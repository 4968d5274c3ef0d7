#include "weapons/WeaponLauncher.h"

#include "app/GameC.h"
#include "session/EventsC.h"
#include "toolkit/PoolSpawn.h"
#include "weapons/Weapon.h"

WeaponType WeaponLauncher::KindOfWeaponAbove(const engine::SceneObject& object) {
    const Weapon* weapon = object.GetComponentInParent<Weapon>(true);
    return weapon ? weapon->weaponType : WeaponType::Null;
}

void WeaponLauncher::Awake() {
    kind = KindOfWeaponAbove(gameObject());
    MakeRoomForCopies(gameObject(), ShotTemplate());  // its shots are laid under it as they leave
}

void WeaponLauncher::Start() {
    LauincherCoroutine = StartRoutine(Firing());
    if (GameC* game = GameC::Instance()) hub_ = game->events;
    if (EventsC* events = hub_.Get()) events->OnPlayerDeath.Add(this, &WeaponLauncher::OnPlayerDeath);
}

void WeaponLauncher::OnDestroy() {
    if (EventsC* events = hub_.Get()) events->OnPlayerDeath.Remove(this, &WeaponLauncher::OnPlayerDeath);
}

EventsC* WeaponLauncher::hub() const { return hub_.Get(); }

void WeaponLauncher::OnPlayerDeath(engine::Vector3 position) {
    (void)position;
    StopRoutine(LauincherCoroutine);
}
