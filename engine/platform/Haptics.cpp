#include "engine/platform/Haptics.h"

#include <algorithm>

#include "engine/core/WorldBase.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {

// One rumble pulse: start offset, motor strengths, length.
struct Pulse {
    float start;  // seconds after the pattern began
    float low;
    float high;
    int ms;
};
struct Pattern {
    const char* name;
    Pulse pulses[3];
    int count;
};

// Phone haptics are short taps of different sharpness; on a gamepad the low motor carries weight and the high
// motor carries sharpness, and notification presets become two or three taps.
constexpr Pattern kPatterns[] = {
    {"Selection", {{0, 0.0f, 0.35f, 20}}, 1},
    {"Success", {{0, 0.3f, 0.6f, 60}, {0.14f, 0.5f, 0.9f, 90}}, 2},
    {"Warning", {{0, 0.6f, 0.5f, 90}, {0.18f, 0.6f, 0.5f, 90}}, 2},
    {"Failure", {{0, 0.8f, 0.6f, 80}, {0.14f, 0.8f, 0.6f, 80}, {0.28f, 1.0f, 0.8f, 120}}, 3},
    {"Light", {{0, 0.15f, 0.3f, 30}}, 1},
    {"Medium", {{0, 0.4f, 0.5f, 45}}, 1},
    {"Heavy", {{0, 0.9f, 0.9f, 70}}, 1},
    {"Rigid", {{0, 0.2f, 1.0f, 25}}, 1},
    {"Soft", {{0, 0.6f, 0.1f, 80}}, 1},
    {"Default", {{0, 0.7f, 0.7f, 400}}, 1},
};
constexpr size_t kLogLimit = 4096;

}  // namespace

const char* HapticPresetName(HapticPreset preset) {
    const auto i = static_cast<size_t>(preset);
    return i < std::size(kPatterns) ? kPatterns[i].name : "Unknown";
}

void Haptics::Play(HapticPreset preset) {
    if (!enabled_) return;
    if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
    log_.push_back({preset, input_.frame()});
    pattern_ = static_cast<int>(preset);
    const Pulse& first = kPatterns[pattern_].pulses[0];
    input_.Rumble(first.low, first.high, first.ms);
    nextPulse_ = 1;
    patternStart_ = input_.realTime();
}

int Haptics::Count(HapticPreset preset) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(),
                                          [&](const HapticRecord& r) { return r.preset == preset; }));
}

void Haptics::Stop() {
    pattern_ = -1;
    nextPulse_ = 0;
    patternStart_ = -1;
    input_.Rumble(0, 0, 0);  // a pulse already sent may still be shaking the pad
}

void Haptics::Tick(double realTime) {
    if (pattern_ < 0) return;
    const Pattern& p = kPatterns[pattern_];
    while (nextPulse_ < p.count && realTime - patternStart_ >= p.pulses[nextPulse_].start) {
        const Pulse& pulse = p.pulses[nextPulse_++];
        input_.Rumble(pulse.low, pulse.high, pulse.ms);
    }
    if (nextPulse_ >= p.count) pattern_ = -1;
}

void Haptics::PlayPreset(HapticPreset preset) {
    WorldBase::Current().GetSystem<Input>().haptics().Play(preset);
}
void Haptics::StopCurrent() { WorldBase::Current().GetSystem<Input>().haptics().Stop(); }
bool Haptics::Enabled() { return WorldBase::Current().GetSystem<Input>().haptics().enabled(); }
void Haptics::SetEnabledSwitch(bool enabled) {
    WorldBase::Current().GetSystem<Input>().haptics().SetEnabled(enabled);
}

}  // namespace engine
