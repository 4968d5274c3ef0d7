#pragma once
// The game's run loop: a frame of wall time after another until something stops it, measured for the report.
//
// One pass reads: stop? (an interrupt, the runs or seconds asked for, a replay played to its end, the game's quit
// button, the window closed), the window's events, the world's steps (one headless; in a window, the fixed steps
// that fell due in the wall time since the last display frame, the last one drawn, each after the autoplay
// driver's input), the frame's measures (its time, resident memory as each run ends, the heap's room once the
// first level is up, slow frames), the frame-rate cap.

#include <chrono>
#include <vector>

#include "engine/platform/FrameTimes.h"
#include "engine/runtime/FixedStepClock.h"

class Autoplay;
class ReplayPlayer;
struct CommandLine;
namespace engine {
class Platform;
class World;
}

// What the loop measured, for the report.
struct RunFigures {
    // In fixed memory, so that a long run's resident memory does not grow with its frame count.
    engine::FrameTimes frameMs;
    // The slowest frame outside level loads: start-up (until the first level has loaded), the frame that loads
    // a scene and the next one, in which every component of the new scene starts, do not count.
    double maxOutsideLoads = 0;
    std::vector<double> rssByRun, heapByRun;  // resident memory and heap in use as each run ended
    double startupMs = -1;                    // the executable's start to the end of its first frame; -1 before
};

class RunLoop {
public:
    // `window` and `autoplay` may be null (headless; the player's own input).
    RunLoop(engine::World& world, engine::Platform* window, Autoplay* autoplay, const CommandLine& cl);

    // A replay being played: the loop stops once it has played every recorded frame.
    void SetPlayback(const ReplayPlayer* player) { player_ = player; }
    // Plays frames until a stop. SIGINT and SIGTERM stop it between frames.
    void Run();

    const RunFigures& figures() const { return figures_; }
    // Wall time since Run began.
    double WallSeconds() const;

private:
    using Clock = std::chrono::steady_clock;

    bool ShouldStop() const;
    // Runs the steps due since the last frame (one headless); returns their milliseconds.
    double StepFrame();
    void MeasureFrame(double ms);

    engine::World& world_;
    engine::Platform* window_;
    Autoplay* autoplay_;
    const CommandLine& cl_;
    const ReplayPlayer* player_ = nullptr;
    engine::FixedStepClock stepClock_;
    RunFigures figures_;
    Clock::time_point start_{}, last_{};
    int loadSeen_ = 0;
    int sinceLoad_ = 0;  // the start-up frame counts as a load too
    bool heapKept_ = false;
    bool logSlowFrames_ = false;
    int liveBefore_ = 0;
};
