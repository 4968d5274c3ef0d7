#pragma once
// The reward counter with a bonus multiplier: besides the reward it counts up the bonus and the total (reward x
// bonus), one after another, each after a pause. The coins granted are the reward; with `grantTotal` (off by
// default) they are the total, for a screen whose bonus is a multiplier the player has earned.

#include "Korvane/UI/UILevelScore.h"

namespace Korvane::UI {

class UILevelScoreBonus : public UILevelScore {
    ENGINE_COMPONENT(UILevelScoreBonus)
public:
    static constexpr const char* kFullName = "Korvane.UI.UILevelScoreBonus";
    engine::Ref<engine::TextLabel> totalText;  // shows the displayed total (in scoreTextFormat)
    engine::Ref<engine::TextLabel> bonusText;  // shows the displayed bonus
    std::string bonusTextFormat = "F1";        // numeric format of the bonus
    float bonusAnimationTime = 0.5f;           // seconds of the bonus count-up
    float totalAnimationTime = 1;              // seconds of the total count-up
    float delayBetweenAnimations = 0.3f;       // seconds of game time between the count-ups
    float bonus = 0;                           // the multiplier
    float total = 0;                           // score x bonus
    float textBonus = 0;                       // the bonus shown
    float textTotal = 0;                       // the total shown
    bool grantTotal = false;                   // grant the total instead of the reward

    void Describe(engine::Fields& f) override;

    void SetScore(float value) override;
    void ResetScore() override;
    void AddBonus(float value);
    void SetBonus(float value);

protected:
    void ResetScoreText() override;
    // The reward's count-up (and its coins), then the bonus's, then the total's.
    engine::Routine AnimationCoroutine(float delay) override;
    float GrantAmount() const override { return grantTotal ? total : score; }

private:
    void SetTextBonus(float value);
    void SetTextTotal(float value);
};

}  // namespace Korvane::UI
