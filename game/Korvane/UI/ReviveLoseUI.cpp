/*
 * Ties a countdown to the reward lose screen: showing the screen starts it, and both a watched
 * advertisement and a decline stop it.
 */
#include "Korvane/UI/ReviveLoseUI.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(ReviveLoseUI)

void ReviveLoseUI::Describe(engine::Fields& f) {
    BaseRewardLoseUI::Describe(f);
    f("reviveTimerUI", reviveTimerUI);
}

void ReviveLoseUI::Show() {
    BaseRewardLoseUI::Show();
    if (reviveTimerUI) reviveTimerUI->StartTimer();
}

void ReviveLoseUI::OnRewardButtonClicked() { Taptic::Selection(); }

void ReviveLoseUI::OnRewardedAdShown() {
    BaseRewardLoseUI::OnRewardedAdShown();
    if (reviveTimerUI) reviveTimerUI->StopTimer();
}

void ReviveLoseUI::OnRestartButtonClicked() {
    Hide();
    Taptic::Selection();
}

void ReviveLoseUI::OnNoThanksButtonClicked() {
    // Called by its class name because the override here only hides the screen, while declining
    // must also restart the level.
    LoseUI::OnRestartButtonClicked();
    if (reviveTimerUI) reviveTimerUI->StopTimer();
    Taptic::Selection();
}

}  // namespace Korvane::UI
