#pragma once
// Start-up of the social-network SDK: initialise it (once), then report the app activation.

namespace Korvane::Analytics {

class SocialSdkHelper {
public:
    // Initialises the SDK, or runs the completion step at once when it already is.
    static void Initialize();

private:
    // Completion step: report an app activation, or log that the SDK failed to initialise.
    static void InitCallback();
    // The SDK's screens cover the game (false) or uncover it (true): pause the game's time, then give back the
    // time scale it had, so a game already paused (level-up choice, session end, pause screen) stays paused.
    static void OnGameVisibilityChanged(bool isGameShown);
};

}  // namespace Korvane::Analytics
