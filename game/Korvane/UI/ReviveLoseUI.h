#pragma once
// After a loss: a revive for a watched advertisement, with a countdown. Declining restarts the level; after the
// advertisement the revealed button only hides the screen, and play goes on.

#include "Korvane/UI/BaseRewardLoseUI.h"
#include "Korvane/UI/ReviveTimerUI.h"

namespace Korvane::UI {

class ReviveLoseUI : public BaseRewardLoseUI {
    ENGINE_COMPONENT(ReviveLoseUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.ReviveLoseUI";
    engine::Ref<ReviveTimerUI> reviveTimerUI;  // the countdown

    void Describe(engine::Fields& f) override;
    // The reward screen, and the countdown starting.
    void Show() override;
    // The revealed button replaces the offer, and the countdown stops.
    void OnRewardedAdShown() override;

protected:
    // The button revealed after the advertisement: hides the screen only.
    void OnRestartButtonClicked() override;
    // Declining: the lose screen's restart (hide, restart the level), and the countdown stops.
    void OnNoThanksButtonClicked() override;
    void OnRewardButtonClicked() override;
};

}  // namespace Korvane::UI
