#pragma once
// The session clock: counts the whole seconds of scaled time since the tap that started the run, publishes every
// new count on the hub and ends the run as a win when the count reaches the exit time. The car's destruction stops
// it, so no win can follow a loss.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class EventsC;

class SesionTimeC : public engine::Component {
    ENGINE_COMPONENT(SesionTimeC)
public:
    float sesionStartTime = 0;          // scaled game time (seconds) when the run started
    int time = 0;                       // whole seconds since the run started; read by the enemies' health growth
    int exitTime = 900;                 // the count at which the run is won, seconds
    engine::RoutineHandle timerRoutine; // the counting routine

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    void OnPlayerDeath(engine::Vector3 value);
    engine::Routine Timer();
    // Count of whole seconds since the start, from the engine's double clock: the float field alone loses the
    // fraction of a second that truncation needs once the game has run for a while.
    int Elapsed() const;

    engine::Ref<EventsC> hub;
    double startClock = 0;
};
