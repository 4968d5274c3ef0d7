#include "sound/SoundCue.h"

#include <random>

#include "engine/core/ComponentRegistry.h"
#include "sound/SoundC.h"

ENGINE_REGISTER_COMPONENT(SoundCue)

namespace {
float PickPitch(engine::Vector2 range) {
    static std::minstd_rand generator(12345);
    if (!(range.y > range.x)) return range.x;
    return std::uniform_real_distribution<float>(range.x, range.y)(generator);
}
}  // namespace

void SoundCue::Describe(engine::Fields& f) {
    f("sound", sound)("gain", gain)("pitchRange", pitchRange)("loopChannel", loopChannel)("group", group);
}

void SoundCue::OnEnable() {
    if (!SoundC::Active()) return;
    if (loopChannel >= 0) {
        SoundC::Loop(loopChannel, sound, gain, group);
    } else {
        SoundC::PlayEffect(sound, gain, PickPitch(pitchRange), group);
    }
}

void SoundCue::OnDisable() {
    if (loopChannel >= 0 && SoundC::Active()) SoundC::Loop(loopChannel, "", 0);
}
