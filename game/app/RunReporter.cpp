#include "app/RunReporter.h"

#include "app/GameC.h"
#include "app/GameReport.h"
#include "engine/core/ComponentRegistry.h"
#include "app/SLS.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/SesionTimeC.h"

ENGINE_REGISTER_COMPONENT(RunReporter)

void RunReporter::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (hub) hub->OnStartSession.Add(this, &RunReporter::OnStartSession);
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &RunReporter::OnLevelEnd);
}

void RunReporter::OnDestroy() {
    if (hub) hub->OnStartSession.Remove(this, &RunReporter::OnStartSession);
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &RunReporter::OnLevelEnd);
}

void RunReporter::OnStartSession() { ++GameReport::Instance().sessionsStarted; }

void RunReporter::OnLevelEnd(bool win) {
    RunRecord run;
    if (SaveLoadData* data = SLS::Data()) run.level = data->Game.Level.Value();
    run.win = win;
    if (LevelC* level = LevelC::Instance()) {
        if (SesionTimeC* clock = level->sessionTimeC.Get()) run.timeSurvived = clock->time;
        if (EnemysC* horde = level->enemysC.Get()) {
            run.kills = horde->EnemyDeath;
            run.spawned = horde->enemysCount;
            run.peakLiveEnemies = horde->PeakLiveEnemys();
        }
    }
    GameReport::Instance().runs.push_back(std::move(run));
}
