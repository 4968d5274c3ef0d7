/*
 * Registers itself as the rewarded-ad provider while it exists and answers a request by showing an
 * overlay, waiting, then calling back. playing_ spans that wait and allows one request at a time.
 */
#include "Korvane/DeveloperUtilities/RewardedAdSimulator.h"

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "toolkit/CoroutineTemplate.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(RewardedAdSimulator)

void RewardedAdSimulator::Describe(engine::Fields& f) {
    f("simulate", simulate)("watchSeconds", watchSeconds)("overlay", overlay);
}

void RewardedAdSimulator::Awake() { Korvane::UI::RewardedAds::SetProvider(this); }

void RewardedAdSimulator::Start() {
    // Awake has already registered the provider, so a request may arrive before Start; the
    // playing_ test keeps its overlay visible.
    if (overlay && !playing_) overlay->SetActive(false);
}

void RewardedAdSimulator::OnDestroy() { Korvane::UI::RewardedAds::ClearProvider(this); }

bool RewardedAdSimulator::ShowRewardedAd(std::function<void()> onWatched) {
    // A refused request returns false and never calls onWatched.
    if (!simulate || !DeveloperKeys::Enabled() || playing_) return false;
    engine::Log::Info("RewardedAdSimulator: playing a stand-in advertisement", this);
    playing_ = true;
    if (overlay) overlay->SetActive(true);
    // Real time: a reward screen may be shown while the game is paused.
    CoroutineTemplate::WaitAndDoCoroutineUnscaled(this, watchSeconds,
                                                  [this, onWatched = std::move(onWatched)] { Finish(onWatched); });
    return true;
}

void RewardedAdSimulator::Finish(const std::function<void()>& onWatched) {
    // Cleared before the callback runs, so onWatched may itself request another advertisement.
    playing_ = false;
    if (overlay) overlay->SetActive(false);
    if (onWatched) onWatched();
}

}  // namespace Korvane::DeveloperUtilities
