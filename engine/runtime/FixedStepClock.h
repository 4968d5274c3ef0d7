#pragma once
// The window's frame on the fixed step: each display frame adds its wall-clock time, and the fixed steps that
// fell due run (the last one drawn). A window run then advances exactly as a headless one, whatever the display's
// rate. The first frame starts half a step in, so that a display at the step's own rate, whose frames jitter by
// less than half a step, runs exactly one step a frame instead of alternating between none and two.

namespace engine {

class FixedStepClock {
public:
    // `maxSteps`: the most steps one display frame runs; time past them is dropped (the game slows down rather
    // than spending ever longer catching up after a stall).
    explicit FixedStepClock(double stepSeconds = 1.0 / 60.0, int maxSteps = 20);
    // Adds `realSeconds` of wall time (negative reads as none) and returns the steps due now.
    int Advance(double realSeconds);
    double stepSeconds() const { return step_; }
    // Wall time not yet stepped, in [0, step).
    double leftover() const { return accumulated_; }
    // Wall time dropped after stalls so far.
    double dropped() const { return dropped_; }

private:
    double step_;
    int maxSteps_;
    double accumulated_;
    double dropped_ = 0;
};

}  // namespace engine
