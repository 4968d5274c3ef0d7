/*
 * Switches the close view on in Start and off at the first OnStartSession, the one hub event it
 * listens to.
 */
#include "session/CameraC.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(CameraC)

void CameraC::Describe(engine::Fields& f) {
    f("mainCamera", mainCamera)("CameraOffSet", CameraOffSet)("CameraMoveSpeed", CameraMoveSpeed);
    f("target", target)("closeCamera", closeCamera);
}

void CameraC::Start() {
    // Comes before the hub lookup, so the close view shows even without a hub; nothing here then
    // turns it off.
    if (engine::SceneObject* close = closeCamera.Get()) close->SetActive(true);
    GameC* game = GameC::Instance();
    hub = game ? game->events.Get() : nullptr;
    if (EventsC* events = hub.Get()) events->OnStartSession.Add(this, &CameraC::OnStartSession);
}

void CameraC::OnDestroy() {
    if (EventsC* events = hub.Get()) events->OnStartSession.Remove(this, &CameraC::OnStartSession);
}

void CameraC::OnStartSession() {
    // Unsubscribes itself first, so a later session start does not reach this handler.
    if (EventsC* events = hub.Get()) events->OnStartSession.Remove(this, &CameraC::OnStartSession);
    if (engine::SceneObject* close = closeCamera.Get()) close->SetActive(false);
}
