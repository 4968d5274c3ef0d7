#pragma once
// Frame time of the current world.
//
// Scaled time stops at time scale 0 (the game's pauses); unscaled and real time keep running. Headless runs use a
// fixed step (1/60 s by default) for every clock, real time included, so a seeded run is reproducible.

namespace engine {

struct TimeState {
    double time = 0;                  // scaled seconds since start
    double unscaledTime = 0;          // unscaled seconds since start
    double realtimeSinceStartup = 0;  // wall clock (fixed step in headless runs)
    float deltaTime = 0;              // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;        // exponentially smoothed scaled frame time
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = -1;         // -1: unlimited (the window caps at the display instead)
    float maximumDeltaTime = 1.0f / 3.0f;
    bool fixedStep = true;
    float fixedStepSeconds = 1.0f / 60.0f;
};

// Static access to the current world's clock, in the words the game uses.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static TimeState& State();
};

}  // namespace engine
