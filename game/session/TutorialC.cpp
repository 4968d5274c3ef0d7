/*
 * Runs two one-time hints and saves a flag as each is completed. Start subscribes only for the
 * hints whose flag is not yet set: the session start shows the movement hint and the first move
 * hides it, while the first weapon removes the item hint. Each handler unsubscribes itself when it
 * runs.
 */
#include "session/TutorialC.h"

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(TutorialC)

namespace {
EventsC* Hub() {
    GameC* game = GameC::Instance();
    return game ? game->events.Get() : nullptr;
}
}  // namespace

void TutorialC::Start() {
    SaveLoadData* data = SLS::Data();
    EventsC* hub = Hub();
    if (!data || !hub) return;
    if (!data->Game.Move.Value()) {
        hub->OnStartSession.Add(this, &TutorialC::OnStartSession);
        hub->OnPlayerMoveStart.Add(this, &TutorialC::OnPlayerMoveStart);
    }
    if (data->Game.Item.Value()) {
        // Already learned in an earlier run, so the hint object goes at once.
        RemoveWeaponHint();
    } else {
        hub->OnGetWeapon.Add(this, &TutorialC::OnGetWeapon);
    }
}

void TutorialC::OnDestroy() {
    if (EventsC* hub = Hub()) {
        // Start may have added none of these, and handlers that ran are already gone, so this
        // relies on Remove accepting absent ones.
        hub->OnStartSession.Remove(this, &TutorialC::OnStartSession);
        hub->OnPlayerMoveStart.Remove(this, &TutorialC::OnPlayerMoveStart);
        hub->OnGetWeapon.Remove(this, &TutorialC::OnGetWeapon);
    }
}

void TutorialC::OnStartSession() {
    if (EventsC* hub = Hub()) hub->OnStartSession.Remove(this, &TutorialC::OnStartSession);
    if (handMove) handMove->SetActive(true);
}

void TutorialC::OnPlayerMoveStart(engine::Vector3 value) {
    (void)value;
    if (EventsC* hub = Hub()) hub->OnPlayerMoveStart.Remove(this, &TutorialC::OnPlayerMoveStart);
    if (handMove) handMove->SetActive(false);
    if (SaveLoadData* data = SLS::Data()) data->Game.Move.SetValue(true);
}

void TutorialC::OnGetWeapon(Weapon* value) {
    (void)value;
    if (EventsC* hub = Hub()) hub->OnGetWeapon.Remove(this, &TutorialC::OnGetWeapon);
    RemoveWeaponHint();
    if (SaveLoadData* data = SLS::Data()) data->Game.Item.SetValue(true);
}

void TutorialC::RemoveWeaponHint() {
    if (!handItem) return;
    // Deactivating first hides the hint whenever the destruction takes effect.
    handItem->SetActive(false);
    world().Destroy(handItem.Get());
}
