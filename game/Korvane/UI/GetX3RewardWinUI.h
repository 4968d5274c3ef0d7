#pragma once
// After a win: 100 coins counted up at once, and 200 more for a watched advertisement (three times the reward).

#include "Korvane/UI/BaseRewardWinUI.h"
#include "Korvane/UI/UILevelScore.h"

namespace Korvane::UI {

class GetX3RewardWinUI : public BaseRewardWinUI {
    ENGINE_COMPONENT(GetX3RewardWinUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.GetX3RewardWinUI";
    static constexpr float kReward = 100;       // the plain reward
    static constexpr float kExtraReward = 200;  // added for a watched advertisement

    engine::Ref<UILevelScore> score;  // the reward counter
    float scoreAnimationDelay = 1;    // seconds before the counter counts

    void Describe(engine::Fields& f) override;
    // The reward screen, and the counter counting up the plain reward.
    void Show() override;
    // The continue button replaces the offer, and the counter counts up the extra reward.
    void OnRewardedAdShown() override;

protected:
    void NoThanksButtonClicked() override;
    void OnRewardButtonClicked() override;
};

}  // namespace Korvane::UI
