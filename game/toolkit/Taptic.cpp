/*
 * Every preset method goes through Play, which checks for a running world and the haptics switch
 * before it reaches the engine.
 */
#include "toolkit/Taptic.h"

#include "engine/platform/Haptics.h"
#include "engine/runtime/World.h"

namespace {
void Play(engine::HapticPreset preset) {
    // A preset asked for with no world running (tools, shutdown) has nothing to play on.
    if (!engine::World::CurrentOrNull() || !Taptic::TapticOn()) return;
    engine::Haptics::PlayPreset(preset);
}
}  // namespace

// False also means that no world is running, so it does not prove that the switch itself is off.
bool Taptic::TapticOn() { return engine::World::CurrentOrNull() && engine::Haptics::Enabled(); }

// Without a current world the request is dropped and not remembered, so a caller must set it again
// once a world exists.
void Taptic::SetTapticOn(bool on) {
    if (engine::World::CurrentOrNull()) engine::Haptics::SetEnabledSwitch(on);
}

void Taptic::Selection() { Play(engine::HapticPreset::Selection); }
void Taptic::Success() { Play(engine::HapticPreset::Success); }
void Taptic::Warning() { Play(engine::HapticPreset::Warning); }
void Taptic::Failure() { Play(engine::HapticPreset::Failure); }
void Taptic::Light() { Play(engine::HapticPreset::Light); }
void Taptic::Medium() { Play(engine::HapticPreset::Medium); }
void Taptic::Heavy() { Play(engine::HapticPreset::Heavy); }
void Taptic::RigidImpact() { Play(engine::HapticPreset::Rigid); }
void Taptic::SoftImpact() { Play(engine::HapticPreset::Soft); }
void Taptic::Default() { Play(engine::HapticPreset::Default); }
