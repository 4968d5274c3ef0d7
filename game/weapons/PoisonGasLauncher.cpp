#include "weapons/PoisonGasLauncher.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "toolkit/PoolSpawn.h"
#include "weapons/CloudDrop.h"
#include "weapons/Weapon.h"

ENGINE_REGISTER_COMPONENT(PoisonGasLauncher)

void PoisonGasLauncher::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("bullet", bullet)("radiusRange", radiusRange);
    f("gasDurationRange", gasDurationRange)("offset", offset)("GasSizeCurve", GasSizeCurve)("isMove", isMove);
}

void PoisonGasLauncher::Awake() {
    if (const Weapon* weapon = gameObject().GetComponentInParent<Weapon>(true)) kind = weapon->weaponType;
    MakeRoomForCopies(gameObject(), bullet.Get());  // its shots are laid under it as they leave
}

void PoisonGasLauncher::Start() {
    LauincherCoroutine = StartRoutine(Emit());
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (EventsC* events = hub.Get()) {
        events->OnPlayerMoveStart.Add(this, &PoisonGasLauncher::OnPlayerMoveStart);
        events->OnPlayerMoveStop.Add(this, &PoisonGasLauncher::OnPlayerMoveStop);
        events->OnPlayerDeath.Add(this, &PoisonGasLauncher::OnPlayerDeath);
    }
    // The move start was raised before this launcher existed when the car already drives.
    if (LevelC* level = LevelC::InstanceIfAny(); level && level->playerC) isMove = level->playerC->IsMoving();
}

void PoisonGasLauncher::OnDestroy() {
    if (EventsC* events = hub.Get()) {
        events->OnPlayerMoveStart.Remove(this, &PoisonGasLauncher::OnPlayerMoveStart);
        events->OnPlayerMoveStop.Remove(this, &PoisonGasLauncher::OnPlayerMoveStop);
        events->OnPlayerDeath.Remove(this, &PoisonGasLauncher::OnPlayerDeath);
    }
}

void PoisonGasLauncher::OnPlayerMoveStart(engine::Vector3 value) {
    (void)value;
    isMove = true;
}

void PoisonGasLauncher::OnPlayerMoveStop() { isMove = false; }

void PoisonGasLauncher::OnPlayerDeath(engine::Vector3 value) {
    (void)value;
    StopRoutine(LauincherCoroutine);
}

engine::Routine PoisonGasLauncher::Emit() {
    for (;;) {
        co_await engine::WaitSeconds(1 / LauncherSpeed);
        if (isMove) LauncherBullet(transform().position());
    }
}

void PoisonGasLauncher::LauncherBullet(engine::Vector3 TargetPosition) {
    (void)TargetPosition;
    CloudSettings settings;
    settings.damage = damage;
    settings.radiusRange = radiusRange;
    settings.gasDurationRange = gasDurationRange;
    settings.offset = offset;
    settings.sizeCurve = &GasSizeCurve;
    settings.kind = kind;
    DropCloud(*this, bullet.Get(), settings);
}
