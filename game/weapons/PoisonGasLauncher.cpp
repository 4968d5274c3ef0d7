#include "weapons/PoisonGasLauncher.h"

#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "toolkit/PoolSpawn.h"
#include "weapons/CloudDrop.h"

ENGINE_REGISTER_COMPONENT(PoisonGasLauncher)

void PoisonGasLauncher::Describe(engine::Fields& f) {
    f("damage", damage)("LauncherSpeed", LauncherSpeed)("bullet", bullet)("radiusRange", radiusRange);
    f("gasDurationRange", gasDurationRange)("offset", offset)("GasSizeCurve", GasSizeCurve)("isMove", isMove);
}

void PoisonGasLauncher::Start() {
    WeaponLauncher::Start();
    if (EventsC* events = hub()) {
        events->OnPlayerMoveStart.Add(this, &PoisonGasLauncher::OnPlayerMoveStart);
        events->OnPlayerMoveStop.Add(this, &PoisonGasLauncher::OnPlayerMoveStop);
    }
    // The move start was raised before this launcher existed when the car already drives.
    if (LevelC* level = LevelC::InstanceIfAny(); level && level->playerC) isMove = level->playerC->IsMoving();
}

void PoisonGasLauncher::OnDestroy() {
    if (EventsC* events = hub()) {
        events->OnPlayerMoveStart.Remove(this, &PoisonGasLauncher::OnPlayerMoveStart);
        events->OnPlayerMoveStop.Remove(this, &PoisonGasLauncher::OnPlayerMoveStop);
    }
    WeaponLauncher::OnDestroy();
}

void PoisonGasLauncher::OnPlayerMoveStart(engine::Vector3 value) {
    (void)value;
    // The flag is the only link between the move events and the routine; until the first event
    // arrives, its configured value decides.
    isMove = true;
}

void PoisonGasLauncher::OnPlayerMoveStop() { isMove = false; }

engine::Routine PoisonGasLauncher::Firing() {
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
    // Passed by address, so the settings refer to this launcher's own curve, while the damage,
    // ranges, offset and kind are copied.
    settings.sizeCurve = &GasSizeCurve;
    settings.kind = kind;
    DropCloud(*this, bullet.Get(), settings);
}
