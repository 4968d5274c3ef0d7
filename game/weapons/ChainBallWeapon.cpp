/*
 * Attaches the weapon to the player's transform through a single request and answer on the event
 * hub. Start subscribes and asks one frame later, and the handler unsubscribes as soon as the
 * answer comes. A filled transformHub therefore means that the answer is still awaited.
 */
#include "weapons/ChainBallWeapon.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"
#include "toolkit/CoroutineTemplate.h"

ENGINE_REGISTER_COMPONENT(ChainBallWeapon)

void ChainBallWeapon::Describe(engine::Fields& f) {
    Weapon::Describe(f);
    f("sawProjectiles", sawProjectiles);
}

bool ChainBallWeapon::NextGraude() {
    if (!Weapon::NextGraude()) return false;
    for (const engine::Ref<Projectile>& p : sawProjectiles) {
        // Runs after the base call has accepted the grade-up: weaponDamage 10 at grade 3 gives 30.
        if (p) p->damage = weaponDamage * static_cast<float>(graude);
    }
    return true;
}

void ChainBallWeapon::Start() {
    GameC* game = GameC::Instance();
    if (!game || !game->events) return;
    transformHub = game->events;
    transformHub->OnPlayerTransforn.Add(this, &ChainBallWeapon::OnPlayerTransforn);
    CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] {
        if (EventsC* events = transformHub.Get()) events->GetPlayerTransforn();
    });
}

void ChainBallWeapon::OnDestroy() {
    // Matters only when the object goes before the answer came; afterwards the reference is
    // already empty.
    if (EventsC* events = transformHub.Get()) events->OnPlayerTransforn.Remove(this, &ChainBallWeapon::OnPlayerTransforn);
    Weapon::OnDestroy();
}

void ChainBallWeapon::OnPlayerTransforn(engine::Transform* value) {
    if (EventsC* events = transformHub.Get()) events->OnPlayerTransforn.Remove(this, &ChainBallWeapon::OnPlayerTransforn);
    transformHub.Reset();
    if (!value) return;
    transform().SetParent(value, true);
    // Zero offset and identity rotation put the pivot exactly on the parent, overriding the world
    // pose kept by SetParent.
    transform().SetLocalPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
}
