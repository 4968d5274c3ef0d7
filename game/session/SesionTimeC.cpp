/*
 * Waits for the hub's session-start event, then runs a routine that wakes after each one-second
 * wait, recomputes the count from the engine clock and passes it to the hub. Because the count is
 * recomputed and not incremented, late wakes do not add up to drift. The routine ends itself
 * through LevelEnd(true), or is stopped by the player-death handler, which is attached only once a
 * session has begun.
 */
#include "session/SesionTimeC.h"

#include <cmath>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(SesionTimeC)

void SesionTimeC::Describe(engine::Fields& f) {
    f("sesionStartTime", sesionStartTime)("time", time)("exitTime", exitTime);
}

void SesionTimeC::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    time = 0;
    if (!hub) return;
    hub->TimerTick(0);
    hub->OnStartSession.Add(this, &SesionTimeC::OnStartSession);
}

void SesionTimeC::OnDestroy() {
    if (!hub) return;
    hub->OnStartSession.Remove(this, &SesionTimeC::OnStartSession);
    hub->OnPlayerDeath.Remove(this, &SesionTimeC::OnPlayerDeath);
}

void SesionTimeC::OnStartSession() {
    // Unsubscribing first makes this one-shot, so a repeated start event cannot launch a second
    // counting routine.
    hub->OnStartSession.Remove(this, &SesionTimeC::OnStartSession);
    startClock = engine::Time::State().time;
    sesionStartTime = static_cast<float>(startClock);
    timerRoutine = StartRoutine(Timer());
    hub->OnPlayerDeath.Add(this, &SesionTimeC::OnPlayerDeath);
}

void SesionTimeC::OnPlayerDeath(engine::Vector3 value) {
    (void)value;
    StopRoutine(timerRoutine);
}

int SesionTimeC::Elapsed() const {
    // A wait of one second resumes in the frame whose clock has just reached it; the tolerance keeps a difference
    // of 0.999999999 from truncating to the previous count.
    return static_cast<int>(std::floor(engine::Time::State().time - startClock + 1e-6));
}

engine::Routine SesionTimeC::Timer() {
    if (time >= exitTime) {
        if (GameC* game = GameC::Instance()) game->LevelEnd(true);
        co_return;
    }
    for (;;) {
        co_await engine::WaitSeconds(1);
        time = Elapsed();
        if (hub) hub->TimerTick(time);
        // A wait can overrun by part of a frame, so a count may be skipped; >= still catches the
        // exit time then.
        if (time >= exitTime) {
            if (GameC* game = GameC::Instance()) game->LevelEnd(true);
            co_return;
        }
    }
}
