#pragma once
// The gate of the developer keyboard shortcuts (D destroys the car, and the others the game adds). They are off
// unless the executable runs with --developer or the developer tools have been unlocked, so a player's keys never
// trigger them. The switch lives for the run of the process.

#include "engine/platform/Key.h"

namespace Korvane::DeveloperUtilities {

class DeveloperKeys {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
    // True when the developer keys are on and `key` went down this frame.
    static bool GetKeyDown(engine::Key key);
};

}  // namespace Korvane::DeveloperUtilities
