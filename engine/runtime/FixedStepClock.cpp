#include "engine/runtime/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

FixedStepClock::FixedStepClock(double stepSeconds, int maxSteps)
    : step_(stepSeconds > 0 ? stepSeconds : 1.0 / 60.0), maxSteps_(std::max(1, maxSteps)), accumulated_(step_ / 2) {}

int FixedStepClock::Advance(double realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0) accumulated_ += realSeconds;
    // Counted, not divided: a sum of wall times that lands a hair under a whole step waits for the next frame.
    int steps = 0;
    while (accumulated_ >= step_ && steps < maxSteps_) {
        accumulated_ -= step_;
        ++steps;
    }
    if (accumulated_ >= step_) {
        const double keep = std::fmod(accumulated_, step_);
        dropped_ += accumulated_ - keep;
        accumulated_ = keep;
    }
    return steps;
}

}  // namespace engine
