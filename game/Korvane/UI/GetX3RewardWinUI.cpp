#include "Korvane/UI/GetX3RewardWinUI.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(GetX3RewardWinUI)

void GetX3RewardWinUI::Describe(engine::Fields& f) {
    BaseRewardWinUI::Describe(f);
    f("score", score)("scoreAnimationDelay", scoreAnimationDelay);
}

void GetX3RewardWinUI::Show() {
    BaseRewardWinUI::Show();
    // The routine reads the reward after its delay, so it may be set after the start.
    if (score) {
        score->AnimateScore(scoreAnimationDelay);
        score->SetScore(kReward);
    }
}

void GetX3RewardWinUI::OnRewardButtonClicked() { Taptic::Selection(); }

void GetX3RewardWinUI::OnRewardedAdShown() {
    BaseRewardWinUI::OnRewardedAdShown();
    if (score) {
        score->AnimateScore(scoreAnimationDelay);
        score->SetScore(kExtraReward);
    }
}

void GetX3RewardWinUI::NoThanksButtonClicked() {
    OnContinueButtonClicked();
    Taptic::Selection();
}

}  // namespace Korvane::UI
