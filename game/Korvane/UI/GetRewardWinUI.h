#pragma once
// After a win: a fixed reward of 100 coins, counted up when the screen shows; no advertisement.

#include "Korvane/UI/UILevelScore.h"
#include "Korvane/UI/WinUI.h"

namespace Korvane::UI {

class GetRewardWinUI : public WinUI {
    ENGINE_COMPONENT(GetRewardWinUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.GetRewardWinUI";
    static constexpr float kReward = 100;

    engine::Ref<UILevelScore> score;  // the reward counter
    float scoreAnimationDelay = 1;    // seconds before the counter counts

    void Describe(engine::Fields& f) override;
    // The win screen, and the counter counting up the reward.
    void Show() override;
};

}  // namespace Korvane::UI
