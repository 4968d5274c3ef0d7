#include "app/PlayerSettings.h"

#include <algorithm>

#include "app/SLS.h"

namespace PlayerSettings {

namespace {
float Level(const StoredValue<int>& percent) { return std::clamp(percent.Value(), 0, 100) / 100.0f; }
}  // namespace

float MusicLevel() {
    const SaveLoadData* d = SLS::Data();
    return d ? Level(d->Settings.MusicVolume) : 1.0f;
}

float EffectsLevel() {
    const SaveLoadData* d = SLS::Data();
    return d ? Level(d->Settings.EffectsVolume) : 1.0f;
}

bool ReducedMotion() {
    const SaveLoadData* d = SLS::Data();
    return d && d->Settings.ReducedMotion.Value();
}

DamageNumbersMode DamageNumbers() {
    const SaveLoadData* d = SLS::Data();
    const int mode = d ? d->Settings.DamageNumbers.Value() : 0;
    return mode >= 0 && mode < kDamageNumbersModes ? static_cast<DamageNumbersMode>(mode) : DamageNumbersMode::All;
}

}  // namespace PlayerSettings
