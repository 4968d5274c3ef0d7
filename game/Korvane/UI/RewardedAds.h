#pragma once
// The seam to a rewarded-advertisement service. The reward screens ask the current provider for an advertisement
// when their reward button is tapped; the provider calls back once it has been watched to the end, and the screen
// then grants its reward (OnRewardedAdShown). With no provider a tap only gives its haptic. The game ships no
// service: a provider registers itself while it lives (the developer stand-in does).

#include <functional>

namespace Korvane::UI {

class IRewardedAdProvider {
public:
    virtual ~IRewardedAdProvider() = default;
    // Shows an advertisement and calls `onWatched` once if it is watched to the end. False when none can be
    // shown now (then `onWatched` is never called).
    virtual bool ShowRewardedAd(std::function<void()> onWatched) = 0;
};

class RewardedAds {
public:
    // The registered provider, or nullptr.
    static IRewardedAdProvider* Provider();
    // Registers `provider` (nullptr: none).
    static void SetProvider(IRewardedAdProvider* provider);
    // Unregisters `provider` if it is the registered one.
    static void ClearProvider(const IRewardedAdProvider* provider);
    // Asks the provider for an advertisement; false without a provider or when it cannot show one.
    static bool Show(std::function<void()> onWatched);
};

}  // namespace Korvane::UI
