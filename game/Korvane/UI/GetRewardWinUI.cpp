/*
 * Extends the win screen's Show by starting a delayed count on the score counter and giving it the
 * fixed reward.
 */
#include "Korvane/UI/GetRewardWinUI.h"

#include "engine/core/ComponentRegistry.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(GetRewardWinUI)

void GetRewardWinUI::Describe(engine::Fields& f) {
    WinUI::Describe(f);
    f("score", score)("scoreAnimationDelay", scoreAnimationDelay);
}

void GetRewardWinUI::Show() {
    WinUI::Show();
    if (score) {
        score->AnimateScore(scoreAnimationDelay);
        // May follow AnimateScore, whose routine reads the reward after its delay.
        score->SetScore(kReward);
    }
}

}  // namespace Korvane::UI
