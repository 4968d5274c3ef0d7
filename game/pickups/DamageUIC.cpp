#include "pickups/DamageUIC.h"

#include "app/GameC.h"
#include "app/PlayerSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"
#include "toolkit/PoolManager.h"

ENGINE_REGISTER_COMPONENT(DamageUIC)

void DamageUIC::Describe(engine::Fields& f) { f("poolDamageUI", poolDamageUI)("camera", camera)("bigHit", bigHit); }

bool DamageUIC::Shows(float damage) const {
    switch (PlayerSettings::DamageNumbers()) {
        case DamageNumbersMode::All: return true;
        case DamageNumbersMode::BigHits: return damage >= bigHit;
        case DamageNumbersMode::Off: return false;
    }
    return true;
}

void DamageUIC::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (hub) hub->OnDamageUI.Add(this, &DamageUIC::OnDamageUI);
}

void DamageUIC::OnDestroy() {
    if (hub) hub->OnDamageUI.Remove(this, &DamageUIC::OnDamageUI);
}

void DamageUIC::OnDamageUI(float damage, engine::Vector3 position) {
    PoolManager* pools = PoolManager::Instance();
    if (!pools || !poolDamageUI || !Shows(damage)) return;
    // Without a camera set in the scene the main camera is the one the player looks through.
    engine::Camera* cam = camera ? camera.Get() : engine::Camera::main();
    const engine::Quaternion facing =
        cam ? engine::LookRotation(cam->transform().forward()) : engine::Quaternion(1, 0, 0, 0);
    if (PoolDamageUI* number = pools->ReuseObject(poolDamageUI.Get(), position, facing)) number->Play(damage);
}
