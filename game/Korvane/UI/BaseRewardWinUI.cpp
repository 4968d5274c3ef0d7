/*
 * Offers a rewarded ad on the win screen, with continue as the way on for a player who declines. A
 * click on the reward button reaches both OnRewardButtonClicked and RequestRewardedAd, and the
 * latter leads to OnRewardedAdShown through the ad's callback. Either button may be unset, in
 * which case Init wires nothing for it.
 */
#include "Korvane/UI/BaseRewardWinUI.h"

#include "Korvane/UI/RewardOffer.h"
#include "Korvane/UI/RewardedAds.h"

namespace Korvane::UI {

void BaseRewardWinUI::Describe(engine::Fields& f) {
    WinUI::Describe(f);
    f("rewardButton", rewardButton)("noThanksButton", noThanksButton);
    f("noThanksButtonShowDelay", noThanksButtonShowDelay);
    f.Operation("OnRewardedAdShown", &BaseRewardWinUI::OnRewardedAdShown);
}

void BaseRewardWinUI::Init() {
    WinUI::Init();
    if (rewardButton) {
        rewardButton->onClick.Add(this, &BaseRewardWinUI::OnRewardButtonClicked);
        rewardButton->onClick.Add(this, &BaseRewardWinUI::RequestRewardedAd);
    }
    if (noThanksButton) noThanksButton->onClick.Add(this, &BaseRewardWinUI::NoThanksButtonClicked);
}

void BaseRewardWinUI::Show() {
    WinUI::Show();
    // Runs after the base Show and passes raw pointers, which are null for unset buttons.
    RewardOffer::Show(*this, rewardButton.Get(), noThanksButton.Get(), continueButton.Get(), noThanksButtonShowDelay,
                      noThanksButtonCoroutineItem);
}

void BaseRewardWinUI::Hide() {
    WinUI::Hide();
    // Ends the offer as the screen goes away, so a late click cannot request another ad.
    if (rewardButton) rewardButton->interactable = false;
}

void BaseRewardWinUI::NoThanksButtonClicked() { OnContinueButtonClicked(); }

void BaseRewardWinUI::OnRewardedAdShown() {
    RewardOffer::AdShown(rewardButton.Get(), noThanksButton.Get(), continueButton.Get(), noThanksButtonCoroutineItem);
}

void BaseRewardWinUI::RequestRewardedAd() {
    // Holds the screen by reference across the ad, since the callback may come after the screen is
    // gone.
    engine::Ref<BaseRewardWinUI> self = this;
    RewardedAds::Show([self] {
        if (BaseRewardWinUI* screen = self.Get()) screen->OnRewardedAdShown();
    });
}

}  // namespace Korvane::UI
