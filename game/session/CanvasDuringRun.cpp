#include "session/CanvasDuringRun.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(CanvasDuringRun)

void CanvasDuringRun::Start() {
    GameC* game = engine::WorldOf(*this).FindObjectOfType<GameC>();
    EventsC* hub = game ? game->events.Get() : nullptr;
    // Without a hub there is no run to wait for: the canvas stays as it is.
    if (!hub) return;
    hub_ = hub;
    hub->OnStartSession.Add(this, &CanvasDuringRun::OnStartSession);
    Show(false);
}

void CanvasDuringRun::OnDestroy() {
    if (EventsC* hub = hub_.Get()) hub->OnStartSession.Remove(this, &CanvasDuringRun::OnStartSession);
}

void CanvasDuringRun::OnStartSession() { Show(true); }

void CanvasDuringRun::Show(bool shown) {
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(shown);
}
