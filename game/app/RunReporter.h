#pragma once
// Tells the executable's report what happens in the runs: sessions started, and each run's outcome.

#include "engine/core/Component.h"

class EventsC;

class RunReporter : public engine::Component {
    ENGINE_COMPONENT(RunReporter)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    // Appends the ended run's record, read from the level's horde and clock.
    void OnLevelEnd(bool win);
    engine::Ref<EventsC> hub;
};
