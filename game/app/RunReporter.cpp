#include "app/RunReporter.h"

#include "app/GameC.h"
#include "app/GameReport.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(RunReporter)

void RunReporter::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (hub) hub->OnStartSession.Add(this, &RunReporter::OnStartSession);
}

void RunReporter::OnDestroy() {
    if (hub) hub->OnStartSession.Remove(this, &RunReporter::OnStartSession);
}

void RunReporter::OnStartSession() { ++GameReport::Instance().sessionsStarted; }
