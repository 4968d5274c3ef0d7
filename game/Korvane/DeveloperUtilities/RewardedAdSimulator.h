#pragma once
// Development stand-in for a rewarded-advertisement service, so the reward screens can be tried by hand: when
// `simulate` is set and the developer keys are on (--developer), a tap on a reward button covers the screen with
// a placeholder for `watchSeconds` of real time and then reports a watched advertisement. No network, no SDK.
// Requests made while one plays are refused.

#include <functional>

#include "Korvane/UI/RewardedAds.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Korvane::DeveloperUtilities {

class RewardedAdSimulator : public engine::Component, public Korvane::UI::IRewardedAdProvider {
    ENGINE_COMPONENT(RewardedAdSimulator)
public:
    static constexpr const char* kFullName = "Korvane.DeveloperUtilities.RewardedAdSimulator";
    bool simulate = false;                     // answer requests at all
    float watchSeconds = 2;                    // seconds of real time the placeholder plays
    engine::Ref<engine::SceneObject> overlay;  // shown while it plays; it should block touches

    void Describe(engine::Fields& f) override;

    bool ShowRewardedAd(std::function<void()> onWatched) override;
    // True while a placeholder plays.
    bool Playing() const { return playing_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Finish(const std::function<void()>& onWatched);
    bool playing_ = false;
};

}  // namespace Korvane::DeveloperUtilities
