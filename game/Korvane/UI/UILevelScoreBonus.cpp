#include "Korvane/UI/UILevelScoreBonus.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(UILevelScoreBonus)

void UILevelScoreBonus::Describe(engine::Fields& f) {
    UILevelScore::Describe(f);
    f("totalText", totalText)("bonusText", bonusText)("bonusTextFormat", bonusTextFormat);
    f("bonusAnimationTime", bonusAnimationTime)("totalAnimationTime", totalAnimationTime);
    f("delayBetweenAnimations", delayBetweenAnimations)("bonus", bonus)("total", total);
    f("textBonus", textBonus)("textTotal", textTotal)("grantTotal", grantTotal);
}

// The base AddScore also lands here through the virtual call, so the total follows it too: with
// bonus 2, a score of 50 gives 100.
void UILevelScoreBonus::SetScore(float value) {
    score = value;
    total = bonus * value;
}

void UILevelScoreBonus::SetBonus(float value) {
    bonus = value;
    total = score * value;
}

void UILevelScoreBonus::AddBonus(float value) {
    bonus += value;
    total = bonus * score;
}

void UILevelScoreBonus::ResetScore() {
    score = 0;
    bonus = 0;
    total = 0;
}

// The base routine calls this before its delay, so all three numbers drop to zero together.
void UILevelScoreBonus::ResetScoreText() {
    SetTextScore(0);
    SetTextBonus(0);
    SetTextTotal(0);
}

void UILevelScoreBonus::SetTextBonus(float value) {
    textBonus = value;
    ShowNumber(bonusText.Get(), value, bonusTextFormat);
}

void UILevelScoreBonus::SetTextTotal(float value) {
    textTotal = value;
    ShowNumber(totalText.Get(), value, scoreTextFormat);
}

engine::Routine UILevelScoreBonus::AnimationCoroutine(float delay) {
    // The base routine ends once the reward's count-up has begun: the bonus follows the reward.
    co_await UILevelScore::AnimationCoroutine(delay);
    if (unscaledTime) {
        co_await engine::WaitRealSeconds(delayBetweenAnimations);
    } else {
        co_await engine::WaitSeconds(delayBetweenAnimations);
    }
    engine::WorldOf(*this)
        .tweens()
        .To([this] { return textBonus; }, [this](float v) { SetTextBonus(v); }, bonus, bonusAnimationTime, this)
        .SetUpdate(unscaledTime);
    if (unscaledTime) {
        co_await engine::WaitRealSeconds(delayBetweenAnimations);
    } else {
        co_await engine::WaitSeconds(delayBetweenAnimations);
    }
    engine::WorldOf(*this)
        .tweens()
        .To([this] { return textTotal; }, [this](float v) { SetTextTotal(v); }, total, totalAnimationTime, this)
        .SetUpdate(unscaledTime);
}

}  // namespace Korvane::UI
