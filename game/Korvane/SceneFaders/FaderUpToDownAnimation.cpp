#include "Korvane/SceneFaders/FaderUpToDownAnimation.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Korvane::SceneFaders {

ENGINE_REGISTER_COMPONENT(FaderUpToDownAnimation)

void FaderUpToDownAnimation::Describe(engine::Fields& f) {
    BaseSceneFaderAnimation::Describe(f);
    f("upImage", upImage)("downImage", downImage)("animationTime", animationTime);
    f("upImageTargetY", upImageTargetY)("downImageTargetY", downImageTargetY);
}

void FaderUpToDownAnimation::Awake() {
    if (upImage) upImageStartY = upImage->anchoredPosition.y;
    if (downImage) downImageStartY = downImage->anchoredPosition.y;
}

// Kills the tweens first, since a slide still running would overwrite the new y on its next
// update. The x is kept.
void FaderUpToDownAnimation::SetY(engine::RectTransform& rect, float y) {
    engine::KillTweens(rect);
    rect.SetAnchoredPosition({rect.anchoredPosition.x, y});
}

void FaderUpToDownAnimation::Show(std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(Cover(std::move(callback)));
}

void FaderUpToDownAnimation::Hide(std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(Uncover(std::move(callback)));
}

engine::Routine FaderUpToDownAnimation::Cover(std::function<void()> callback) {
    const float half = animationTime / 2;
    if (upImage) {
        engine::KillTweens(*upImage);
        Timed(engine::TweenAnchoredPositionY(*upImage, upImageStartY, half));
    }
    co_await WaitFor(half);
    if (downImage) SetY(*downImage, downImageStartY);
    if (upImage) upImage->gameObject().SetActive(false);
    co_await engine::NextFrame();
    if (callback) callback();
}

engine::Routine FaderUpToDownAnimation::Uncover(std::function<void()> callback) {
    const float half = animationTime / 2;
    if (downImage) {
        engine::KillTweens(*downImage);
        Timed(engine::TweenAnchoredPositionY(*downImage, downImageTargetY, half));
    }
    co_await WaitFor(half);
    if (upImage) {
        SetY(*upImage, upImageTargetY);
        upImage->gameObject().SetActive(true);
    }
    co_await engine::NextFrame();
    if (callback) callback();
}

void FaderUpToDownAnimation::ShowImmediately() {
    gameObject().SetActive(true);
    StopAllRoutines();
    if (upImage) {
        SetY(*upImage, upImageStartY);
        upImage->gameObject().SetActive(false);
    }
    if (downImage) SetY(*downImage, downImageStartY);
}

void FaderUpToDownAnimation::HideImmediately() {
    StopAllRoutines();
    if (downImage) SetY(*downImage, downImageTargetY);
    if (upImage) {
        SetY(*upImage, upImageTargetY);
        upImage->gameObject().SetActive(true);
    }
}

}  // namespace Korvane::SceneFaders
