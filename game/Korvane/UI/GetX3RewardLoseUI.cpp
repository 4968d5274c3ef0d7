#include "Korvane/UI/GetX3RewardLoseUI.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(GetX3RewardLoseUI)

void GetX3RewardLoseUI::Describe(engine::Fields& f) {
    BaseRewardLoseUI::Describe(f);
    f("score", score)("scoreAnimationDelay", scoreAnimationDelay);
}

void GetX3RewardLoseUI::Show() {
    BaseRewardLoseUI::Show();
    // The routine reads the reward after its delay, so it may be set after the start.
    if (score) {
        score->AnimateScore(scoreAnimationDelay);
        score->SetScore(kReward);
    }
}

void GetX3RewardLoseUI::OnRewardButtonClicked() { Taptic::Selection(); }

void GetX3RewardLoseUI::OnRewardedAdShown() {
    BaseRewardLoseUI::OnRewardedAdShown();
    if (score) {
        score->AnimateScore(scoreAnimationDelay);
        score->SetScore(kExtraReward);
    }
}

void GetX3RewardLoseUI::OnNoThanksButtonClicked() {
    OnRestartButtonClicked();
    Taptic::Selection();
}

}  // namespace Korvane::UI
