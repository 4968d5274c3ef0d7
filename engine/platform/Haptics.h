#pragma once
// Haptic presets: played as gamepad rumble where a gamepad with rumble is connected, and always recorded by name
// so that headless runs and tests can see what was played.

#include <cstdint>
#include <vector>

namespace engine {

class Input;

enum class HapticPreset : uint8_t { Selection, Success, Warning, Failure, Light, Medium, Heavy, Rigid, Soft, Default };

// "Selection", "Success", ... as the presets are named in logs and tests.
const char* HapticPresetName(HapticPreset preset);

// One played preset: which, and in which frame of the input clock.
struct HapticRecord {
    HapticPreset preset;
    int frame;
};

// The haptics of one world (owned by its Input). Main thread only.
class Haptics {
public:
    explicit Haptics(Input& input) : input_(input) {}

    // The global switch; presets played while it is off do nothing and are not recorded. Default on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Plays `preset` at once (a new preset replaces a pattern still running) and records it.
    void Play(HapticPreset preset);
    // Ends a running pattern and stills the motors (a pause of the game).
    void Stop();
    // Whether a multi-pulse pattern is still running.
    bool playing() const { return pattern_ >= 0; }
    // Presets played since start or the last ClearLog, oldest first (the oldest are dropped past 4096 entries).
    const std::vector<HapticRecord>& played() const { return log_; }
    // How many times `preset` is in the log.
    int Count(HapticPreset preset) const;
    void ClearLog() { log_.clear(); }

    // Advances a running multi-pulse pattern; Input::BeginFrame calls it with the real time in seconds.
    void Tick(double realTime);

    // ---- static facade on the current world ----
    static void PlayPreset(HapticPreset preset);
    static void StopCurrent();
    static bool Enabled();
    static void SetEnabledSwitch(bool enabled);

private:
    Input& input_;
    bool enabled_ = true;
    std::vector<HapticRecord> log_;
    int pattern_ = -1;     // index of the running pattern, -1 when none
    int nextPulse_ = 0;    // next pulse of that pattern to start
    double patternStart_ = -1;  // real time at which the pattern began; -1: begins at the next tick
};

}  // namespace engine
