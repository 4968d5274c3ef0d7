/*
 * Extends the lose screen with a rewarded-ad offer and a button to decline it. Init wires the
 * buttons, Show hands them to RewardOffer, and the ad's callback returns through
 * OnRewardedAdShown. Show and AdShown are given the same noThanksButtonCoroutineItem, so both work
 * on one piece of state.
 */
#include "Korvane/UI/BaseRewardLoseUI.h"

#include "Korvane/UI/RewardOffer.h"
#include "Korvane/UI/RewardedAds.h"

namespace Korvane::UI {

void BaseRewardLoseUI::Describe(engine::Fields& f) {
    LoseUI::Describe(f);
    f("rewardButton", rewardButton)("noThanksButton", noThanksButton);
    f("noThanksButtonShowDelay", noThanksButtonShowDelay);
    f.Operation("OnRewardedAdShown", &BaseRewardLoseUI::OnRewardedAdShown);
}

void BaseRewardLoseUI::Init() {
    LoseUI::Init();
    if (rewardButton) {
        rewardButton->onClick.Add(this, &BaseRewardLoseUI::OnRewardButtonClicked);
        rewardButton->onClick.Add(this, &BaseRewardLoseUI::RequestRewardedAd);
    }
    if (noThanksButton) noThanksButton->onClick.Add(this, &BaseRewardLoseUI::OnNoThanksButtonClicked);
}

void BaseRewardLoseUI::Show() {
    LoseUI::Show();
    RewardOffer::Show(*this, rewardButton.Get(), noThanksButton.Get(), restartButton.Get(), noThanksButtonShowDelay,
                      noThanksButtonCoroutineItem);
}

void BaseRewardLoseUI::Hide() {
    LoseUI::Hide();
    // Switched off here so that the offer cannot be taken once hiding has begun.
    if (rewardButton) rewardButton->interactable = false;
}

// Declining takes the same path as a click on restart.
void BaseRewardLoseUI::OnNoThanksButtonClicked() { OnRestartButtonClicked(); }

void BaseRewardLoseUI::OnRewardedAdShown() {
    RewardOffer::AdShown(rewardButton.Get(), noThanksButton.Get(), restartButton.Get(), noThanksButtonCoroutineItem);
}

void BaseRewardLoseUI::RequestRewardedAd() {
    // The ad may finish after this screen is destroyed; the reference then yields null and the
    // callback does nothing, where a captured `this` would dangle.
    engine::Ref<BaseRewardLoseUI> self = this;
    RewardedAds::Show([self] {
        if (BaseRewardLoseUI* screen = self.Get()) screen->OnRewardedAdShown();
    });
}

}  // namespace Korvane::UI
