// The window's fixed step: display frames of any rate run the steps their wall time is worth, no more and no
// fewer over time, at a steady count per frame where the display allows one, and a stall is dropped, not repaid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/runtime/FixedStepClock.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A display that shows a frame every `period` seconds, each early or late by up to `jitter` (alternating), for
// `seconds`; the counts of steps per frame, and how far the time stepped ever trailed or led the wall time.
struct Pacing {
    std::map<int, int> framesBySteps;
    long steps = 0;
    double worstLag = 0;
};

Pacing Play(double period, double jitter, double seconds) {
    engine::FixedStepClock clock(kStep);
    Pacing p;
    double wall = 0, last = 0;
    for (int frame = 1; wall < seconds; ++frame) {
        wall = frame * period + ((frame % 2) ? jitter : -jitter);
        const int n = clock.Advance(wall - last);
        last = wall;
        ++p.framesBySteps[n];
        p.steps += n;
        p.worstLag = std::max(p.worstLag, std::fabs(wall - p.steps * kStep));
    }
    return p;
}

TEST(FixedStepClockTest, DisplaysOfEveryRateStepTheirWallTime) {
    struct Case {
        const char* name;
        double period;
        double jitter;
        int mostStepsPerFrame;
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60, 0, 1},
        {"60 Hz, frames 2 ms early and late", 1.0 / 60, 0.002, 1},
        {"60 Hz, frames 8 ms early and late (just under half a step)", 1.0 / 60, 0.008, 1},
        {"144 Hz", 1.0 / 144, 0, 1},
        {"144 Hz, frames 1 ms early and late", 1.0 / 144, 0.001, 1},
        {"30 Hz", 1.0 / 30, 0, 2},
        {"20 Hz", 1.0 / 20, 0.003, 3},
    };
    for (const Case& c : cases) {
        const Pacing p = Play(c.period, c.jitter, 600);
        // Ten minutes of wall time are ten minutes of steps: never more than a step (and the half step the clock
        // starts with) apart.
        EXPECT_LE(p.worstLag, kStep + 0.5 * kStep + c.jitter + 1e-9) << c.name;
        EXPECT_LE(p.framesBySteps.rbegin()->first, c.mostStepsPerFrame) << c.name;
    }
}

TEST(FixedStepClockTest, ADisplayAtTheStepsRateRunsOneStepEveryFrame) {
    // Jitter below half a step never makes a frame of none followed by a frame of two: the start half a step in
    // is what keeps it so. At 8.5 ms, past half a step, the pairs appear.
    const Pacing steady = Play(1.0 / 60, 0.008, 60);
    EXPECT_EQ(steady.framesBySteps.count(0), 0u);
    EXPECT_EQ(steady.framesBySteps.count(2), 0u);
    const Pacing past = Play(1.0 / 60, 0.0085, 60);
    EXPECT_GT(past.framesBySteps.count(2), 0u);
}

TEST(FixedStepClockTest, AStallIsDroppedNotRepaid) {
    engine::FixedStepClock clock(kStep, 20);
    EXPECT_EQ(clock.Advance(kStep), 1);
    // Five seconds in one frame (a window dragged, a debugger): the frame runs its 20 steps and the rest is
    // dropped, so the frames after it run one step each again.
    EXPECT_EQ(clock.Advance(5.0), 20);
    EXPECT_LT(clock.leftover(), kStep);
    EXPECT_NEAR(clock.dropped(), 5.0 - 20 * kStep, kStep);
    EXPECT_EQ(clock.Advance(kStep), 1);
    // Nothing, a negative or a broken time adds no step.
    for (const double t : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) EXPECT_EQ(clock.Advance(t), 0) << t;
}

}  // namespace
