#pragma once
// Stand-in for a social-network SDK: initialisation with a completion callback and a visibility callback, and the
// app-activation report. Calls are recorded (SdkRecorder.h); initialisation completes at once. The state is the
// process's, like a real SDK's.

#include <functional>

namespace engine {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    // Receives true when the game is shown again, false when the SDK's own screens cover it.
    using VisibilityCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    // Initialises (or fails to, see SetInitSucceeds) and calls `onInitComplete` at once.
    static void Init(InitCallback onInitComplete, VisibilityCallback onVisibility);
    // Reports that the application was activated.
    static void ActivateApp();

    // ---- for tests and tools ----
    // Whether the next Init succeeds (default true).
    static void SetInitSucceeds(bool succeeds);
    // Forgets the initialisation, as after a restart of the application.
    static void Reset();
    // Calls the visibility callback given to Init, as the SDK does when its screens open or close.
    static void NotifyVisibility(bool isGameShown);
};

}  // namespace engine
