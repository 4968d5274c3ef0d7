#pragma once
// A win screen that offers a reward for watching an advertisement; the decline button appears after a delay.
// OnRewardedAdShown is the entry through which an advertisement service reports a watched advertisement.

#include <memory>

#include "Korvane/UI/WinUI.h"
#include "toolkit/CoroutineItem.h"

namespace Korvane::UI {

class BaseRewardWinUI : public WinUI {
public:
    engine::Ref<engine::Button> rewardButton;    // asks for the reward
    engine::Ref<engine::Button> noThanksButton;  // declines it
    float noThanksButtonShowDelay = 4;           // seconds of game time the decline button stays hidden
    std::shared_ptr<CoroutineItem> noThanksButtonCoroutineItem;  // the pending reveal of the decline button

    void Describe(engine::Fields& f) override;

    // The win screen with the reward button instead of the continue button; the decline button later.
    void Show() override;
    // The win screen's hide, and the reward button not interactable (a pending reveal stays).
    void Hide() override;
    // A watched advertisement: the continue button replaces the reward and decline buttons.
    virtual void OnRewardedAdShown();

protected:
    // Attaches the reward and decline buttons (and the advertisement request to the reward button).
    void Init() override;
    // Declining: the continue button's behaviour.
    virtual void NoThanksButtonClicked();
    virtual void OnRewardButtonClicked() = 0;

private:
    // Asks the advertisement service, if there is one, for an advertisement.
    void RequestRewardedAd();
};

}  // namespace Korvane::UI
