#pragma once
// The play-time counter: counts real seconds of play across runs of the application (stored under "Playtime")
// and sends a design event "Playtime:<minute>" at each whole minute, for minutes 1 to 10; then it stops for good.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Korvane::Analytics {

class PlaytimeAnalytics : public engine::Component {
    ENGINE_COMPONENT(PlaytimeAnalytics)
public:
    static constexpr const char* PlaytimeKey = "Playtime";
    static constexpr int SecondsInMinute = 60;
    static constexpr int BenchmarkTimeInSeconds = 600;

    // Creates the counter's object ("PlaytimeAnalytics", in the scene that stays loaded) while the stored play
    // time is at most 600 seconds; otherwise nothing.
    static void Initialize();
    // The stored play time in seconds (0 when absent).
    static int GetPlaytime();
    // Stores the play time and commits the store at once.
    static void SavePlaytime(int newTime);

protected:
    void Start() override;

private:
    engine::Routine CountPlaytime();
};

}  // namespace Korvane::Analytics
