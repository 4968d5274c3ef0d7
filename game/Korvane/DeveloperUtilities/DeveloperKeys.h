#pragma once
// The gate of the developer keyboard shortcuts, and their layout. They are off unless the executable runs with
// --developer or the developer tools have been unlocked, so a player's keys never trigger them. The switch lives
// for the run of the process.
//
// No key does two things: a developer key is none of the keys a player uses (W A S D and the arrows steer, and
// the arrows move the level-up highlight; Return takes it; Escape pauses; F11 switches full screen; the pad's
// buttons read as their own keys). The samples' keys, F2 and F3, are in the root scene's data.

#include "engine/platform/Key.h"

namespace Korvane::DeveloperUtilities {

class DeveloperKeys {
public:
    static constexpr engine::Key kDestroyCar = engine::Key::K;   // the car at zero health (D steered right too)
    static constexpr engine::Key kFillExperience = engine::Key::P;
    static constexpr engine::Key kGrantWeapon = engine::Key::G;  // the next kind not carried
    static constexpr engine::Key kRaiseGrades = engine::Key::Space;


    static bool Enabled();
    static void SetEnabled(bool enabled);
    // True when the developer keys are on and `key` went down this frame.
    static bool GetKeyDown(engine::Key key);
};

}  // namespace Korvane::DeveloperUtilities
