#pragma once
// The player's settings beyond the two switches, read where they act (each read is the stored value of now, so a
// change holds from the next sound, hit or number, and a saved value holds from the first frame).

#include "app/SaveLoadData.h"

namespace PlayerSettings {

// The player's music and effects levels, 0 to 1 (1 without a record).
float MusicLevel();
float EffectsLevel();
// Reduced motion: no camera shake, softer hit flashes, no screen-wide flashes.
bool ReducedMotion();
// Which hits show a floating number (All without a record).
DamageNumbersMode DamageNumbers();

}  // namespace PlayerSettings
