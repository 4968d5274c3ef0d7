/*
 * Keeps one current provider by plain pointer, without owning it, and hands advertisement requests
 * on to it.
 */
#include "Korvane/UI/RewardedAds.h"

namespace Korvane::UI {

namespace {
IRewardedAdProvider* provider = nullptr;
}

IRewardedAdProvider* RewardedAds::Provider() { return provider; }
void RewardedAds::SetProvider(IRewardedAdProvider* value) { provider = value; }

void RewardedAds::ClearProvider(const IRewardedAdProvider* value) {
    // The comparison lets a provider that leaves late keep its successor registered.
    if (provider == value) provider = nullptr;
}

bool RewardedAds::Show(std::function<void()> onWatched) {
    return provider && provider->ShowRewardedAd(std::move(onWatched));
}

}  // namespace Korvane::UI
